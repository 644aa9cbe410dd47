// The demo database: it loads over the schema, and the package stand-ins that the invoicing
// list reads answer as the window expects. The list's search over the demo orders is tested
// through the window's own statements (tests/invoicing).

#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using trelm::test::DatabaseTest;
using namespace trelm::test::demo;

namespace {

class DemoDataTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadDemoData(db());
        conn_ = db().connect();
    }
    void TearDown() override
    {
        PQfinish(conn_);
        DatabaseTest::TearDown();
    }

    std::string value(const std::string& sql)
    {
        PGresult* r = PQexec(conn_, sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn_) << sql;
        std::string v = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "<null>";
        PQclear(r);
        return v;
    }

    PGconn* conn_ = nullptr;
};

TEST_F(DemoDataTest, PackageRoutinesTheListReads)
{
    const std::vector<std::pair<std::string, std::string>> situations = {
        {"'PE'", "Pendente"}, {"'FE'", "Fechada"},   {"'AP'", "Aprovada"}, {"'CA'", "Cancelada"},
        {"'RE'", "Recebida"}, {"'AC'", "Calculada"}, {"null", "Pendente"}, {"' '", "Pendente"},
        {"'XX'", "<null>"},
    };
    for (const auto& [code, name] : situations)
        EXPECT_EQ(value("select trelm_pec__pkg_ordem_compra_gado.descricao_situacao(" + code + ")"), name) << code;

    EXPECT_EQ(value("select trelm_pec__pkg_param_ordem_compra_gado.unidade_compra(1)"), "@");
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set unidade_compra = 'K' where codigo_empresa = 2");
    EXPECT_EQ(value("select trelm_pec__pkg_param_ordem_compra_gado.unidade_compra(2)"), "K");
    EXPECT_EQ(value("select trelm_pec__pkg_param_ordem_compra_gado.unidade_compra(99)"), "<null>");

    // The company list of the window.
    EXPECT_EQ(value("select string_agg('(' || trim(to_char(codigo_empresa, '09')) || ') ' || razao_social, '|' "
                    "order by codigo_empresa) from trelm_fis.empresa where trelm.permissao_empresa(codigo_empresa) = 1"),
              "(01) FRIGORIFICO DEMONSTRACAO LTDA|(02) FRIGORIFICO DEMONSTRACAO LTDA - FILIAL GOIAS|"
              "(03) COMERCIAL DEMONSTRACAO LTDA|(04) DISTRIBUIDORA DEMONSTRACAO LTDA|(05) FRIGORIFICO RASTREIO LTDA");
    EXPECT_EQ(value("select trelm.permissao_empresa(99)"), "0");
}

// The window's statements name the routines as the product's database does; the session's
// adapter reaches the stand-ins.
TEST_F(DemoDataTest, RoutinesAsTheWindowCallsThem)
{
    trelm::db::Session session;
    session.adopt(conn_);
    const trelm::db::Result empresas = session.execute(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL, UF "
        "FROM TRELM_FIS.EMPRESA WHERE TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    ASSERT_EQ(empresas.rowCount(), 5);
    EXPECT_TRUE(empresas.value(0, "RAZAO_SOCIAL").toString().contains("01) FRIGORIFICO DEMONSTRACAO LTDA"));
    EXPECT_EQ(empresas.value(1, "UF").toString(), "GO");

    trelm::db::Params p;
    p.set("ID_ORDEM_COMPRA_GADO", 1004).set("EMPRESA", 1);
    const trelm::db::Result r = session.execute(
        "SELECT SUBSTR(TRELM_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) DESCRICAO, "
        "TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:EMPRESA) UNIDADE "
        "FROM TRELM_PEC.ORDEM_COMPRA_GADO C WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO", p);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "DESCRICAO").toString(), "Recebida");
    EXPECT_EQ(r.value(0, "UNIDADE").toString(), "@");
    session.release();
}

} // namespace
