// The order list of "Faturamento de Entrada" over the demo company: the search with each of its
// filters, the "Visualizar Todos" markers, the date-order warning, the totals and the colours.

#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace trelm;
using namespace trelm::invoicing;
using trelm::dataset::Query;

namespace {

// The queries of one search, as the window holds them.
struct Consultas {
    // Only the three "Old" queries get text here, since they hold the statements a search starts
    // from. The first three stay empty until Pesquisa fills and opens them, so a test must search
    // before it reads rows or totals from them.
    explicit Consultas(db::Session& s)
        : lista(&s), totalOrdem(&s), totalGeral(&s), listaOld(&s), totalOrdemOld(&s), totalGeralOld(&s)
    {
        listaOld.setSql(SqlMainTableOld());
        totalOrdemOld.setSql(SqlTotalOrdemCompraOld());
        totalGeralOld.setSql(SqlTotalGeralOld());
    }
    // The pointers are matched to the fields of ConsultasPesquisa by position alone and all have
    // the same type, so a swapped pair would still compile. They point into this object, which has
    // to outlive the search that uses them.
    ConsultasPesquisa pesquisa()
    {
        return {&lista, &totalOrdem, &totalGeral, &listaOld, &totalOrdemOld, &totalGeralOld};
    }
    // Reads the order numbers in row order and keeps repeats, so a comparison with an expected
    // vector checks the sorting and catches an order listed twice, not just which orders were
    // found.
    std::vector<int> ordens() const
    {
        std::vector<int> r;
        for (int i = 0; i < lista.recordCount(); ++i)
            r.push_back(lista.valueAt(i, "Número Ordem Compra").toInt());
        return r;
    }
    Query lista, totalOrdem, totalGeral, listaOld, totalOrdemOld, totalGeralOld;
};

// Builds on the invoicing fixture: searches run on sessao(), while db().adminExec changes the data
// a test needs changed. The helpers start from one default search, so each test states only what
// it varies.
class ListaFaturamentoTest : public test::InvoicingTest {
protected:
    // Today by the database's clock, not the test machine's, because SYSDATE is also what the
    // tests' SQL uses. TRUNC drops the time, leaving midnight.
    QDate hoje() { return sessao().execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate(); }

