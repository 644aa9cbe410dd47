// The price check of an item of the order for returned goods, as a table of prices and unit
// values, and the money rounding it compares with.

#include "returns/ItensPedidoDevolucao.h"

#include <gtest/gtest.h>

namespace trelm::returns {
namespace {

// Pins the rounding first and then the price refusal built on it. Both tests walk a table of cases
// and print the failing row's value or name, so a new rule needs only a new row.
TEST(PrecoItemTest, RoundsToTwoDecimalsTiesToEven)
{
    struct Caso {
        double valor, esperado;
    };
    // 0.125 and 0.375 are exact in binary, so they are real ties: 12.5 cents goes down to the even
    // 12, 37.5 cents up to the even 38.
    for (const Caso& c : {Caso{9.986, 9.99}, Caso{9.984, 9.98}, Caso{0.125, 0.12}, Caso{0.375, 0.38}, Caso{2.5, 2.5}, Caso{-1.005, -1.0}})
        EXPECT_DOUBLE_EQ(Arredonda2(c.valor), c.esperado) << c.valor;
}

TEST(PrecoItemTest, UnitValueAgainstTheTablePrices)
{
    PrecosTabela semBase;
    semBase.PRECO_MINIMO = 9.986;
    PrecosTabela base;
    base.TABELA_PRECO_BASE = 651;
    base.SEQUENCIAL_PRODUTO_BASE = 651;
    base.NUMERO_TABELA_BASE = 650;
    base.PRECO_BASE = 31.25;
    PrecosTabela liberado = base;
    liberado.PRECO_LIBERADO = 30.00;
    PrecosTabela promocao = base;
    promocao.PRECO_PROMOCAO = 28.90;
    // The base table stays set while its product is null, so the refusal comes even at 99.00, far
    // above the base price of 31.25.
    PrecosTabela foraDaBase = base;
    foraDaBase.SEQUENCIAL_PRODUTO_BASE = QVariant();
    const QString menor = QStringLiteral("Valor unitário não pode ser menor que %1 !");
    struct Caso {
        const char* nome;
        PrecosTabela precos;
        double unitario;
        QString recusa;
    };
    // An empty recusa means the value is accepted. The third row needs both sides rounded: were
    // only the minimum turned into 9.99, a typed 9.986 would be refused.
    const Caso casos[] = {
        {"minimum 9.986 (9.99) refuses 9.98", semBase, 9.98, menor.arg(QStringLiteral("9,99"))},
        {"minimum 9.986 accepts 9.99", semBase, 9.99, {}},
        {"9.986 typed rounds up to the minimum", semBase, 9.986, {}},
        {"at the base price", base, 31.25, {}},
        {"below the base price without release nor promotion", base, 31.24, menor.arg(QStringLiteral("31,25"))},
        {"released price allows down to it", liberado, 30.00, {}},
        {"below the released price", liberado, 29.99, menor.arg(QStringLiteral("30,00"))},
        {"promotion allows down to it", promocao, 28.90, {}},
        {"below the promotion", promocao, 28.89, menor.arg(QStringLiteral("28,90"))},
        {"product missing in the base table", foraDaBase, 99.0,
         QStringLiteral("O Produto 10651 não está informado na Tabela Base 650 .Verifique!")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaPreco(c.precos, c.unitario, QStringLiteral("10651")), c.recusa) << c.nome;
}

} // namespace
} // namespace trelm::returns
