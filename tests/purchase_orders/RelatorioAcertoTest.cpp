// The settlement report (layout A) of the demo order 3300 (dead weight, bought by the arroba) over
// fixture price lines: two batches whose equal lines merge, a rendering line left out, a
// settlement whose recorded funrural is split over its batches with the cents on the lowest one.

#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/RegrasDetalhe.h"
#include "purchase_orders/RelatorioAcerto.h"
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QToolButton>

#include <memory>
#include "tests/invoicing/InvoicingFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

class RelatorioAcertoTest : public test::InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        db().adminExec("update trelm_pec.parametros set imprime_inss = 1, funrural_pessoa_juridica = 2.05 where codigo_empresa = 1");
        db().adminExec("update trelm_pec.pecuarista set destaca_funrural = 1, incidencia_funrural = 'R' where id_entidade = 2");
        db().adminExec("delete from trelm_pec.lote_abate_preco where id_ordem_compra_gado = 3300"
                       " or id_lote_abate in (33001, 33002)");
        db().adminExec("delete from trelm_pec.acerto_lote where id_lote_abate in (33001, 33002)");
        db().adminExec(
            "insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado,"
            " id_classificacao_pesagem, id_tipificacao_gado, quantidade, peso, peso_liquido, valor_unitario, tipo_peso) values"
            " (933001, 33001, 3300, 1, 54, 10, 3000, 2950, 300, 'M'),"
            " (933002, 33001, 3300, 1, 56, 1, 200, 190, 100, 'M'),"   // rendering: only with the option
            " (933003, 33002, 3300, 1, 54, 5, 1500, 1480, 300, 'M'),"  // merges with the first
            " (933004, 33002, 3300, 3, 55, 4, 1000, 985.5, 280, 'M'),"
            " (933005, 33002, 3300, 3, 55, 4, 1000, 985.5, 280, 'V')"); // the other weight kind
    }
    void acerto(double funrural)
    {
        db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, aliquota_funrural, valor_funrural,"
                       " valor_despesas, valor_adiantamento, cancelado) values (933000, 3300, 2, " +
                       std::to_string(funrural) + ", 100, 500, 0)");
        db().adminExec("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)"
                       " values (933001, 933000, 33001), (933002, 933000, 33002)");
    }
    static double r2(double v) { return std::round(v * 100) / 100; }
};

TEST(RelatorioAcertoFormato, GrossTotalByCurrency)
{
    struct Caso {
        double valor;
        const char* moeda;
        const char* texto;
    };
    for (const Caso& c : {Caso{106996, "REAL", "106996,00"}, Caso{1234.56789, "REAL", "1234,5679"},
                          Caso{1234.5, "DOLAR", "USD 1234,50"}, Caso{1234567.6, "GUARANI", "GS 1234568"}})
        EXPECT_EQ(FormataTotalAcerto(c.valor, QString::fromLatin1(c.moeda)), QString::fromUtf8(c.texto)) << c.moeda;
}

TEST_F(RelatorioAcertoTest, LinesMergeAndASettledFunruralSplitsWithTheCentsOnTheLowestBatch)
{
    acerto(2139.97);
    OpcoesAcerto o;
    o.ordem = 3300;
    const DadosAcertoA d = DadosRelatorioA(o);
    ASSERT_EQ(d.linhas.size(), 2u);
    EXPECT_EQ(d.linhas[0].tipificacao, "CONSERVA"); // ordered by the typing's sign
    EXPECT_DOUBLE_EQ(d.linhas[0].valor, 18396.0);
    EXPECT_DOUBLE_EQ(d.linhas[0].desconto, 10.0);   // the typing's discount
    EXPECT_DOUBLE_EQ(d.linhas[1].quantidade, 15.0);
    EXPECT_DOUBLE_EQ(d.linhas[1].pesoLiquido, 4430.0);
    EXPECT_DOUBLE_EQ(d.linhas[1].valor, 88600.0);
    EXPECT_DOUBLE_EQ(d.totalGeral, 106996.0);
    EXPECT_DOUBLE_EQ(d.valorUnitarioMedio, 296.3604);
    EXPECT_DOUBLE_EQ(d.funrural, 2139.97);           // 1180.00 + 959.92 + 0.05
    EXPECT_DOUBLE_EQ(d.adiantamento, 500.0);
    EXPECT_DOUBLE_EQ(d.despesas, 200.0);             // the settlement's expenses, once per batch shown
    EXPECT_DOUBLE_EQ(d.total, r2(106996 - 200 - 500 - 2139.97));
    EXPECT_EQ(d.lotes, "1, 2");

    // Only the second batch: its own share, the cents stay with the first.
    InsereClausulaIn(1, 33002);
    o.filtraLote = true;
    o.informaAdto = true;
    o.valorAdiantamento = 0;
    o.graxaria = true;
    const DadosAcertoA s = DadosRelatorioA(o);
    EXPECT_DOUBLE_EQ(s.totalGeral, 29600 + 18396.0);
    EXPECT_DOUBLE_EQ(s.funrural, 959.92);
    EXPECT_DOUBLE_EQ(s.adiantamento, 0.0);
    EXPECT_EQ(s.lotes, "2");
}

