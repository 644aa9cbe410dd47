// The demo database: it loads over the schema, and the invoicing list's search finds in it an order
// of every legend colour, with each of its filters; the package stand-ins the list reads.

#include "platform/db/Session.h"
#include "tests/demo_data/DemoData.h"
#include "tests/demo_data/MainListQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using trelm::test::DatabaseTest;
using namespace trelm::test::demo;

namespace {

// One search of the list, as the search window fills its parameters.
struct Search {
    int empresa = 1;
    std::vector<std::string> situacoes = {"RE"};
    enum Periodo { Nenhum, OrdemCompra, Abate, Fechamento, Emissao } periodo = Abate;
    std::string inicio, fim; // empty: today
    int proprietario = 0, assessor = 0, ordem = 0, especie = 0;
    bool todos = false;
};

using Row = std::map<std::string, std::optional<std::string>>;

// The row colour of the legend, from the counters the list returns.
std::string legendColour(const Row& r)
{
    auto n = [&](const char* c) { return std::stod(r.at(c).value_or("0")); };
    const double o = n("ordens_compra"), v = n("vl_liquido"), q = n("qtd_lt_abate"), i = n("impressa"),
                 c = n("cancelada");
    if (o == 0 || (v == 0 && q == 0))
        return "Pendente";
    if (o == c)
        return "Cancelada/Denegada";
    if (i + c == o || i == o)
        return "Impressa";
    return "Faturada";
}

class DemoDataTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        loadDemoData(db());
        conn_ = db().connect();
        today_ = value("select to_char(sysdate(), 'YYYY-MM-DD')");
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

    std::vector<Row> search(const Search& s) { return run(withMarkers(mainListSql(), s.todos), s); }

    // The search's statements bind the same parameters.
    std::vector<Row> run(const std::string& sql, const Search& s)
    {
        std::vector<std::string> text;
        std::vector<bool> null;
        auto add = [&](std::optional<std::string> v) {
            null.push_back(!v);
            text.push_back(v.value_or(""));
        };
        add(std::to_string(s.empresa));
        for (const char* sit : {"PE", "FE", "RE", "AC", "AP", "CA"}) {
            const bool on = std::find(s.situacoes.begin(), s.situacoes.end(), sit) != s.situacoes.end();
            add(on ? std::optional<std::string>(sit) : std::nullopt);
        }
        for (int p = Search::OrdemCompra; p <= Search::Emissao; ++p)
            add(s.periodo == p ? "1" : "0");
        add(s.periodo == Search::Nenhum ? std::nullopt : std::optional(s.inicio.empty() ? today_ : s.inicio));
        add(s.periodo == Search::Nenhum ? std::nullopt : std::optional(s.fim.empty() ? today_ : s.fim));
        for (int v : {s.proprietario, s.assessor, s.ordem, s.especie})
            add(std::to_string(v));
        std::vector<const char*> values;
        for (size_t i = 0; i < text.size(); ++i)
            values.push_back(null[i] ? nullptr : text[i].c_str());

        PGresult* r = PQexecParams(conn_, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        std::vector<Row> rows;
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn_);
        for (int i = 0; i < PQntuples(r); ++i) {
            Row row;
            for (int j = 0; j < PQnfields(r); ++j)
                row[PQfname(r, j)] = PQgetisnull(r, i, j) ? std::nullopt : std::optional(PQgetvalue(r, i, j));
            rows.push_back(row);
        }
        PQclear(r);
        return rows;
    }

    std::vector<int> orders(const Search& s)
    {
        std::vector<int> ids;
        for (const Row& r : search(s))
            ids.push_back(std::stoi(*r.at("Número Ordem Compra")));
        return ids;
    }

    std::string daysAgo(int n) { return value("select to_char(sysdate() - " + std::to_string(n) + ", 'YYYY-MM-DD')"); }

    PGconn* conn_ = nullptr;
    std::string today_;
};

TEST_F(DemoDataTest, DefaultSearchListsAnOrderOfEveryLegendColour)
{
    const std::vector<Row> rows = search(Search{});
    std::map<int, std::string> colours;
    for (const Row& r : rows)
        colours[std::stoi(*r.at("Número Ordem Compra"))] = legendColour(r);
    const std::map<int, std::string> expected = {
        {1001, "Pendente"}, {1002, "Pendente"},           {1003, "Faturada"},
        {1004, "Impressa"}, {1005, "Cancelada/Denegada"}, {1006, "Impressa"},
    };
    EXPECT_EQ(colours, expected);

    // One row per order, with what the settlement windows read of it.
    ASSERT_EQ(rows.size(), 6u);
    const Row& settled = rows[3];
    EXPECT_EQ(settled.at("Descrição Situação"), "Recebida");
    EXPECT_EQ(settled.at("situacao_oc"), "C");
    EXPECT_EQ(settled.at("quantia_notas"), "1");
    EXPECT_EQ(settled.at("Pecuarista"), "ANTONIO CARLOS PEREIRA");
    EXPECT_EQ(settled.at("Cidade"), "RIO VERDE");
    EXPECT_EQ(settled.at("previdencia"), "Não Informado");
    EXPECT_EQ(settled.at("Valor Total Compra"), "56550.00");
    EXPECT_EQ(rows[0].at("previdencia"), "Contribuinte Individual");
    EXPECT_EQ(rows[0].at("Valor Total Acerto"), std::nullopt);
    EXPECT_EQ(rows[1].at("quantidade_carcacas"), "0"); // "&Carcaças" stays disabled
    EXPECT_EQ(rows[5].at("Código Assessor"), std::nullopt);
}

