// The rules of an order's items and payment forms without a window: the price situation against
// quota, origination table and negotiated prices; the totals grouped by tax rates; the checks of a
// payment-form row; the installment and cash status.

#include "purchase_orders/RegrasItens.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace trelm::purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(RegrasItens, QuotaGradingSoftAndHardWithReleases)
{
    const CotaPrecos cota{100.0, 110.0};
    const LiberacaoCotaPreco liberaVista{"VI", 105.0};
    const LiberacaoCotaPreco liberaPrazo{"PR", 115.0};
    struct Caso {
        const char* forma;
        double preco;
        bool temCota;
        std::optional<LiberacaoCotaPreco> liberacao;
        bool rigido;
        const char* situacao;
        const char* recusa;
    } casos[] = {
        // Soft: within the quota, at the limits, within a release, above everything, no quota.
        {"VI", 99.0, true, {}, false, "O", ""},
        {"VI", 100.0, true, {}, false, "O", ""},
        {"VI", 100.01, true, {}, false, "A", ""},
        {"VI", 105.0, true, liberaVista, false, "L", ""},
        {"VI", 105.01, true, liberaVista, false, "A", ""},
        {"PR", 110.0, true, {}, false, "O", ""},
        {"PR", 115.0, true, liberaPrazo, false, "L", ""},
        {"PR", 115.0, true, liberaVista, false, "A", ""},
        {"VI", 50.0, false, {}, false, "A", ""},
        {"PR", 50.0, false, {}, false, "A", ""},
        // Hard: the same limits refuse with the allowed price.
        {"VI", 100.0, true, {}, true, "O", ""},
        {"VI", 104.0, true, liberaVista, true, "L", ""},
        {"VI", 1200.5, true, {}, true, "", "Valor ultrapassa a Cota! O Valor à Vista permitido é 100,00"},
        {"PR", 120.0, true, liberaPrazo, true, "", "Valor ultrapassa a Cota! O Valor à Prazo permitido é 115,00"},
        {"VI", 10.0, false, {}, true, "", "Não existe Cota para esta data! "},
    };
    for (const Caso& c : casos) {
        const GraduacaoCota g = GraduaPrecoCota(c.forma, c.preco, c.temCota ? std::optional(cota) : std::nullopt,
                                                c.liberacao, c.rigido);
        EXPECT_EQ(g.situacao, QString::fromLatin1(c.situacao)) << c.forma << " " << c.preco;
        EXPECT_EQ(g.recusa, u(c.recusa)) << c.forma << " " << c.preco;
    }
    // A big allowed price keeps its thousands.
    EXPECT_EQ(GraduaPrecoCota("VI", 2000, CotaPrecos{1234.5, 0}, {}, true).recusa,
              u("Valor ultrapassa a Cota! O Valor à Vista permitido é 1.234,50"));
}

TEST(RegrasItens, TableGradingAndCaptions)
{
    EXPECT_EQ(GraduaPrecoTabela(300, 10, 300), "PO");
    EXPECT_EQ(GraduaPrecoTabela(300, 10, 300.01), "DM");
    EXPECT_EQ(GraduaPrecoTabela(300, 10, 310), "DM");
    EXPECT_EQ(GraduaPrecoTabela(300, 10, 310.01), "AM");
    EXPECT_EQ(DescricaoSituacaoPreco(""), "Ok");
    EXPECT_EQ(DescricaoSituacaoPreco("L"), "Liberado");
    EXPECT_EQ(DescricaoSituacaoPreco("A"), u("Ag. Liberação"));
    EXPECT_EQ(DescricaoSituacaoPreco("DM"), u("Preço Dentro da Margem"));
}

TEST(RegrasItens, TotalsRoundIcmsPerGroupAndFallBackToTheStoredPauta)
{
    // Two species with different ICMS discounts: each group's ICMS is rounded on its own.
    ItemTotais a{10, 18.5, 300.0, 1000.005, {}, 12.0, 1.5, 0};
    ItemTotais b{5, 17.0, 310.0, 1000.005, {}, 12.0, 1.5, 41.67};
    // A species without a tax-list row in the property's state: its stored pauta, and no ICMS
    // although the state has a rate.
    ItemTotais c{3, 16.0, 290.0, {}, 800.0, 12.0, 1.5, {}};
    const TotaisOrdem t = CalculaTotaisItens({a, b, c});
    EXPECT_DOUBLE_EQ(t.cabecas, 18);
    EXPECT_DOUBLE_EQ(t.valorCompra, 10 * 18.5 * 300 + 5 * 17.0 * 310 + 3 * 16.0 * 290);
    EXPECT_DOUBLE_EQ(t.totalPauta, 10000.05 + 5000.025 + 2400);
    // 10000.05 × 12 % = 1200.006 → 1200.01; 5000.025 × 12 % × 41.67 % = 250.0212... → 250.02; none for c.
    EXPECT_NEAR(t.icms, 1200.01 + 250.02, 1e-9);
    // Funrural: one group per ICMS key: 150.00075 → 150.00, 75.000375 → 75.00, 36.00.
    EXPECT_NEAR(t.funrural, 150.00 + 75.00 + 36.00, 1e-9);
    EXPECT_DOUBLE_EQ(CalculaTotaisItens({}).icms, 0);
}

