// The work rows of the advances chosen for a settlement belong to the connection that wrote them:
// another clerk's window, closing, empties only its own rows.

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

using trelm::test::DatabaseTest;

namespace {

std::string value(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string v = st == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0)
                    : st == PGRES_COMMAND_OK                  ? PQcmdTuples(r)
                                                              : "ERROR: " + std::string(PQerrorMessage(c));
    PQclear(r);
    return v;
}

} // namespace

class AdvanceWorkRowsTest : public DatabaseTest {};

TEST_F(AdvanceWorkRowsTest, EachConnectionSeesAndDeletesOnlyItsOwnRows)
{
    PGconn* clerk1 = db().connect();
    PGconn* clerk2 = db().connect();
    const std::string insert = "insert into trelm_pec.temp_adiantamento_nota_entrada "
                               "(id_ordem_compra_gado, id_adiantamento_compra_gado, tipo, valor, titulo_pagar) values ";
    EXPECT_EQ(value(clerk1, insert + "(1001, 1, 'COMPRA', 500, 0), (1001, 2, 'FINANCEIRO', 250, 1)"), "2");
    EXPECT_EQ(value(clerk2, insert + "(1003, 3, 'COMPRA', 900, 0)"), "1");

    // Kept across commits and read by the server side of the same connection.
    EXPECT_EQ(value(clerk1, "select sum(valor) from trelm_pec.temp_adiantamento_nota_entrada"), "750");
    EXPECT_EQ(value(clerk2, "select sum(valor) from trelm_pec.temp_adiantamento_nota_entrada"), "900");

    // Closing the first clerk's dialog deletes "every row" it sees.
    EXPECT_EQ(value(clerk1, "delete from trelm_pec.temp_adiantamento_nota_entrada"), "2");
    EXPECT_EQ(value(clerk2, "select count(*) from trelm_pec.temp_adiantamento_nota_entrada"), "1");

    // A row cannot be written on behalf of another connection.
    EXPECT_EQ(value(clerk1, insert + "(1001, 1, 'COMPRA', 500, 0)"), "1");
    EXPECT_EQ(value(clerk1, "update trelm_pec.temp_adiantamento_nota_entrada set sessao = 'x'").rfind("ERROR", 0), 0u);
    EXPECT_EQ(value(clerk1, "delete from trelm_pec.temp_adiantamento_nota_entrada"), "1");
    EXPECT_EQ(db().adminValue("select count(*) from trelm_pec.temp_adiantamento_nota_entrada"), "1");
    PQfinish(clerk1);
    PQfinish(clerk2);
}
