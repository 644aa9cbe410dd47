// Every test program starts here: Qt on its offscreen platform, then GoogleTest.
#include "shell/Library.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Each test process gets a temporary folder of its own: ctest runs the cases of one program
    // side by side, and the module writes fixed names there (merged PDFs, slips, exports).
    const char* raiz = std::getenv("TMPDIR");
    const std::string modelo = std::string(raiz && *raiz ? raiz : "/tmp") + "/trelm-test-XXXXXX";
    std::vector<char> pasta(modelo.begin(), modelo.end());
    pasta.push_back('\0');
    const bool temPasta = mkdtemp(pasta.data()) != nullptr;
    if (temPasta) {
        setenv("TMPDIR", pasta.data(), 1);
        // What the module keeps for the user (printer forms) stays in the test's own folder.
        setenv("XDG_CONFIG_HOME", (std::string(pasta.data()) + "/config").c_str(), 1);
    }
    // The tests' fake peers listen on this machine: the test installation names it as an in-house
    // host, so credentials may go to it over plain http (tests of the refusal set their own list).
    setenv("TRELM_HTTP_PLAIN_HOSTS", "127.0.0.1", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // What the library's start-up registers (main window, bank modules, filter dialogs...).
    trelm::shell::registerAll();
    // No real dialog ever opens in a test: one that no test scripted fails that test.
    trelm::test::ScriptedDialogs noDialogs;
    const int resultado = RUN_ALL_TESTS();
    if (temPasta)
        QDir(QString::fromLocal8Bit(pasta.data())).removeRecursively();
    return resultado;
}
