#pragma once

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trelm::test {

// A fresh database of its own for one test, cloned from the template that holds the whole
// schema and the package stand-ins; dropped when the object goes. Safe under ctest -j: each
// clone has a name of its own.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }

    // Connection string for a login role over TCP (the test user by default).
    std::string conninfo() const;
    std::string conninfo(const std::string& user, const std::string& password) const;

    // A new libpq connection as the test user with the product role taken, as the host hands
    // its session over (the caller owns it); the test user's bare login, which has no rights in
    // the product's schemas; and a connection as the administrator.
    PGconn* connect() const;
    PGconn* connectWithoutRole() const;
    PGconn* connectAdmin() const;

    // Runs SQL as the administrator in this database (set-up of fixtures); throws on error.
    void adminExec(const std::string& sql) const;
    // First column of the first row of a query run as the administrator ("" for NULL / no row).
    std::string adminValue(const std::string& sql) const;

    static std::string templateName();

private:
    std::string name_;
};

// Base of test fixtures that need a database: db() is fresh for every test.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { db_ = std::make_unique<TestDatabase>(); }
    void TearDown() override { db_.reset(); }
    TestDatabase& db() { return *db_; }

private:
    std::unique_ptr<TestDatabase> db_;
};

} // namespace trelm::test
