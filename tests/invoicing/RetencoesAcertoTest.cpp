// The fund retentions of a settlement over several steps of the detail in a row: each step undoes
// them, changes the settlement and calculates them again, and the post that follows writes the
// header back. A company deducting FUNDEPEC and FUNDEINFRA and one deducting only FUNDESA, on the
// settlement the automatic road makes for demo order 2002.

#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// How the company deducts the funds.
struct Fundos {
    const char* caso;
    const char* parametros;
    double fundepec; // rate of FUNDEPEC on the gross value (0: not deducted)
    double fundeinfra;
    bool fundesa;
};

void PrintTo(const Fundos& f, std::ostream* os) { *os << f.caso; }

class RetencoesAcertoTest : public test::ItemDetalheTest, public ::testing::WithParamInterface<Fundos> {
protected:
    void TearDown() override
    {
        TF_ItemFaturamentoDetalhe::ParametrosAcerto() = nullptr;
        TF_ItemFaturamentoDetalhe::EditorNotaFiscal() = nullptr;
        ItemDetalheTest::TearDown();
    }
    // The settlement's three funds as stored.
    std::string fundos(const std::string& id)
    {
        return valor("select 'pec ' || coalesce(valor_fundepec, 0)::numeric(15,2) || ' infra ' ||"
                     " coalesce(valor_fundeinfra, 0)::numeric(15,2) || ' sa ' || coalesce(valor_fundesa, 0)::numeric(15,2)"
                     " from trelm_pec.acerto where id_acerto = " + id);
    }
    double numero(const std::string& sql) { return std::stod(valor(sql)); }
};

TEST_P(RetencoesAcertoTest, EachFundIsTakenOnceOverAdvanceAndInvoiceStepsInARow)
{
    const Fundos& c = GetParam();
    db().adminExec(std::string("update trelm_pec.parametros set ") + c.parametros + " where codigo_empresa = 2");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    std::string id, inicio;
    double deduzido = 0;
    const auto confere = [&](TF_ItemFaturamentoDetalhe& d, const char* passo, double liquido) {
        SCOPED_TRACE(passo);
        EXPECT_EQ(fundos(id), inicio);
        EXPECT_NEAR(numero("select valor_liquido from trelm_pec.acerto where id_acerto = " + id), liquido, 0.005);
        // The payment lines, stored and shown, add up to the net value.
        EXPECT_NEAR(numero("select sum(valor) from trelm_pec.acerto_forma_pagamento where situacao_pagamento = 'C'"
                           " and id_acerto = " + id),
                    liquido, 0.005);
        double soma = 0;
        for (int i = 0; i < d.Q_FormaPagamento->recordCount(); ++i)
            soma += d.Q_FormaPagamento->valueAt(i, "VALOR").toDouble();
        EXPECT_NEAR(soma, liquido, 0.005);
    };
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
            ASSERT_FALSE(id.empty());
            // The automatic road took each fund the company deducts, once.
            const double bruto = numero("select valor_bruto from trelm_pec.acerto where id_acerto = " + id);
            inicio = fundos(id);
            EXPECT_NEAR(numero("select coalesce(valor_fundepec, 0) from trelm_pec.acerto where id_acerto = " + id),
                        std::round(bruto * c.fundepec) / 100, 0.005);
            EXPECT_NEAR(numero("select coalesce(valor_fundeinfra, 0) from trelm_pec.acerto where id_acerto = " + id),
                        std::round(bruto * c.fundeinfra) / 100, 0.005);
            EXPECT_EQ(numero("select coalesce(valor_fundesa, 0) from trelm_pec.acerto where id_acerto = " + id) > 0, c.fundesa);
            const double liquido = numero("select valor_liquido from trelm_pec.acerto where id_acerto = " + id);

            // An advance deducted through the advance window.
            d.SpeedButton3->click();
            ASSERT_GT(deduzido, 0);
            confere(d, "advance", liquido - deduzido);
            // An invoice step whose editor changes nothing, then advance steps that choose nothing:
            // each undoes and calculates the funds, the advance steps post the header after that.
            TF_ItemFaturamentoDetalhe::EditorNotaFiscal() = [](TF_ItemFaturamentoDetalhe&, bool) {};
            TF_ItemFaturamentoDetalhe::ParametrosAcerto() = [](TF_ItemFaturamentoDetalhe&) { return true; };
            d.SpeedButton17->click();
            confere(d, "invoice", liquido - deduzido);
            d.SpeedButton3->click();
            confere(d, "second advance", liquido - deduzido);
            d.SpeedButton3->click();
            confere(d, "third advance", liquido - deduzido);
            janela.reject();
        },
        "F_ItemFaturamentoDetalhe");
    dialogos.modal(
        [&](QDialog& janela) {
            auto& p = static_cast<TF_FaturamentoDetalheDesconto&>(janela);
            ASSERT_TRUE(p.Q_Adiantamento->locate("CHAVE", 9003));
            p.DBGridDisponiveis->view()->selectRow(p.Q_Adiantamento->recNo());
            p.B_Adiciona->click();
            ASSERT_EQ(p.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            deduzido = p.Q_TempAdiantamentoNotaEntrada->fieldByName("VALOR").asFloat();
            p.B_Ok->click();
        },
        "F_FaturamentoDetalheDesconto");
    h.B_NovoAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    ASSERT_FALSE(id.empty());

    // The main list counts FUNDEPEC and FUNDEINFRA once each in "Valor Total Acerto".
    ASSERT_EQ(conta("trelm_pec.acerto a where a.id_ordem_compra_gado = 2002 and exists (select 1 from trelm_pec.acerto_lote l"
                    " where l.id_acerto = a.id_acerto)"),
              1);
    principal_->Pesquisa();
    ASSERT_TRUE(principal_->MainTable->locate("Número Ordem Compra", 2002));
    const double bruto = numero("select valor_bruto from trelm_pec.acerto where id_acerto = " + id);
    EXPECT_NEAR(principal_->MainTable->fieldByName("Valor Total Acerto").asFloat(),
                bruto + numero("select coalesce(valor_funrural, 0) from trelm_pec.acerto where id_acerto = " + id) +
                    std::round(bruto * c.fundepec) / 100 + std::round(bruto * c.fundeinfra) / 100,
                0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Empresas, RetencoesAcertoTest,
    ::testing::Values(Fundos{"FundepecEFundeinfra", "descontar_fundepec = 1, aliquota_fundepec = 0.2, descontar_fundeinfra = 1,"
                                                    " aliquota_fundeinfra = 1.65, fundesa_calcular = 0", 0.2, 1.65, false},
                      Fundos{"SoFundesa", "descontar_fundepec = 0, aliquota_fundepec = 3, descontar_fundeinfra = 0,"
                                          " fundesa_calcular = 1", 0, 0, true}),
    [](const ::testing::TestParamInfo<Fundos>& i) { return std::string(i.param.caso); });

} // namespace
