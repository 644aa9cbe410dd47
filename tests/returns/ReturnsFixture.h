#pragma once
// The demo database with the returns demo, the shared session as Database1, scripted dialogs and
// the errors that reach the error window collected.

#include "platform/ui/ExceptionGuard.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QStringList>

namespace trelm::test {

class ReturnsTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr&, const QString& m) { erros << m; });
    }
    void TearDown() override
    {
        ui::setErrorHandler(anterior_);
        Database1Test::TearDown();
    }

    ScriptedDialogs dialogos;
    QStringList erros;

private:
    ui::ErrorHandler anterior_;
};

} // namespace trelm::test
