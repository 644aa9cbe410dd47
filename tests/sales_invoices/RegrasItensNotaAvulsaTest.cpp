// The rules of a manual note's child lists without a window: the header totals from the lines,
// the receivables against the total, the tax lines' texts, amount and manual types, the CFOP
// against the destination, a third party's key and a container row.
#include "sales_invoices/RegrasItensNotaAvulsa.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using sales_invoices::CabecalhoTotalNota;
using sales_invoices::ItemTotalNota;

// The total stays 0 unless a case types one. The first two cases leave it at 0 and still expect
// products, so the line amount there comes from weight or quantity times the unit price.
ItemTotalNota item(const char* unidade, double quantidade, double peso, double unitario, double total = 0)
{
    ItemTotalNota i;
    i.unidade = QString::fromLatin1(unidade);
    i.quantidade = quantidade;
    i.peso = peso;
    i.valorUnitario = unitario;
    i.valorTotal = total;
    return i;
}

TEST(CalculaValores, TotaisDaNotaPelosItens)
{
    // The last three numbers are the expected products, note total and discount, in that order. A
    // case's name is printed when one of them differs.
    struct Caso {
        const char* nome;
        CabecalhoTotalNota nota;
        std::vector<ItemTotalNota> itens;
        double produtos, total, desconto;
    };
    // The pair sits on both sides of the withholding limit. 1% of 1000 is 10.00 and is not taken
    // off; 1% of 1001 is 10.01, which leaves 990.99.
    ItemTotalNota irrf10 = item("UN", 1, 0, 1000, 1000);
    irrf10.irrf = 1;
    ItemTotalNota irrf1001 = item("UN", 1, 0, 1001, 1001);
    irrf1001.irrf = 1;
    // 100 less 150 would be -50. The total stops at zero, while the discount is still reported as
    // the full 150.
    ItemTotalNota descontoMaior = item("UN", 1, 0, 100, 100);
    descontoMaior.descontoValor = 150;
    // 5% of 1000 is 50. It leaves the total at 950 when the header has incideIss set and at 1000
    // when it has not.
    ItemTotalNota iss = item("UN", 1, 0, 1000, 1000);
    iss.iss = 5;
    ItemTotalNota ipi = item("UN", 2, 0, 50, 100);
    ipi.ipi = 10;
    ItemTotalNota st = item("UN", 1, 0, 100, 100);
    st.valorIcmsSt = 30;
    // The product amount is 1 x 10 = 10 but the discount base is 10 x 10 = 100, so the discount of
    // 10 uses up the whole total.
    ItemTotalNota percentual = item("UN", 1, 10, 10, 10);
    percentual.descontoPercentual = 10; // taken on the weight: 10% of 100
    // Quantity times price would give 1 here. With totalDoItem set, the typed 123.45 is used
    // instead.
    CabecalhoTotalNota porTotal;
    porTotal.totalDoItem = true;
    CabecalhoTotalNota digitada;
    digitada.totalProdutos = 500;
    // The header's 7 comes back as the discount, yet the total stays 10 and not 3: a kept header
    // discount is not subtracted again.
    CabecalhoTotalNota comDesconto;
    comDesconto.descontoValor = 7;
    CabecalhoTotalNota comIss;
    comIss.incideIss = true;
    // 100 + 20 - 5 = 115, with the 5 also reported as the discount.
    CabecalhoTotalNota despesas;
    despesas.despesasAcessorias = 20;
    despesas.descontosNota = 5;
    const Caso casos[] = {
        {"KG pelo peso truncado, UN pela quantidade arredondada", {}, {item("KG", 2, 10, 5), item("UN", 2, 10, 5)}, 60, 60, 0},
        {"KG 1,005 truncado sobe, UN arredondado a par", {}, {item("KG", 0, 1.005, 1), item("UN", 1.005, 0, 1)}, 2.01, 2.01, 0},
        {"total digitado do item na nota complementar", porTotal, {item("UN", 1, 0, 1, 123.45)}, 123.45, 123.45, 0},
        {"IRRF de 10,00 não retido", {}, {irrf10}, 1000, 1000, 0},
        {"IRRF de 10,01 retido", {}, {irrf1001}, 1001, 990.99, 0},
        {"total negativo vira zero", {}, {descontoMaior}, 100, 0, 150},
        {"desconto zero mantém o do cabeçalho", comDesconto, {item("UN", 1, 0, 10, 10)}, 10, 10, 7},
        {"sem itens mantém os produtos digitados", digitada, {}, 500, 500, 0},
        {"ISS subtraído pela empresa", comIss, {iss}, 1000, 950, 0},
        {"ISS sem a marca da empresa", {}, {iss}, 1000, 1000, 0},
        {"IPI por percentual", {}, {ipi}, 100, 110, 0},
        {"ICMS-ST somado", {}, {st}, 100, 130, 0},
        {"despesas somadas e descontos da nota", despesas, {item("UN", 1, 0, 100, 100)}, 100, 115, 5},
        {"desconto percentual sobre o peso", {}, {percentual}, 10, 0, 10},
    };
    // The tolerance absorbs binary fractions such as 990.99; a difference of one cent still fails.
    for (const Caso& c : casos) {
        const auto t = sales_invoices::CalculaValores(c.nota, c.itens);
        EXPECT_NEAR(t.totalProdutos, c.produtos, 1e-9) << c.nome;
        EXPECT_NEAR(t.valorTotal, c.total, 1e-9) << c.nome;
        EXPECT_NEAR(t.descontoValor, c.desconto, 1e-9) << c.nome;
    }
    // Weight adds up for both units, 10 + 4 = 14. Volumes add the quantities, 2 + 3 = 5, even for
    // the KG line that is priced by weight.
    const auto pesos = sales_invoices::CalculaValores({}, {item("KG", 2, 10, 5), item("UN", 3, 4, 1)});
    EXPECT_DOUBLE_EQ(pesos.peso, 14);
    EXPECT_DOUBLE_EQ(pesos.volumes, 5);
}

