#pragma once
// A test database with a session registered as the module's shared session (Database1), the way
// DBSync leaves it: adopting a connection of the test user, with the host's parameter lines.

#include "framework/trelm/Database1.h"
#include "platform/Settings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <memory>

namespace trelm::test {

class Database1Test : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        conn_ = db().connect();
        sessao_ = std::make_unique<db::Session>();
        sessao_->adopt(conn_);
        sessao_->setParams(parametrosHost(conn_));
        anterior_ = RegistraDatabase1(sessao_.get());
        // Second sessions enable the product role with the installation's password.
        platform::Settings::instance().setOverride("TRELM_USER_ROLE_PASSWORD",
                                                   trelm::test::setting("TRELM_USER_ROLE_PASSWORD"));
    }
    void TearDown() override
    {
        platform::Settings::instance().clearOverrides();
        RegistraDatabase1(anterior_);
        sessao_->release();
        sessao_.reset();
        PQfinish(conn_);
        DatabaseTest::TearDown();
    }

    // The parameter lines the host hands over for a connection.
    static QStringList parametrosHost(PGconn* c)
    {
        return {QStringLiteral("SERVER NAME=%1:%2/%3").arg(PQhost(c), PQport(c), PQdb(c)),
                QStringLiteral("USER NAME=%1").arg(PQuser(c)),
                QStringLiteral("PASSWORD=%1").arg(PQpass(c) ? PQpass(c) : "")};
    }

    db::Session& sessao() { return *sessao_; }
    PGconn* conn() { return conn_; }
    // A value read as the administrator (sees every session's committed rows).
    std::string admin(const std::string& sql) { return db().adminValue(sql); }

private:
    PGconn* conn_ = nullptr;
    std::unique_ptr<db::Session> sessao_;
    db::Session* anterior_ = nullptr;
};

} // namespace trelm::test