TEST(RegrasItens, PaymentRowChecks)
{
    const QString excede = u("Soma do Percentual não deve ultrapassar 100%");
    struct Caso {
        bool novo;
        QVariant percentual;
        double soma, guardado;
        QString mensagem;
    } casos[] = {
        {true, 40.0, 60.0, 0, ""},          // 60 + 40
        {true, 0.01, 100.0, 0, excede},     // a third row
        {false, 30.0, 100.0, 40.0, ""},     // 40 → 30
        {false, 50.0, 100.0, 40.0, excede}, // 40 → 50
        {true, 100.01, 0, 0, excede},
        {true, 0.0, 0, 0, u("Atenção, Percentual é um campo necessário")},
        {true, QVariant(), 0, 0, u("Atenção, Percentual é um campo necessário")},
        {true, 33.3, 66.7, 0, ""},          // exactly 100 in decimals
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VerificaPercentualForma(c.novo, c.percentual, c.soma, c.guardado), c.mensagem)
            << c.percentual.toString().toStdString();

    EXPECT_EQ(VerificaDiasMinimos(3, 20, 5, 15),
              u("A forma de pagamento nao será gravada!\rPara a conta contabil 3 a data informada deverá ser maior que 20 "
                "dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!"));
    EXPECT_EQ(VerificaDiasMinimos(3, 15, 30, 15), QString()); // the commitment's minimum decides
    EXPECT_EQ(VerificaDiasMinimos(3, QVariant(), 30, 15),
              u("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 30 dias! Por favor, "
                "verifique a configuração nos Parametros Financeiros, Guia Vencimentos! "));
    EXPECT_EQ(VerificaDiasMinimos(3, QVariant(), QVariant(), 0), QString());

    EXPECT_EQ(VerificaPrazoNegociado(2, 1, 30, 28),
              u("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui 28 dias de prazo e o Prazo "
                "Mínimo negociado é de 30 dias"));
    EXPECT_EQ(VerificaPrazoNegociado(2, 1, 30, 30), QString());
    EXPECT_EQ(VerificaPrazoNegociado(1, 1, 30, 28), QString());
    EXPECT_EQ(VerificaPrazoNegociado(2, 0, 30, 28), QString());

    EXPECT_TRUE(MantemVencimento(QDate(2026, 1, 5), 30, 30));
    EXPECT_FALSE(MantemVencimento(QDate(2026, 1, 5), 30, 60));
    EXPECT_FALSE(MantemVencimento(QVariant(), 30, 30));
}

TEST(RegrasItens, InstallmentAgainstTheDaysCash)
{
    const double parcela = ValorParcela(40, 100000.00);
    EXPECT_DOUBLE_EQ(parcela, 40000.00);
    EXPECT_EQ(StatusCaixa(parcela, 40000.00), "OK");
    EXPECT_EQ(StatusCaixa(parcela, 39999.99), "Excedido");
    EXPECT_EQ(StatusCaixa(parcela, 0), "Excedido");
    EXPECT_EQ(StatusCaixa(ValorParcela(33.3, 1000.1), 333.0333), "OK");
    // 1.1 % of 100 000,00 is 1 100,00 to the cent, not its binary neighbour, and exactly covered.
    EXPECT_EQ(ValorParcela(1.1, 100000.00), 1100.00);
    EXPECT_EQ(StatusCaixa(ValorParcela(1.1, 100000.00), 1100.00), "OK");
    EXPECT_EQ(StatusCaixa(ValorParcela(1.1, 100000.00), 1099.99), "Excedido");
    EXPECT_TRUE(CongelaNegociacao(1, "FE"));
    EXPECT_FALSE(CongelaNegociacao(1, "PE"));
    EXPECT_FALSE(CongelaNegociacao(0, "FE"));
}

} // namespace
