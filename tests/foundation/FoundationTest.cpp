/*
 * Checks the built products and the test database from the outside: SQL through libpq, the module
 * library through dlopen, and the host program as a child process. The tests on DatabaseTest take
 * their database from db(), and the host run passes its connection string on the command line. The
 * library test and the run without a display use no database, so they can tell a broken build from
 * a database problem.
 */
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

using trelm::test::binaryPath;
using trelm::test::DatabaseTest;

namespace {

// Returns the first column of the first row. A failed statement, or one without rows, gives text
// starting with "ERROR: ", so a comparison fails with the server's message in view. The value is
// copied into a string before PQclear, which frees the memory PQgetvalue points to.
std::string query(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0)
                                                                               : std::string("ERROR: ") + PQerrorMessage(c);
    PQclear(r);
    return out;
}

} // namespace

class SchemaTest : public DatabaseTest {};

TEST_F(SchemaTest, ProductSchemasAndOracleSemanticsForTheProductRoles)
{
    PGconn* c = db().connect();
    EXPECT_EQ(query(c, "select count(*) from pg_namespace where nspname in "
                       "('trelm','trelm_fin','trelm_fis','trelm_mat','trelm_nfe',"
                       "'trelm_pcp','trelm_pdv','trelm_pec','trelm_rh','trelm_ven')"), "10");
    // orafce first on the search path: DATE carries a time and date arithmetic counts days.
    EXPECT_EQ(query(c, "select to_char(to_date('31/01/2024 10:30','dd/mm/yyyy hh24:mi') + 1, 'dd/mm/yyyy hh24:mi')"),
              "01/02/2024 10:30");
    EXPECT_EQ(query(c, "select nvl(null::text, 'x') || decode(1, 1, 'a', 'b')"), "xa");
    // The test user works in the product's tables through the product role.
    EXPECT_EQ(query(c, "select count(*) from trelm.trelm_session"), "0");
    PQfinish(c);
}

TEST(ModuleLibrary, ExportsTheThreeEntryPoints)
{
    // RTLD_NOW resolves the library's undefined functions at load time, so a missing one fails
    // here, with its name in dlerror, and not at a later call.
    void* h = dlopen(binaryPath("lib/libFaturamento.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    for (const char* name : {"DBSync", "Ex_F_Faturamento", "LibExit"})
        EXPECT_NE(dlsym(h, name), nullptr) << name;
    dlclose(h);
}

class HostTest : public DatabaseTest {};

TEST_F(HostTest, OffscreenRunHandsOverTheSessionAndExits)
{
    QTemporaryDir shots;
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QString::fromStdString(binaryPath("bin/trelm_host")),
               {"--offscreen", "--conn", QString::fromStdString(db().conninfo()), "--close-after", "300",
                "--screenshots", shots.path()});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString out = QString::fromUtf8(host.readAll());
    // The exit code means something only after a normal exit, so the status is checked as well.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(QDir(shots.path()).entryList({"*.png"}).isEmpty()) << out.toStdString();
}

TEST(HostWithoutDisplay, SaysHowToRunOffscreen)
{
    QProcess host;
    // Starts from the full environment, so the program still finds its libraries. QT_QPA_PLATFORM
    // goes too, because a test run that sets it to offscreen would give the host a working
    // platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QString::fromStdString(binaryPath("bin/trelm_host")), {});
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    // Code 2 with a normal exit shows that the host stopped by itself; an abort inside Qt for want
    // of a display would count as a crash.
    EXPECT_EQ(host.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(host.readAll()).contains("--offscreen"));
}
