// The totals panel of the settlement detail on settlements of order 2002 (company 2, the
// automatic road, a natural-person rancher at a drawn Funrural rate, FUNDEPEC 0.2 %): what it
// shows is what is stored, and its lines add up to the stored net value.

#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "platform/clock/Clock.h"
#include "platform/format/Format.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

double numero(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

struct Caso {
    const char* nome;
    double despesa;        // typed in "Parâmetros para o Acerto" (0: the dialog is not used)
    double adiantamento;   // an advance of the order chosen there, or (not deducting) the header's
    bool deduz;            // the order's advance deducts on the settlement
    bool outroEstado;      // the property in another state, its producer invoices with ICMS
};

class PainelTotaisAcertoTest : public test::ItemDetalheTest, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        test::ItemDetalheTest::SetUp();
        db().adminExec("update trelm_pec.parametros set utiliza_aliquota_desconto = 0, descontar_fundepec = 1,"
                       " aliquota_fundepec = 0.2, imprime_despesas_acessorias = 1 where codigo_empresa = 2");
    }
    // The panel's value of each line as shown, and whether it shows.
    static std::map<std::string, QString> painel(TF_ItemFaturamentoDetalhe& d)
    {
        std::map<std::string, QString> r;
        for (QLabel* l : d.ValoresTotais)
            if (l->isVisibleTo(&d))
                r[l->property("campo").toString().toStdString()] = l->text();
        return r;
    }
};

TEST_P(PainelTotaisAcertoTest, ShowsTheStoredFiguresAndItsLinesReachTheStoredNetValue)
{
    const Caso c = GetParam();
    // In state, or in another state with 1,234.56 of ICMS of origin.
    propriedadeEIcms2002(c.outroEstado ? "79300-000" : "74003-010", c.outroEstado ? 1234.56 : 0);
    if (c.adiantamento > 0 && c.despesa > 0) {
        db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem, valor,"
                       " data_emissao, data_vencimento, data_baixa, numero_titulo) values (9941, 2, 1001, 'A', " +
                       std::to_string(c.adiantamento) + ", date '2026-11-01', date '2026-11-01', date '2026-11-02', 'OC9941')");
        db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                       " codigo_empenho, codigo_banco, sequencial_titulo_pagar, deduz_acerto_final) values (9941, 2002, 'COMPRA', " +
                       std::to_string(c.adiantamento) + ", 41020005, 1, 9941, " + (c.deduz ? "1" : "0") + ")");
    }
    // The header draws its number when shown: 376 gives a rate of 2.2876 %.
    platform::ScopedSource sorteio(&platform::random::setSource, platform::random::Source([](int) { return 376; }));
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    ASSERT_EQ(h.ValorRandomico, 376);
    if (c.despesa == 0 && c.adiantamento > 0)
        h.adiantamento_compra = c.adiantamento; // taken in the header's "&Parâmetros" before the batch
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));

    std::map<std::string, QString> mostrado;
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        if (c.despesa > 0) {
            test::ScriptedDialogs dialogos;
            dialogos.modal(
                [&](QDialog& j) {
                    auto& p = static_cast<TF_FaturamentoDetalheDesconto&>(j);
                    if (c.adiantamento > 0) {
                        ASSERT_TRUE(p.Q_Adiantamento->locate("CHAVE", 9941));
                        p.DBGridDisponiveis->view()->clearSelection();
                        p.DBGridDisponiveis->view()->selectRow(p.Q_Adiantamento->recNo());
                        p.B_Adiciona->click();
                    }
                    p.E_Despesa->setFocus();
                    QTest::keyClick(p.E_Despesa, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(p.E_Despesa, format::formatFloat(QStringLiteral("0.00"), c.despesa).replace('.', ','));
                    if (c.adiantamento == 0)
                        dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
                    p.B_Ok->click();
                },
                "F_FaturamentoDetalheDesconto");
            d.SpeedButton3->click();
            EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        }
        mostrado = painel(d);
        const QLabel* rotulo = d.findChild<QLabel*>("L_VALOR_ADIANTAMENTO");
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->text(), c.adiantamento > 0 && !c.deduz ? "Adiantamento (não deduzido)" : "Adiantamento (-)");
    });

    auto gravado = [&](const char* coluna) {
        return std::stod(valor(std::string("select coalesce(") + coluna + ", 0) from trelm_pec.acerto where id_acerto = " + id));
    };
    auto v = [&](const char* campo) { return mostrado.count(campo) ? numero(mostrado[campo]) : 0.0; };
    // The rate as stored, with its four decimals, and the Funrural worked out on it.
    EXPECT_EQ(mostrado["ALIQUOTA_FUNRURAL"], "2,2876");
    EXPECT_DOUBLE_EQ(gravado("aliquota_funrural"), 2.2876);
    EXPECT_DOUBLE_EQ(v("VALOR_FUNRURAL"), gravado("valor_funrural"));
    EXPECT_DOUBLE_EQ(v("VALOR_DESPESAS"), c.despesa);
    EXPECT_DOUBLE_EQ(v("VALOR_FUNDEPEC"), gravado("valor_fundepec"));
    EXPECT_GT(v("VALOR_FUNDEPEC"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR_ADIANTAMENTO"), c.adiantamento);
    EXPECT_EQ(mostrado.count("OUTROS_AJUSTES"), 0u) << "nothing left unexplained: " << mostrado["OUTROS_AJUSTES"].toStdString();
    // Column by column the lines add up to the stored net value, to the cent.
    const double custo = v("total_preco_oc") + v("ICMS_ORIGEM") + v("ICMS_ORIGEM_FRETE") + v("VALOR_BONUS_QUALIDADE") +
                         v("VALOR_BONUS_FIDELIDADE") + v("VALOR_INCENTIVO");
    EXPECT_NEAR(v("CUSTO_TOTAL"), custo, 0.001);
    const double liquido =
        custo - v("VALOR_FUNRURAL") - v("VALOR_FUNDEINFRA") - v("VALOR_FUNDESA") - v("VALOR_FUNDEPEC") - v("VALOR_DESPESAS");
    EXPECT_NEAR(v("CUSTO_LIQUIDO"), liquido, 0.001);
    EXPECT_NEAR(v("VALOR_LIQUIDO_TELA"), liquido - (c.deduz ? c.adiantamento : 0), 0.001);
    EXPECT_NEAR(v("VALOR_LIQUIDO_TELA"), gravado("valor_liquido"), 0.001);
    if (c.outroEstado)
        EXPECT_DOUBLE_EQ(v("ICMS_ORIGEM"), 1234.56);
    // The Funrural on what the invoice carries: the batch less the expense, plus the ICMS of origin spread over it.
    EXPECT_NEAR(gravado("valor_funrural"),
                Redonda(2, (v("total_preco_oc") - c.despesa + (c.outroEstado ? 1234.56 + gravado("icms_origem_frete") : 0)) * 2.2876 / 100),
                0.0101);
}

INSTANTIATE_TEST_SUITE_P(Acertos, PainelTotaisAcertoTest,
                         ::testing::Values(Caso{"Despesa", 100.50, 0, false, false}, Caso{"AdiantamentoDeduzido", 100.50, 1000, true, false},
                                           Caso{"AdiantamentoNaoDeduzido", 0, 500, false, false},
                                           Caso{"OutroEstadoComIcms", 0, 0, false, true}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace
