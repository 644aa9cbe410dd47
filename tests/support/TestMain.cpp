// Every test program starts here: Qt on its offscreen platform, then GoogleTest.
#include "shell/Library.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // What the library's start-up registers (main window, bank modules, filter dialogs...).
    trelm::shell::registerAll();
    // No real dialog ever opens in a test: one that no test scripted fails that test.
    trelm::test::ScriptedDialogs noDialogs;
    return RUN_ALL_TESTS();
}