    // The search window's defaults: received orders slaughtered today, of company 1.
    CriteriosPesquisa padrao()
    {
        // The kind of date, the checked situations and the optional filters keep the values
        // CriteriosPesquisa starts with. Only the company and a one-day range, with both ends
        // today, are set here.
        CriteriosPesquisa c;
        c.empresa = 1;
        c.dataInicial = c.dataFinal = hoje();
        return c;
    }
    // Each call builds its own set of queries, so nothing carries over from an earlier search. A
    // refused search is reported as a failure but does not stop the test. Tests that need the
    // totals, or two searches on the same queries, create Consultas themselves.
    std::vector<int> pesquisa(const CriteriosPesquisa& c, bool todos = false)
    {
        Consultas q(sessao());
        EXPECT_TRUE(Pesquisa(q.pesquisa(), c, todos));
        return q.ordens();
    }
};

const std::vector<int> kLegenda = {1001, 1002, 1003, 1004, 1005, 1006};

TEST_F(ListaFaturamentoTest, EachFilterOfTheSearch)
{
    const QDate d = hoje();
    struct Caso {
        const char* nome;
        std::function<void(CriteriosPesquisa&)> muda;
        bool todos;
        std::vector<int> esperado;
    };
    // Clears the dates as well as the flag, so these cases hold no leftover day that could still
    // narrow the list.
    auto semData = [](CriteriosPesquisa& c) {
        c.selecionarData = false;
        c.dataInicial = c.dataFinal = QDate();
    };
    // Each case edits the default criteria, and the filters add up: asking for 1004 still keeps
    // today's slaughter date. Order 1015 shows the date kinds apart: it was issued 17 days ago and
    // slaughtered between 12 and 1 days ago, so the default misses it, while the issue date and
    // the earlier slaughter range find it alone. With no situation checked the list is empty, not
    // unfiltered.
    const std::vector<Caso> casos = {
        {"defaults", [](CriteriosPesquisa&) {}, false, kLegenda},
        {"view all adds the order without producer invoices", [](CriteriosPesquisa&) {}, true,
         {1001, 1002, 1003, 1004, 1005, 1006, 1007}},
        {"no date: the older slaughter too", semData, false, {1001, 1002, 1003, 1004, 1005, 1006, 1015}},
        {"no date, view all", semData, true, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1015}},
        {"adviser (entity id)", [](CriteriosPesquisa& c) { c.idAssessor = 11; }, false, {1001, 1003, 1005}},
        {"owner (entity id)", [](CriteriosPesquisa& c) { c.idProprietario = 4; }, false, {1003}},
        {"item species", [](CriteriosPesquisa& c) { c.idEspecie = 2; }, false, {1002, 1003}},
        {"order number", [](CriteriosPesquisa& c) { c.ordemCompra = 1004; }, false, {1004}},
        {"situation calculated only",
         [](CriteriosPesquisa& c) { c.situacoes = {false, false, false, true, false, false}; }, false, {1014}},
        {"every situation, no date, view all",
         [&](CriteriosPesquisa& c) { semData(c); c.situacoes.fill(true); }, true,
         {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1014, 1015}},
        {"no situation checked", [](CriteriosPesquisa& c) { c.situacoes.fill(false); }, false, {}},
        {"company 2", [](CriteriosPesquisa& c) { c.empresa = 2; }, false, {2001}},
        {"purchase date",
         [&](CriteriosPesquisa& c) { c.tipoData = TipoDataPesquisa::OrdemCompra; c.dataInicial = c.dataFinal = d.addDays(-7); },
         false, kLegenda},
        {"closing date range",
         [&](CriteriosPesquisa& c) { c.tipoData = TipoDataPesquisa::Fechamento; c.dataInicial = d.addDays(-16); c.dataFinal = d.addDays(-6); },
         false, {1001, 1002, 1003, 1004, 1005, 1006, 1015}},
        {"issue date",
         [&](CriteriosPesquisa& c) { c.tipoData = TipoDataPesquisa::Emissao; c.dataInicial = c.dataFinal = d.addDays(-17); },
         false, {1015}},
        {"slaughter range before today",
         [&](CriteriosPesquisa& c) { c.dataInicial = d.addDays(-12); c.dataFinal = d.addDays(-1); }, false, {1015}},
        {"order without slaughter batch never listed",
         [&](CriteriosPesquisa& c) { semData(c); c.ordemCompra = 1008; }, true, {}},
        {"order not released for invoicing never listed",
         [&](CriteriosPesquisa& c) { semData(c); c.ordemCompra = 1009; }, true, {}},
    };
    for (const Caso& caso : casos) {
        // Fresh defaults for every case, so one case's change cannot leak into the next.
        CriteriosPesquisa c = padrao();
        caso.muda(c);
        EXPECT_EQ(pesquisa(c, caso.todos), caso.esperado) << caso.nome;
    }
}

TEST_F(ListaFaturamentoTest, NothingIsListedWithoutCarcassWeighings)
{
    db().adminExec("delete from trelm_pec.carcaca_pesagem");
    // The widest search for this company's received orders, with no dates and view all on, so that
    // the empty list comes from the missing weighings and not from a filter.
    CriteriosPesquisa c = padrao();
    c.selecionarData = false;
    c.dataInicial = c.dataFinal = QDate();
    EXPECT_TRUE(pesquisa(c, true).empty());
}

TEST_F(ListaFaturamentoTest, ADayFilterTakesTheWholeLastDay)
{
    // Closed this afternoon: a closing-date search of today finds it.
    sessao().execute("UPDATE TRELM_PEC.ORDEM_COMPRA_GADO SET DATA_FECHAMENTO = TRUNC(SYSDATE) + 15 / 24 "
                     "WHERE ID_ORDEM_COMPRA_GADO = 1004");
    CriteriosPesquisa c = padrao();
    c.tipoData = TipoDataPesquisa::Fechamento;
    // 15 / 24 of a day puts the closing at 15:00, while the final date of the criteria is midnight
    // at the start of today. A plain "up to the final date" comparison would lose the order. The
    // other default orders closed at least six days ago, so 1004 comes back alone.
    EXPECT_EQ(pesquisa(c), std::vector<int>{1004});
}