TEST_F(DemoDataTest, EachFilterOfTheSearch)
{
    const std::vector<int> legend = {1001, 1002, 1003, 1004, 1005, 1006};
    struct Case {
        const char* name;
        Search search;
        std::vector<int> expected;
    };
    Search todos; todos.todos = true;
    Search semData; semData.periodo = Search::Nenhum;
    Search tudo = semData; tudo.todos = true;
    Search assessor; assessor.assessor = 11;
    Search proprietario; proprietario.proprietario = 4;
    Search especie; especie.especie = 2;
    Search ordem; ordem.ordem = 1004;
    Search calculadas; calculadas.situacoes = {"AC"};
    Search todasSituacoes = tudo; todasSituacoes.situacoes = {"PE", "FE", "RE", "AC", "AP", "CA"};
    Search empresa2; empresa2.empresa = 2;
    Search compra; compra.periodo = Search::OrdemCompra; compra.inicio = compra.fim = daysAgo(7);
    Search fechamento; fechamento.periodo = Search::Fechamento; fechamento.inicio = daysAgo(16); fechamento.fim = daysAgo(6);
    Search emissao; emissao.periodo = Search::Emissao; emissao.inicio = emissao.fim = daysAgo(17);
    Search abateAntigo; abateAntigo.inicio = daysAgo(12); abateAntigo.fim = daysAgo(1);
    Search nenhuma; nenhuma.ordem = 1008; nenhuma.periodo = Search::Nenhum; nenhuma.todos = true;

    const std::vector<Case> cases = {
        {"default", Search{}, legend},
        {"view all adds the order without producer invoices", todos, {1001, 1002, 1003, 1004, 1005, 1006, 1007}},
        {"no date filter adds the older slaughter", semData, {1001, 1002, 1003, 1004, 1005, 1006, 1015}},
        {"no filter at all", tudo, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1015}},
        {"adviser", assessor, {1001, 1003, 1005}},
        {"owner", proprietario, {1003}},
        {"item species", especie, {1002, 1003}},
        {"order number", ordem, {1004}},
        {"situation", calculadas, {1014}},
        {"every situation", todasSituacoes, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1014, 1015}},
        {"company", empresa2, {2001}},
        {"purchase date", compra, legend},
        {"closing date range", fechamento, {1001, 1002, 1003, 1004, 1005, 1006, 1015}},
        {"issue date", emissao, {1015}},
        {"slaughter range before today", abateAntigo, {1015}},
        {"order without slaughter batch never listed", nenhuma, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orders(c.search), c.expected) << c.name;
}

TEST_F(DemoDataTest, TotalsOfTheDefaultSearch)
{
    const Search s;
    double compra = 0, acerto = 0;
    for (const Row& r : search(s)) {
        compra += std::stod(r.at("Valor Total Compra").value_or("0"));
        acerto += std::stod(r.at("Valor Total Acerto").value_or("0"));
    }
    const Row geral = run(withMarkers(totalGeralSql(), s.todos), s).at(0);
    EXPECT_DOUBLE_EQ(std::stod(*geral.at("valor_total_compra")), compra);
    EXPECT_DOUBLE_EQ(std::stod(*geral.at("valor_total_acerto")), acerto);

    // Head counts run over the rows of orders, items and complete price rows: the two-species
    // orders 1003 and 1006 have two price rows, so their items count twice.
    const Row ordem = run(withMarkers(totalOrdemCompraSql(), s.todos), s).at(0);
    EXPECT_EQ(ordem.at("QUANTIDADE"), "6");
    EXPECT_EQ(ordem.at("TOTAL BOI"), "116");
    EXPECT_EQ(ordem.at("TOTAL VACA"), "53");
    EXPECT_NE(ordem.at("TOTAL REAIS"), std::nullopt);
}

TEST_F(DemoDataTest, NothingIsListedWithoutCarcassWeighings)
{
    db().adminExec("delete from trelm_pec.carcaca_pesagem");
    Search tudo;
    tudo.periodo = Search::Nenhum;
    tudo.todos = true;
    EXPECT_TRUE(orders(tudo).empty());
}

TEST_F(DemoDataTest, SettlementTotalCountsOnlyOrdinarySettlementsUntilViewAll)
{
    // A real settlement of the order without producer invoices, linked to its batch.
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, cancelado, "
                   "valor_bruto, valor_liquido) values (100, 1007, 'R', 0, 1000, 980);"
                   "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (100, 100, 10071);"
                   "update trelm_pec.acerto set situacao_acerto = 'R' where id_acerto = 2");
    Search s;
    s.ordem = 1003;
    EXPECT_EQ(search(s).at(0).at("Valor Total Acerto"), std::nullopt);
    s.todos = true;
    EXPECT_EQ(search(s).at(0).at("Valor Total Acerto"), "157176.23");
    s.ordem = 1007;
    EXPECT_EQ(search(s).at(0).at("Valor Total Acerto"), "1000");
}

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
              "(01) FRIGORIFICO DEMONSTRACAO LTDA|(02) FRIGORIFICO DEMONSTRACAO LTDA - FILIAL GOIAS");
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
    ASSERT_EQ(empresas.rowCount(), 2);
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
