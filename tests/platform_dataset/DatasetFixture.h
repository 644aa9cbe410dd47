/*
 * Gives each dataset test a small master and items schema and an open session of the test user.
 * Tests change rows through queries on that session and check the outcome through items(), which
 * reads as the administrator. Queries hold a plain pointer to the session, so they must be gone
 * before TearDown closes it.
 */
#pragma once

#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <memory>
#include <string>

namespace trelm::test {

// A fresh database with two small tables (a master and its items) and a session of the test
// user on it.
class DatasetTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base makes the database that the statements and the session below rely on.
        DatabaseTest::SetUp();
        // The role is set first so that the tables are created under it. The rows include a null
        // date (11), a null value (20) and a master without items (3).
        db().adminExec("set role trelm;"
                       "create table trelm.ds_pai (id numeric(10) primary key, descricao varchar(30));"
                       "create table trelm.ds_item (id numeric(10) primary key, id_pai numeric(10), nome varchar(30),"
                       "  valor numeric(15,2), data date);"
                       "insert into trelm.ds_pai values (1, 'Primeiro'), (2, 'Segundo'), (3, 'Vazio');"
                       "insert into trelm.ds_item values (10, 1, 'Boi', 100.50, date '2024-03-05'),"
                       "  (11, 1, 'Vaca', 200.25, null), (20, 2, 'Novilha', null, date '2024-01-31');");
        session_ = std::make_unique<db::Session>();
        session_->setParams(
            {QStringLiteral("SERVER NAME=%1:%2/%3")
                 .arg(QString::fromStdString(setting("TRELM_PGHOST")), QString::fromStdString(setting("TRELM_PGPORT")),
                      QString::fromStdString(db().name())),
             QStringLiteral("USER NAME=") + QString::fromStdString(setting("TRELM_TEST_USER")),
             QStringLiteral("PASSWORD=") + QString::fromStdString(setting("TRELM_TEST_PASSWORD"))});
        // The login has no rights of its own: the session takes the product role.
        session_->setAfterConnect([](db::Session& s) { s.execute("SET ROLE TRELM_USER"); });
        // Opened last, as the parameters and the role statement must be in place when it connects.
        session_->open();
    }
    void TearDown() override
    {
        // Closes the connection before the base deals with its database.
        session_.reset();
        DatabaseTest::TearDown();
    }

    // Valid from the end of SetUp until TearDown.
    db::Session& session() { return *session_; }

    // Items as the administrator sees them: "id:nome:valor" ordered by id.
    std::string items()
    {
        // Nulls show as a dash and an empty table gives an empty text. The column keeps two
        // decimals, so 100.5 reads 100.50.
        return db().adminValue("select coalesce(string_agg(id || ':' || coalesce(nome, '-') || ':' ||"
                               " coalesce(valor::text, '-'), ',' order by id), '') from trelm.ds_item");
    }

    // Returned closed, so that the caller can set cached updates and update statements before
    // opening it. Ordering by id makes 10 the first row and 20 the last, which tests rely on when
    // they call last().
    std::unique_ptr<dataset::Query> itemsQuery()
    {
        auto q = std::make_unique<dataset::Query>(session_.get());
        q->setSql(QStringList{"select id, id_pai, nome, valor, data", "  from trelm.ds_item", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "order by id"});
        return q;
    }

private:
    std::unique_ptr<db::Session> session_;
};

} // namespace trelm::test
