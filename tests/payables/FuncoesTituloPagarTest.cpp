// The database functions that give the values of a payable, over open, partly paid, written-off,
// foreign-currency, late and discounted payables, called the way the windows' queries call them.
#include "tests/payables/PayablesFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace trelm::test {
namespace {

struct Caso {
    const char* expressao; // Oracle text of the value
    std::optional<double> esperado;
};

class FuncoesTituloPagarTest : public PayablesTest {};

TEST_F(FuncoesTituloPagarTest, ValoresDeUmTitulo)
{
    const Caso casos[] = {
        // Updated value on a date.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1001, TO_DATE('10/03/2026','DD/MM/YYYY'))", 1000},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1003, TO_DATE('10/03/2026','DD/MM/YYYY'))", 0},
        // Due on Saturday 07/03: not late on Monday 09/03 (fixed interest and slip fee only)...
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1005, TO_DATE('09/03/2026','DD/MM/YYYY'))", 1007.5},
        // ... five days late on Thursday 12/03: fine 20 + 5 x 1 of daily interest.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1005, TO_DATE('12/03/2026','DD/MM/YYYY'))", 1032.5},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1006, TO_DATE('10/03/2026','DD/MM/YYYY'))", 900},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1006, TO_DATE('11/03/2026','DD/MM/YYYY'))", 1000},
        // Abatement 100 and a daily discount of 2 for the ten days before the due date.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1007, TO_DATE('10/03/2026','DD/MM/YYYY'))", 880},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(9999, TO_DATE('10/03/2026','DD/MM/YYYY'))", std::nullopt},
        // Settled up to a date, in the payable's currency or another.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1001, TO_DATE('10/03/2026','DD/MM/YYYY'), 1)", 0},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1002, TO_DATE('10/03/2026','DD/MM/YYYY'), 1)", 400},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1002, TO_DATE('20/03/2026','DD/MM/YYYY'), 1)", 500},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1003, TO_DATE('10/03/2026','DD/MM/YYYY'), 1)", 500},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1003, TO_DATE('01/03/2026','DD/MM/YYYY'), 1)", 0},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1004, TO_DATE('10/03/2026','DD/MM/YYYY'), 2)", 30},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1004, TO_DATE('10/03/2026','DD/MM/YYYY'), 1)", 150},
        // Still open.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1001, TO_DATE('10/03/2026','DD/MM/YYYY'))", 1000},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1002, TO_DATE('10/03/2026','DD/MM/YYYY'))", 600},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1002, TO_DATE('20/03/2026','DD/MM/YYYY'))", 500},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1003, TO_DATE('10/03/2026','DD/MM/YYYY'))", 0},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1003, TO_DATE('01/03/2026','DD/MM/YYYY'))", 500},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1004, TO_DATE('10/03/2026','DD/MM/YYYY'))", 70},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1002)", 500},
        // Paid money.
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(1001)", 0},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(1002)", 510},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(1003)", 500},
        {"TRELM_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(1004)", 150},
        {"NVL(TRELM_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(1001), 0)", 0},
        // Rates.
        {"TRELM_FIN.VALOR_INDICE(2, TO_DATE('15/03/2026','DD/MM/YYYY'))", 5},
        {"TRELM_FIN.VALOR_INDICE(2, TO_DATE('02/04/2026','DD/MM/YYYY'))", 5.5},
        {"TRELM_FIN.VALOR_INDICE(2, TO_DATE('01/02/2026','DD/MM/YYYY'))", std::nullopt},
        {"TRELM_FIN.VALOR_INDICE(1, TO_DATE('01/02/2026','DD/MM/YYYY'))", 1},
        // Net to pay today: what is left of the updated value.
        {"TRELM_FIN.VALOR_LIQUIDO_PAGAR(1001)", 1000},
        {"TRELM_FIN.VALOR_LIQUIDO_PAGAR(1002)", 500},
        {"TRELM_FIN.VALOR_LIQUIDO_PAGAR(1003)", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expressao);
        const db::Result r = executa(QStringLiteral("SELECT %1 VALOR FROM DUAL").arg(QString::fromUtf8(c.expressao)));
        ASSERT_EQ(r.rowCount(), 1);
        if (!c.esperado) {
            EXPECT_TRUE(r.isNull(0, 0));
            continue;
        }
        ASSERT_FALSE(r.isNull(0, 0));
        EXPECT_NEAR(r.value(0, 0).toDouble(), *c.esperado, 1e-9);
    }
}

TEST_F(FuncoesTituloPagarTest, TextosDoRecibo)
{
    const QString data = QStringLiteral("TO_DATE('05/03/2026','DD/MM/YYYY')");
    EXPECT_EQ(valor(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.concatena_numero_titulo(10, %1) FROM DUAL").arg(data)), "100/03");
    EXPECT_EQ(valor(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.concatena_data_emissao(10, %1) FROM DUAL").arg(data)), "01/02/2026");
    EXPECT_EQ(valor(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.concatena_data_vencimento(10, %1) FROM DUAL").arg(data)), "01/02/2026");
    EXPECT_EQ(valor(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(10, %1) FROM DUAL").arg(data)),
              "PAGO EM DINHEIRO");
    // Another day: nothing written off.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.concatena_numero_titulo(10, SYSDATE) FROM DUAL")), "<null>");
    EXPECT_EQ(valor(QStringLiteral("SELECT SUBSTR(TRELM_FIN.DESCRICAO_TITULO(1001), 1, 40) FROM DUAL")),
              "TIT 100/01 - JOAO PECUARISTA DA SILVA - ");
}

} // namespace
} // namespace trelm::test