TEST(CalculaValores, TitulosConferidosComDuasCasas)
{
    // 1000.004 rounds to 1000.00, so a difference below half a cent gives no warning.
    EXPECT_TRUE(sales_invoices::AvisoTotalTitulo(1000.00, 1000.004).isEmpty());
    EXPECT_EQ(sales_invoices::AvisoTotalTitulo(999.99, 1000.00),
              QString::fromUtf8("AVISO: O valor total das duplicatas ( 999,99 ) não confere com o total da nota ( 1.000,00 ) !"));
    // A receivables sum of zero is warned about like any other difference.
    EXPECT_FALSE(sales_invoices::AvisoTotalTitulo(0, 10).isEmpty());
}

TEST(TributacaoNota, TextosValorETiposManuais)
{
    EXPECT_EQ(sales_invoices::TextoTipoTributacao(5), QStringLiteral("Substituicao"));
    EXPECT_EQ(sales_invoices::TextoTipoTributacao(2), QStringLiteral("Isentas"));
    // Type 4 has no text although the manual type check below accepts it as a type, so an empty
    // text does not mark a type as unknown there.
    EXPECT_TRUE(sales_invoices::TextoTipoTributacao(4).isEmpty());
    EXPECT_TRUE(sales_invoices::TextoTipoTributacao(9).isEmpty());
    EXPECT_DOUBLE_EQ(sales_invoices::ImpostoDebitado(1000.00, 12), 120.00);
    EXPECT_DOUBLE_EQ(sales_invoices::ImpostoDebitado(0.125, 100), 0.12); // a half cent goes to the even neighbour
    // These types count as generated by the system and the next group does not. The type is
    // streamed so that a failure inside the loop names it.
    for (int tipo : {1, 2, 3, 4, 11})
        EXPECT_TRUE(sales_invoices::TipoImpostoSomenteGerado(tipo)) << tipo;
    for (int tipo : {5, 6, 12})
        EXPECT_FALSE(sales_invoices::TipoImpostoSomenteGerado(tipo)) << tipo;
}

TEST(TributacaoNota, NaturezaPeloDestino)
{
    // Inside the company's state the kind must be DE, in another state FE, and for EX it must be
    // EI. Each destination is tried with its matching kind and with one that is refused.
    struct Caso {
        const char *empresa, *nota, *tipo;
        bool aceita;
    } casos[] = {{"GO", "GO", "DE", true}, {"GO", "GO", "FE", false}, {"GO", "SP", "FE", true}, {"GO", "SP", "DE", false},
                 {"GO", "EX", "EI", true}, {"GO", "EX", "FE", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(sales_invoices::RecusaNaturezaPorEstado(QString::fromLatin1(c.empresa), QString::fromLatin1(c.nota),
                                                          QString::fromLatin1(c.tipo))
                      .isEmpty(),
                  c.aceita)
            << c.empresa << c.nota << c.tipo;
}

TEST(DocumentosNota, ChaveDeTerceiroEContainer)
{
    const QString chave44(44, QLatin1Char('3'));
    EXPECT_TRUE(sales_invoices::RecusaChaveTerceiro(chave44).isEmpty());
    // One digit short and one digit over give the same message, so the length must be exactly 44.
    EXPECT_EQ(sales_invoices::RecusaChaveTerceiro(QString(43, QLatin1Char('3'))), QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos"));
    EXPECT_EQ(sales_invoices::RecusaChaveTerceiro(QString(45, QLatin1Char('3'))), QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos"));
    // Blanks count as no key at all and get the request to type one, not the message about length.
    EXPECT_EQ(sales_invoices::RecusaChaveTerceiro(QStringLiteral("   ")),
              QString::fromUtf8("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados"));
    // The fields are checked in the order OS, container, type. Each call fills one more field, so
    // the next message shows; a single blank counts as empty.
    EXPECT_EQ(sales_invoices::RecusaContainer(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")),
              QString::fromUtf8("O Número OS deve ser informado!"));
    EXPECT_EQ(sales_invoices::RecusaContainer(QStringLiteral("OS1"), QString(), QString()), QString::fromUtf8("O Número Container deve ser informado!"));
    EXPECT_EQ(sales_invoices::RecusaContainer(QStringLiteral("OS1"), QStringLiteral("C1"), QString()),
              QString::fromUtf8("O Tipo Container deve ser informado!"));
    EXPECT_TRUE(sales_invoices::RecusaContainer(QStringLiteral("OS1"), QStringLiteral("C1"), QStringLiteral("40HC")).isEmpty());
}

} // namespace
} // namespace trelm::test
