// The ICMS group row of a product line: the choice for a Simples Nacional client with the row's
// exception, for a final consumer, or plain; the presumed-credit checks in their order.
#include "sales_invoices/GrupoIcmsItemNota.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using sales_invoices::ColunasGrupoIcms;

// Gives the plain, Simples and consumer columns different values, so a choice that mixes two
// groups fails on the number. The consumer reduction is the one gap, left null to exercise its
// fallback to the plain 10. Only the exception flag varies between calls.
ColunasGrupoIcms linha(int excecao)
{
    ColunasGrupoIcms l;
    l.codigoSituacao = QStringLiteral("000");
    l.cstSimples = QStringLiteral("020");
    l.cstConsumidor = QStringLiteral("040");
    l.aliquota = 12;
    l.aliquotaSimples = 7;
    l.aliquotaConsumidor = 17;
    l.reducao = 10;
    l.reducaoSimples = 20;
    l.reducaoConsumidor = QVariant(); // falls back to the row's
    l.diferido = 30;
    l.diferidoSimples = 40;
    l.diferidoConsumidor = 50;
    l.excecaoSimples = excecao;
    return l;
}

TEST(GrupoIcmsItemNota, EscolhaPeloCliente)
{
    // The cases fix the precedence. The Simples columns need both a Simples client and the row's
    // exception, and then win even over a final consumer. Otherwise a final consumer takes the
    // consumer columns, and the rest take the plain ones. The exception alone changes nothing: the
    // last case has it set and still gets 000, 12, 10 and 30.
    struct Caso {
        const char* nome;
        int excecao;
        bool simples, consumidor;
        const char* cst;
        double aliquota, reducao, diferido;
    } casos[] = {
        {"Simples com excecao", 1, true, false, "020", 7, 20, 40},
        {"Simples com excecao e consumidor final", 1, true, true, "020", 7, 20, 40},
        {"Simples sem excecao, consumidor final", 0, true, true, "040", 17, 10, 50},
        {"Simples sem excecao", 0, true, false, "000", 12, 10, 30},
        {"consumidor final", 0, false, true, "040", 17, 10, 50},
        {"comum", 1, false, false, "000", 12, 10, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto e = sales_invoices::EscolheGrupoIcms(linha(c.excecao), c.simples, c.consumidor);
        EXPECT_EQ(e.codigoSituacao, QString::fromLatin1(c.cst));
        EXPECT_DOUBLE_EQ(e.aliquota, c.aliquota);
        EXPECT_DOUBLE_EQ(e.reducao, c.reducao);
        EXPECT_DOUBLE_EQ(e.icmsDiferido, c.diferido);
    }
    // Without rates the choice is 0.
    const auto vazio = sales_invoices::EscolheGrupoIcms(ColunasGrupoIcms{}, false, true);
    EXPECT_DOUBLE_EQ(vazio.aliquota, 0);
    EXPECT_DOUBLE_EQ(vazio.reducao, 0);
}

TEST(GrupoIcmsItemNota, CreditoPresumidoNaOrdem)
{
    sales_invoices::BeneficioCreditoPresumido b{QStringLiteral("CP"), QStringLiteral("MT"), QString(), QString(), QString(), QString()};
    const char* const faltas[] = {"Código Ajuste Doc. Fiscal", "Código Ajuste Apuração ICMS", "Histórico da Apuração", "Observação da Apuração"};
    // Pointers into b in the same order as the labels in faltas; the two arrays must stay in step,
    // because index i picks both the expected label and the field to fill.
    QString* campos[] = {&b.codigoAjuste, &b.codigoAjusteApuracao, &b.idHistorico, &b.observacao};
    // Each pass expects a complaint about the first field still empty, then fills that field so
    // the next pass moves on. The filler has spaces around it and still counts as filled. After
    // four passes nothing is missing.
    for (int i = 0; i < 4; ++i) {
        const auto m = sales_invoices::FaltaNoCreditoPresumido(b);
        ASSERT_TRUE(m) << i;
        EXPECT_TRUE(m->startsWith(QString::fromUtf8("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de MT")));
        EXPECT_TRUE(m->contains(QString::fromUtf8(faltas[i]))) << m->toStdString();
        EXPECT_TRUE(m->endsWith(QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!")));
        *campos[i] = QStringLiteral("  X ");
    }
    EXPECT_FALSE(sales_invoices::FaltaNoCreditoPresumido(b));
    // With a benefit other than CP the same empty adjustment code is no longer reported.
    b.beneficio = QStringLiteral("ID");
    b.codigoAjuste.clear();
    EXPECT_FALSE(sales_invoices::FaltaNoCreditoPresumido(b));
    EXPECT_EQ(sales_invoices::MensagemSemLinhaGrupoIcms(QStringLiteral("G1"), QStringLiteral("3"), QStringLiteral("1")),
              QString::fromUtf8("Verifique o Grupo de ICMS: G1. Não localizado Item para o Destino: 3 e Categoria: 1"));
}

} // namespace
} // namespace trelm::test
