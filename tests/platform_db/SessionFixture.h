#pragma once

#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <libpq-fe.h>

#include <memory>
#include <string>

namespace trelm::test {

// A fresh database with a work table owned by the schema owner, and sessions of the test user
// opened the way the module opens its own (parameter lines).
class SessionTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().adminExec("set role trelm;"
                       "create table trelm.teste_db (id numeric(10), nome varchar(30), valor numeric(15,2),"
                       "  quantidade numeric, data date, arquivo bytea);"
                       "create sequence trelm.sq_teste_db;");
    }

    QStringList params(const std::string& password = {}) const
    {
        return {QStringLiteral("SERVER NAME=%1:%2/%3")
                    .arg(QString::fromStdString(setting("TRELM_PGHOST")), QString::fromStdString(setting("TRELM_PGPORT")),
                         QString::fromStdString(const_cast<SessionTest*>(this)->db().name())),
                QStringLiteral("USER NAME=") + QString::fromStdString(setting("TRELM_TEST_USER")),
                QStringLiteral("PASSWORD=") +
                    QString::fromStdString(password.empty() ? setting("TRELM_TEST_PASSWORD") : password)};
    }

    // The login has no rights of its own: the session takes the product role after connecting,
    // as the module's sessions do.
    static void takesRole(db::Session& s) { s.setAfterConnect([](db::Session& self) { self.execute("SET ROLE TRELM_USER"); }); }

    std::unique_ptr<db::Session> session()
    {
        auto s = std::make_unique<db::Session>();
        s->setParams(params());
        takesRole(*s);
        s->open();
        return s;
    }

    // A package procedure with an IN, an IN OUT and an OUT argument:
    // TRELM_FIN.PKG_TESTE.COMPLEMENTO(base, situacao := situacao || '-OK', numero := base * 10).
    void createComplemento()
    {
        db().adminExec("set role trelm;"
                       "create schema trelm_fin__pkg_teste authorization trelm;"
                       "grant usage on schema trelm_fin__pkg_teste to trelm_user;"
                       "create procedure trelm_fin__pkg_teste.complemento(p_base numeric, inout p_situacao varchar,"
                       "  out p_numero numeric) language plpgsql as $$ begin"
                       "  p_situacao := p_situacao || '-OK'; p_numero := p_base * 10; end $$;");
    }

    // Rows of the work table as the administrator sees them (committed work only).
    std::string committed(const std::string& where = "true")
    {
        return db().adminValue("select coalesce(string_agg(id::text, ',' order by id), '') from trelm.teste_db where " + where);
    }
};

} // namespace trelm::test