TEST_F(ListaFaturamentoTest, ViewAllSwitchesTheMarkers)
{
    for (const QStringList& old : {SqlMainTableOld(), SqlTotalOrdemCompraOld(), SqlTotalGeralOld()}) {
        // Without the marker in the text there would be nothing to replace and the checks on its
        // absence below would prove nothing, so the test stops here.
        ASSERT_TRUE(old.join('\n').contains(kMarcadorFiltro));
        QStringList todos = old;
        AplicaFiltroVisualizarTodos(todos, true);
        // View all leaves the statement exactly as it was: the marker stays in place and no filter
        // is added.
        EXPECT_EQ(todos, old);
        QStringList filtrado = old;
        AplicaFiltroVisualizarTodos(filtrado, false);
        const QString texto = filtrado.join('\n');
        EXPECT_FALSE(texto.contains(kMarcadorFiltro));
        EXPECT_FALSE(texto.contains(kMarcadorFiltro2));
        EXPECT_TRUE(texto.contains(kFiltroNotasProdutor));
        // The second marker need not be in every statement. The ordinary-settlement filter has to
        // appear exactly where that marker was, and nowhere else.
        EXPECT_EQ(texto.contains(kFiltroAcertoComum), old.join('\n').contains(kMarcadorFiltro2));
    }

    // A search starts again from the "Old" statements: the markers come back when it is on.
    Consultas q(sessao());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    EXPECT_FALSE(q.lista.sqlText().contains(kMarcadorFiltro));
    // The same queries are searched again on purpose. The first search replaced the markers in the
    // working text, so they can only be back if Pesquisa copied the "Old" statement again instead
    // of editing what the last search left.
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), true));
    EXPECT_TRUE(q.lista.sqlText().contains(kMarcadorFiltro));
    EXPECT_TRUE(q.totalGeral.sqlText().contains(kMarcadorFiltro2));
    EXPECT_EQ(q.ordens(), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007}));
}

TEST_F(ListaFaturamentoTest, SettlementTotalCountsOrdinarySettlementsUntilViewAll)
{
    // A real settlement of the order without producer invoices; order 1003's settlement turned real.
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, cancelado, "
                   "valor_bruto, valor_liquido) values (100, 1007, 'R', 0, 1000, 980);"
                   "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (100, 100, 10071);"
                   "update trelm_pec.acerto set situacao_acerto = 'R' where id_acerto = 2");
    CriteriosPesquisa c = padrao();
    c.ordemCompra = 1003;
    Consultas q(sessao());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), c, false));
    // Order 1003 is still listed, but its only settlement to count is now 'R' and is filtered out.
    // The total is then null, not zero, both in the row and in the overall total.
    EXPECT_TRUE(q.lista.fieldByName("Valor Total Acerto").isNull());
    EXPECT_TRUE(q.totalGeral.fieldByName("VALOR_TOTAL_ACERTO").isNull());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), c, true));
    EXPECT_DOUBLE_EQ(q.lista.fieldByName("Valor Total Acerto").asFloat(), 157176.23);
    EXPECT_DOUBLE_EQ(q.totalGeral.fieldByName("VALOR_TOTAL_ACERTO").asFloat(), 157176.23);
    c.ordemCompra = 1007;
    ASSERT_TRUE(Pesquisa(q.pesquisa(), c, true));
    // The inserted settlement has a gross value of 1000 and a net value of 980, so this also fixes
    // that the column adds up gross values. View all is needed for 1007 to be listed at all.
    EXPECT_DOUBLE_EQ(q.lista.fieldByName("Valor Total Acerto").asFloat(), 1000);
}

TEST_F(ListaFaturamentoTest, DatesInTheWrongOrderWarnAndKeepTheList)
{
    Consultas q(sessao());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    const QString antes = q.lista.sqlText();

    test::ScriptedDialogs dialogos;
    dialogos.ok("Data Inicial não pode ser maior que a Data Final!");
    CriteriosPesquisa c = padrao();
    c.dataInicial = c.dataFinal.addDays(1);
    // Together with view all, this would cut the list to one row and change its SQL if the search
    // went ahead. The old six rows and the unchanged text below therefore show that the dates are
    // checked before any query is touched.
    c.ordemCompra = 1004;
    EXPECT_FALSE(Pesquisa(q.pesquisa(), c, true));
    EXPECT_EQ(dialogos.records().at(0).icon, ui::Icon::Warning);
    EXPECT_TRUE(q.lista.isActive());
    EXPECT_TRUE(q.totalGeral.isActive());
    EXPECT_EQ(q.ordens(), kLegenda);
    EXPECT_EQ(q.lista.sqlText(), antes);

    // Equal dates, and cleared dates, are in order.
    c.dataInicial = c.dataFinal;
    EXPECT_FALSE(DatasInvertidas(c));
    c.dataInicial = c.dataFinal = QDate();
    EXPECT_FALSE(DatasInvertidas(c));
}

