#include "tests/support/TestDatabase.h"

#include "tests/support/TestSettings.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace trelm::test {

namespace {

std::string adminConninfo(const std::string& db)
{
    return "host=" + setting("TRELM_PGBASE") + "/run port=" + setting("TRELM_PGPORT") +
           " user=" + setting("TRELM_PGADMIN") + " dbname=" + db;
}

PGconn* connectOrThrow(const std::string& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test database: cannot connect: " + msg +
                                 " (is the cluster running? scripts/pg.sh start)");
    }
    return c;
}

void execOrThrow(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string msg = PQerrorMessage(c);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("test database: " + msg + " in: " + sql);
}

std::atomic<int> g_counter{0};

} // namespace

std::string TestDatabase::templateName()
{
    if (const char* t = std::getenv("TRELM_TEMPLATE_DB"); t && *t)
        return t;
    return TRELM_TEMPLATE_DB;
}

TestDatabase::TestDatabase()
{
    name_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
    PGconn* c = connectOrThrow(adminConninfo("postgres"));
    // A clone needs the template free of other sessions; clones made at the same moment by
    // parallel tests can collide on that, so retry a few times.
    std::string lastError;
    for (int attempt = 0; attempt < 50; ++attempt) {
        try {
            execOrThrow(c, "create database " + name_ + " template " + templateName() + " owner trelm");
            lastError.clear();
            break;
        } catch (const std::exception& e) {
            lastError = e.what();
            if (lastError.find("being accessed by other users") == std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    PQfinish(c);
    if (!lastError.empty())
        throw std::runtime_error(lastError);
}

TestDatabase::~TestDatabase()
{
    try {
        PGconn* c = connectOrThrow(adminConninfo("postgres"));
        execOrThrow(c, "drop database if exists " + name_ + " with (force)");
        PQfinish(c);
    } catch (...) {
    }
}

std::string TestDatabase::conninfo() const
{
    return conninfo(setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD"));
}

std::string TestDatabase::conninfo(const std::string& user, const std::string& password) const
{
    return "host=" + setting("TRELM_PGHOST") + " port=" + setting("TRELM_PGPORT") + " dbname=" + name_ +
           " user=" + user + " password=" + password;
}

PGconn* TestDatabase::connect() const
{
    PGconn* c = connectOrThrow(conninfo());
    try {
        // As the host does before it hands its session over: the login has no rights of its own.
        execOrThrow(c, "set role trelm_user");
    } catch (...) {
        PQfinish(c);
        throw;
    }
    return c;
}

PGconn* TestDatabase::connectWithoutRole() const { return connectOrThrow(conninfo()); }
PGconn* TestDatabase::connectAdmin() const { return connectOrThrow(adminConninfo(name_)); }

void TestDatabase::adminExec(const std::string& sql) const
{
    PGconn* c = connectAdmin();
    try {
        execOrThrow(c, "set search_path = oracle, public, pg_catalog");
        execOrThrow(c, sql);
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

std::string TestDatabase::adminValue(const std::string& sql) const
{
    PGconn* c = connectAdmin();
    execOrThrow(c, "set search_path = oracle, public, pg_catalog");
    PGresult* r = PQexec(c, sql.c_str());
    std::string out;
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string msg = PQerrorMessage(c);
    if (ok && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error("test database: " + msg + " in: " + sql);
    return out;
}

} // namespace trelm::test
