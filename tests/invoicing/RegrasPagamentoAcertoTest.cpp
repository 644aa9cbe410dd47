// The payment lines' and occurrences' rules of the settlement detail, without a database.

#include "invoicing/RegrasPagamentoAcerto.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

TEST(RegrasPagamentoAcerto, TetoDasPorcentagens)
{
    const struct {
        double soma, linha;
        bool alterando;
        double anterior;
        bool excede;
    } casos[] = {
        {60, 40, false, 0, false},    // 60 % and 40 % reach 100 %
        {100, 0.01, false, 0, true},  // a third line of 0.01 % is refused
        {100, 61, true, 60, true},    // 60 % changed to 61 %
        {100, 59, true, 60, false},   // 60 % changed to 59 %
        {33.33, 66.67, false, 0, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PorcentagemExcedida(c.soma, c.linha, c.alterando, c.anterior), c.excede) << c.soma << " " << c.linha;
}

TEST(RegrasPagamentoAcerto, PorcentagemEValorContraABase)
{
    EdicaoPagamento e;
    // A typed value gives its percentage of the base.
    LinhaPagamento l;
    l.valor = 333.33;
    auto r = CalculaLinhaPagamento(l, e, 1000.00, 0);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->porcentagem, 33.33);
    EXPECT_DOUBLE_EQ(r->valor, 333.33);
    // The lines cannot pass the base: 666.67 stored, 333.34 more is one cent over.
    l.valor = 333.34;
    EXPECT_FALSE(CalculaLinhaPagamento(l, e, 1000.00, 666.67));
    l.valor = 333.33;
    EXPECT_TRUE(CalculaLinhaPagamento(l, e, 1000.00, 666.67));
    // Changing a stored line: its own earlier value leaves the total first.
    e.valorAnterior = 500;
    l.valor = 600;
    EXPECT_TRUE(CalculaLinhaPagamento(l, e, 1000.00, 900));
    EXPECT_FALSE(CalculaLinhaPagamento(l, e, 1000.00, 901));
    // A typed percentage takes its share of the base and of the occurrences, and of the advances.
    EdicaoPagamento digitada;
    digitada.porcentagemDigitada = true;
    digitada.valorOcorrenciaAcerto = 200;
    digitada.adiantamentoAcerto = 300;
    LinhaPagamento p;
    p.porcentagem = 40;
    r = CalculaLinhaPagamento(p, digitada, 1000.00, 0);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->valor, 480.00);
    EXPECT_DOUBLE_EQ(r->valorOcorrencia, 80);
    EXPECT_DOUBLE_EQ(r->valorAdiantamento, 120);
    // A zero base gives no percentage instead of a division by zero.
    l = {};
    l.valor = 10;
    r = CalculaLinhaPagamento(l, EdicaoPagamento{}, 0, -100);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->porcentagem, 0);
}

TEST(RegrasPagamentoAcerto, SaldoDasOcorrencias)
{
    const struct {
        double creditos, debitos;
        const char* tipo;
        double valor, nota;
        bool excede;
    } casos[] = {
        {0, 0, "D", 1500, 1000, true},     // a debit of 1,500.00 on an invoice of 1,000.00
        {600, 0, "D", 1500, 1000, false},  // after a credit of 600.00
        {0, 0, "C", 5000, 1000, false},    // a credit is never refused
        {0, 300, "C", 100, 100, true},     // ... unless the others already owe more than the invoice
        {0, 0, "M", 5000, 0, false},       // a demonstrative adds like a credit
        {0, 0, "D", 1000, 1000, false},    // exactly the invoice's value
    };
    for (const auto& c : casos)
        EXPECT_EQ(OcorrenciasExcedemNota(c.creditos, c.debitos, c.tipo, c.valor, c.nota), c.excede) << c.tipo << " " << c.valor;
}

TEST(RegrasPagamentoAcerto, VencimentoEEmpenhoPropostos)
{
    const QDate abate(2026, 12, 1), acerto(2026, 12, 10);
    EXPECT_EQ(VencimentoForma("A", abate, acerto, 15), QDate(2026, 12, 16));
    EXPECT_EQ(VencimentoForma("D", abate, acerto, 15), QDate(2026, 12, 25));
    EXPECT_EQ(VencimentoForma("", abate, acerto, 0), acerto);
    EXPECT_EQ(EmpenhoPadrao(false, 10, 7, 11, 10), 10);  // ten days: cash
    EXPECT_EQ(EmpenhoPadrao(false, 11, 7, 11, 10), 11);  // eleven: term
    EXPECT_EQ(EmpenhoPadrao(false, std::nullopt, 7, 11, 10), 10);
    EXPECT_EQ(EmpenhoPadrao(true, 30, 7, 11, 10), 7);    // a transfer purchase: always the transfer account
}