TEST_F(RelatorioAcertoTest, WithoutSettlementTheOrdersRateOnEachLineAndThePageModel)
{
    OpcoesAcerto o;
    o.ordem = 3300;
    o.graxaria = true;
    const double aliquota = AliquotaFunruralOrdem(3300);
    ASSERT_GT(aliquota, 0);
    const DadosAcertoA d = DadosRelatorioA(o);
    EXPECT_NEAR(d.totalGeral, 106996.0 + 1266.6667, 1e-6) << "the rendering line included";
    EXPECT_NEAR(d.funrural,
                r2(r2(59000 * aliquota / 100) + r2(1266.6667 * aliquota / 100) + r2(29600 * aliquota / 100) +
                   r2(18396 * aliquota / 100)),
                0.001);
    EXPECT_DOUBLE_EQ(d.adiantamento, 0.0);
    const report::Document doc = RelatorioA(d).render();
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    EXPECT_NE(p.findText("Acerto"), nullptr);
    EXPECT_NE(p.findText("Moneda:"), nullptr); // the demo's country code is not 55
    EXPECT_FALSE(p.textsContaining("TOLVEMAR Software").empty());
    EXPECT_FALSE(p.textsContaining(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d.total, 'f', 2)).empty());
    EXPECT_EQ(p.findText("Idade"), nullptr); // the age switch is off
}

TEST_F(RelatorioAcertoTest, ABatchSettledWithAnotherSelectsBoth)
{
    acerto(2139.97);
    SelecionaLotesAcerto({33002});
    EXPECT_EQ(db().adminValue("select count(*) from trelm.clausula_in_dados where chave = 1"), "2");
}

TEST_F(RelatorioAcertoTest, TheSettlementHeadersEntryQueuesTheReportOfEveryBatchAsPdf)
{
    acerto(2139.97);
    std::unique_ptr<QDialog> janela(RelatorioAcertoEmail(nullptr, 3300, 1));
    auto& w = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(*janela);
    EXPECT_TRUE(w.B_Imprime->isHidden());
    EXPECT_TRUE(w.B_Visualiza->isHidden());
    EXPECT_TRUE(w.ckbInformaValorAdiantamento->isHidden());
    EXPECT_EQ(w.vFILTRA_LOTE_ABATE, 0);
    test::ScriptedDialogs d;
    d.modal([&](QDialog& j) {
        auto& r = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(j);
        EXPECT_EQ(r.vINFORMA_ADTO, 1); // the settlements' advance, put into the hidden edit
        EXPECT_DOUBLE_EQ(r.vVALOR_ADIANTAMENTO, 500.0);
        r.B_Envia->click();
        r.B_Sair->click();
    });
    d.yes("Deseja enviar o acerto para o email do Pecuarista?");
    ui::showModal(w);
    EXPECT_EQ(db().adminValue("select count(*) from trelm.clausula_in_dados where chave = 1"), "2");
    EXPECT_EQ(db().adminValue("select a.nome_arquivo || ':' || encode(substring(a.anexo from 1 for 4), 'escape')"
                              " from trelm.notificacao_anexo a join trelm.notificacao n on n.id_notificacao = a.id_notificacao"
                              " where n.id_processo_notificacao = 8"),
              "ACERTO_OC3300.PDF:%PDF");
}

} // namespace
