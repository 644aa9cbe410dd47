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

    std::unique_ptr<db::Session> session()
    {
        auto s = std::make_unique<db::Session>();
        s->setParams(params());
        s->open();
        return s;
    }

    // Rows of the work table as the administrator sees them (committed work only).
    std::string committed(const std::string& where = "true")
    {
        return db().adminValue("select coalesce(string_agg(id::text, ',' order by id), '') from trelm.teste_db where " + where);
    }
};

} // namespace trelm::test