TEST_F(ListaFaturamentoTest, ParametersOfTheSearch)
{
    // No statement is loaded or run; the test only reads back the values given to the parameters.
    Query q(&sessao());
    CriteriosPesquisa c = padrao();
    c.tipoData = TipoDataPesquisa::Emissao;
    c.situacoes = {true, false, true, false, false, true};
    DefineParametrosPesquisa(q, c);
    EXPECT_EQ(q.param("EMISSAO").toInt(), 1);
    for (const char* p : {"ORDEM_COMPRA", "ABATE", "FECHAMENTO"})
        EXPECT_EQ(q.param(p).toInt(), 0) << p;
    // Position k of the situations feeds SITUACAO(k + 1). Checking positions 0, 2 and 5 gives
    // 'PE', 'RE' and 'CA' in parameters 1, 3 and 6, and the unchecked ones are null.
    const std::vector<QVariant> situacoes = {"PE", QVariant(), "RE", QVariant(), QVariant(), "CA"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(q.param(QStringLiteral("SITUACAO%1").arg(k + 1)), situacoes[size_t(k)]) << k;

    // The date kind is still Emissao, so the cleared flag must win over it. As the query is
    // reused, this also shows that the earlier 1 and the earlier dates are overwritten.
    c.selecionarData = false;
    c.dataInicial = c.dataFinal = QDate();
    DefineParametrosPesquisa(q, c);
    for (const char* p : {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        EXPECT_EQ(q.param(p).toInt(), 0) << p;
    EXPECT_TRUE(q.param("DATA_INICIO").isNull());
    EXPECT_TRUE(q.param("DATA_FIM").isNull());
}

TEST_F(ListaFaturamentoTest, TotalsOfTheDefaultSearch)
{
    Consultas q(sessao());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    // A null value reads as 0 here, so orders without a settlement add nothing, just as SUM skips
    // nulls. Half a cent of tolerance absorbs the floating-point error of adding the rows.
    double compra = 0, acerto = 0;
    for (int i = 0; i < q.lista.recordCount(); ++i) {
        compra += q.lista.valueAt(i, "Valor Total Compra").toDouble();
        acerto += q.lista.valueAt(i, "Valor Total Acerto").toDouble();
    }
    EXPECT_NEAR(q.totalGeral.fieldByName("VALOR_TOTAL_COMPRA").asFloat(), compra, 0.005);
    EXPECT_NEAR(q.totalGeral.fieldByName("VALOR_TOTAL_ACERTO").asFloat(), acerto, 0.005);
    // Head counts run over the rows of orders, items and complete price rows.
    EXPECT_EQ(q.totalOrdem.fieldByName("QUANTIDADE").asInteger(), 6);
    EXPECT_EQ(q.totalOrdem.fieldByName("TOTAL BOI").asInteger(), 116);
    EXPECT_EQ(q.totalOrdem.fieldByName("TOTAL VACA").asInteger(), 53);
    EXPECT_GT(q.totalOrdem.fieldByName("TOTAL REAIS").asFloat(), 0);

    // Arroba purchase: weight / 15; any other unit the weight itself.
    const double arroba = q.totalOrdem.fieldByName("TOTAL REAIS").asFloat();
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set unidade_compra = 'K' where codigo_empresa = 1");
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    // A weight of 300 counts as 20 under arroba purchase and as 300 under any other unit, so the
    // same orders and prices give 15 times the amount. The tolerance of 1 leaves room for
    // rounding.
    EXPECT_NEAR(q.totalOrdem.fieldByName("TOTAL REAIS").asFloat(), arroba * 15, 1);
}

TEST_F(ListaFaturamentoTest, ColourDecisionTable)
{
    struct Caso {
        double o, v, q, i, c;
        SituacaoLegenda esperada;
    };
    // The rows fix which rule wins. Pending comes first: {2, 0, 0, 1, 2} is pending although both
    // settlements are cancelled. Cancelled beats printed: {2, 500, 0, 1, 2} has one printed but
    // two of two cancelled. Printed needs printed and cancelled together to reach the number of
    // settlements, so {3, 500, 1, 0, 1}, with 1 of 3, falls through to invoiced.
    const std::vector<Caso> casos = {
        {0, 0, 0, 0, 0, SituacaoLegenda::Pendente},  // no settlement
        {0, 500, 1, 0, 0, SituacaoLegenda::Pendente},
        {2, 0, 0, 1, 2, SituacaoLegenda::Pendente},  // settlements without net value nor released batch
        {2, 500, 0, 1, 2, SituacaoLegenda::Cancelada}, // all cancelled, even if some printed
        {1, 0, 1, 0, 1, SituacaoLegenda::Cancelada},
        {2, 500, 1, 1, 1, SituacaoLegenda::Impressa},  // I + C = O
        {2, 500, 1, 2, 0, SituacaoLegenda::Impressa},  // I = O
        {2, 500, 1, 1, 0, SituacaoLegenda::Faturada},
        {3, 500, 1, 0, 1, SituacaoLegenda::Faturada},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(SituacaoDaOrdem(k.o, k.v, k.q, k.i, k.c), k.esperada)
            << k.o << ' ' << k.v << ' ' << k.q << ' ' << k.i << ' ' << k.c;

    EXPECT_EQ(CorDaLegenda(SituacaoLegenda::Pendente), QColor(Qt::black));
    EXPECT_EQ(CorDaLegenda(SituacaoLegenda::Faturada), QColor(0, 0, 255));
    EXPECT_EQ(CorDaLegenda(SituacaoLegenda::Impressa), QColor(0, 128, 0));
    EXPECT_EQ(CorDaLegenda(SituacaoLegenda::Cancelada), QColor(0x91, 0x3D, 0x04));
    EXPECT_EQ(CorDoTexto(SituacaoLegenda::Cancelada, true), QColor(Qt::white));

    // The demo's orders, one of each colour.
    Consultas q(sessao());
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    std::map<int, SituacaoLegenda> cores;
    // Keyed by order number, so the colours are compared whatever the order of the rows.
    for (int i = 0; i < q.lista.recordCount(); ++i)
        cores[q.lista.valueAt(i, "Número Ordem Compra").toInt()] = SituacaoDaLinha(q.lista, i);
    const std::map<int, SituacaoLegenda> esperadas = {
        {1001, SituacaoLegenda::Pendente}, {1002, SituacaoLegenda::Pendente},  {1003, SituacaoLegenda::Faturada},
        {1004, SituacaoLegenda::Impressa}, {1005, SituacaoLegenda::Cancelada}, {1006, SituacaoLegenda::Impressa},
    };
    EXPECT_EQ(cores, esperadas);
}

TEST_F(ListaFaturamentoTest, ColumnsTheSettlementWindowsRead)
{
    Consultas q(sessao());
    CriteriosPesquisa c = padrao();
    c.ordemCompra = 1004;
    ASSERT_TRUE(Pesquisa(q.pesquisa(), c, false));
    // The field checks below read the current record, so they mean something only when 1004 is the
    // single row.
    ASSERT_EQ(q.lista.recordCount(), 1);
    EXPECT_EQ(q.lista.fieldByName("Descrição Situação").asString(), "Recebida");
    EXPECT_EQ(q.lista.fieldByName("SITUACAO_OC").asString(), "C");
    EXPECT_EQ(q.lista.fieldByName("QUANTIA_NOTAS").asInteger(), 1);
    EXPECT_EQ(q.lista.fieldByName("Pecuarista").asString(), "ANTONIO CARLOS PEREIRA");
    EXPECT_EQ(q.lista.fieldByName("Cidade").asString(), "RIO VERDE");
    EXPECT_EQ(q.lista.fieldByName("PREVIDENCIA").asString(), "Não Informado");
    EXPECT_DOUBLE_EQ(q.lista.fieldByName("Valor Total Compra").asFloat(), 56550.00);
    EXPECT_EQ(q.lista.fieldByName("ID_PECUARISTA").asInteger(), 3);
    EXPECT_EQ(q.lista.fieldByName("Empresa").asInteger(), 1);

    // Other rows of the default search: one per order, with what the demo shows in them.
    ASSERT_TRUE(Pesquisa(q.pesquisa(), padrao(), false));
    // The checks below address rows by index, so the order has to hold first: row 0 is 1001, row 1
    // is 1002 and row 5 is 1006.
    ASSERT_EQ(q.ordens(), kLegenda);
    EXPECT_EQ(q.lista.valueAt(0, "PREVIDENCIA").toString(), "Contribuinte Individual");
    EXPECT_EQ(q.lista.valueAt(1, "PREVIDENCIA").toString(), "Segurado Especial");
    EXPECT_TRUE(q.lista.valueAt(0, "Valor Total Acerto").isNull());
    EXPECT_EQ(q.lista.valueAt(1, "QUANTIDADE_CARCACAS").toInt(), 0); // "&Carcaças" stays disabled
    EXPECT_TRUE(q.lista.valueAt(5, "Código Assessor").isNull());
}

} // namespace

TEST_F(ListaFaturamentoTest, TheBranchListsTheSettlementCasesOfTheLastWeek)
{
    // The demo's settlement cases are orders of the Goias branch slaughtered in the last days.
    CriteriosPesquisa c = padrao();
    c.empresa = 2;
    // The final date stays today, so the range covers eight days, both ends included. With today
    // alone, company 2 lists just 2001; the other eight orders come in through the earlier days.
    c.dataInicial = hoje().addDays(-7);
    EXPECT_EQ(pesquisa(c), (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009}));
}
