#include "platform/ui/Abort.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trelm;
using trelm::test::ScriptedDialogs;

TEST(ExceptionGuard, ButtonHandlerErrorGoesToTheFallbackWindowAndTheWindowStaysUsable)
{
    QDialog window;
    auto* button = new QPushButton("&Grava", &window);
    int clicks = 0;
    ui::connectGuarded(button, &QPushButton::clicked, &window, [&] {
        if (++clicks == 1)
            throw std::runtime_error("ORA-00001: restrição exclusiva violada");
    });
    window.show();

    ScriptedDialogs script;
    script.ok("ORA-00001");
    button->click();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].icon, ui::Icon::Error);
    EXPECT_EQ(script.records()[0].text, "ORA-00001: restrição exclusiva violada");

    button->click(); // the window goes on working, no further message
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(script.records().size(), 1u);
}

TEST(ExceptionGuard, SilentAbortShowsNothing)
{
    ScriptedDialogs script; // any dialog would fail the test
    bool after = false;
    EXPECT_FALSE(ui::guard([&] {
        platform::silentAbort();
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(ui::guard([] {}));
}

TEST(ExceptionGuard, InstalledHandlerReceivesTheErrorAndTheFallbackReturnsWhenItFails)
{
    QString seen;
    auto previous = ui::setErrorHandler([&](const std::exception_ptr& e, const QString& message) {
        seen = message;
        try {
            std::rethrow_exception(e);
        } catch (const std::logic_error&) {
            seen += " (logic)";
        } catch (...) {
        }
    });
    ui::guard([] { throw std::logic_error("falhou"); });
    EXPECT_EQ(seen, "falhou (logic)");

    // A non-standard exception gets a generic text.
    ui::guard([] { throw 42; });
    EXPECT_EQ(seen, "Erro desconhecido");

    // An error window that itself fails: the plain window shows the original text.
    ui::setErrorHandler([](const std::exception_ptr&, const QString&) { throw std::runtime_error("janela"); });
    {
        ScriptedDialogs script;
        script.ok("original");
        ui::guard([] { throw std::runtime_error("original"); });
    }
    ui::setErrorHandler(previous);
}

TEST(ExceptionGuard, GuardedCallablePassesSignalArguments)
{
    int got = 0;
    auto f = ui::guarded([&](int a, int b) { got = a + b; });
    f(2, 3);
    EXPECT_EQ(got, 5);
}
