// The list of "Faturamento de Entrada" and its totals, as the window runs them, against the same
// search written the plain way, over a small set of generated orders: the same rows, values,
// totals and order for every filter of the search window, with "Visualizar Todos" off and on.

#include "tests/invoicing/ListaFaturamentoReferencia.h"

#include "platform/db/Session.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSettings.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <fstream>
#include <sstream>

using namespace trelm;

namespace {

class ListaFaturamentoEquivalenciaTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        std::ifstream in(test::sourcePath("database/demo/100_demo_registers.sql"));
        std::stringstream registros;
        registros << in.rdbuf();
        db().adminExec("begin;" + registros.str() + test::SqlGeraOrdens(1500) + "commit; analyze;");
        conn_ = db().connect();
        sessao_.adopt(conn_);
    }
    void TearDown() override
    {
        sessao_.release();
        PQfinish(conn_);
        DatabaseTest::TearDown();
    }
    PGconn* conn_ = nullptr;
    db::Session sessao_;
};

TEST_F(ListaFaturamentoEquivalenciaTest, SameRowsAndTotalsAsThePlainStatements)
{
    const QDate hoje = sessao_.execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    int comLinhas = 0;
    for (const auto& caso : test::CasosPesquisaGerados(hoje))
        for (bool todos : {false, true}) {
            const auto r = test::ComparaComReferencia(sessao_, caso.criterios, todos);
            comLinhas += r.linhas > 0;
            for (const QString& d : r.diferencas)
                ADD_FAILURE() << caso.nome.toStdString() << (todos ? " (todos)" : "") << ": " << d.toStdString();
        }
    // The comparison is worth something only where there are rows.
    EXPECT_GE(comLinhas, 25);
}

} // namespace
