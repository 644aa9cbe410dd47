#pragma once
// A test database holding the small settlement world of fixture.sql, with a session registered as
// the module's shared session. Statements run through the session as the windows write them
// (Oracle names, bound values); checks read the stored rows as the administrator.

#include "platform/db/DatabaseError.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/TestSettings.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace trelm::test {

class SettlementTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/settlement_db/fixture.sql")));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/settlement_db/fixture.sql");
        db().adminExec(f.readAll().toStdString());
    }

    // Runs a statement or block through the module's session.
    db::Result executa(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // ... writing the OUT and IN OUT values back into p.
    db::Result executaSaida(const QString& sql, db::Params& p) { return sessao().execute(sql, p); }

    // The first value of a query run through the session, as text ("<null>" for NULL).
    std::string valor(const QString& sql, const db::Params& p = {})
    {
        const db::Result r = executa(sql, p);
        if (r.rowCount() == 0 || r.isNull(0, 0))
            return "<null>";
        return r.value(0, 0).toString().toStdString();
    }

    // The message the error window shows for the failure of a statement; "" when it succeeds.
    std::string erro(const QString& sql, const db::Params& p = {})
    {
        try {
            executa(sql, p);
        } catch (const db::DatabaseError& e) {
            db::Params t;
            t.set(QStringLiteral("1"), e.message(), db::FieldType::String);
            return valor(QStringLiteral("select trelm.pkg_erro.mensagem_erro(:1) mensagem from dual"), t);
        }
        return "";
    }

    // A value read as the administrator ("" for NULL or no row).
    std::string lido(const std::string& sql) { return admin(sql); }
};

} // namespace trelm::test
