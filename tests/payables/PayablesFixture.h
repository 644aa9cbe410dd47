#pragma once
// A test database with the module's shared session and a small world of incoming invoices and
// payables: two companies (1 numbers by its parameters, 2 by NF-e), suppliers (one abroad), a
// carrier, entry categories (one inactive), and the parameters the invoice rules read.

#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace trelm::test {

class PayablesTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/payables/fixture.sql")));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/payables/fixture.sql");
        db().adminExec(f.readAll().toStdString());
    }

    db::Result executa(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // The first value of a query run through the session, as text ("<null>" for NULL).
    std::string valor(const QString& sql, const db::Params& p = {})
    {
        const db::Result r = executa(sql, p);
        if (r.rowCount() == 0 || r.isNull(0, 0))
            return "<null>";
        return r.value(0, 0).toString().toStdString();
    }
};

} // namespace trelm::test
