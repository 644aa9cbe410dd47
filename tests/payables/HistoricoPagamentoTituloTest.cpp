// The payment history of a payable on a fixture with the five kinds of row: bank payments (one
// in dollars), an invoice payment abated by a return invoice, a payment waiting in the
// workflow, and a reversed payment with its reversal; the summary labels and the printout.
#include "tests/payables/TituloPagarFixture.h"

#include "payables/HistoricoPagamentoTitulo.h"
#include "platform/report/Page.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class HistoricoPagamentoTituloTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        db().adminExec(
            "insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 237, '1234');\n"
            "insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, numero_conta) "
            "values (1, 1, 237, '55001');\n"
            "insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
            "codigo_especie_movimento, documento, situacao, data) values "
            "(1, 1, 'CH', '000123', 'C', date '2026-03-01'), (2, 1, 'TED', '9', null, date '2026-03-20'),"
            "(3, 1, 'EST', '9E', null, date '2026-03-21');\n"
            "update trelm_fin.pagamento_titulo set id_movimento_bancario = 1, acrescimo = 10, usuario = 'ANA' "
            "where id_pagamento_titulo = 1;\n"
            "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido, codigo_indice, id_movimento_bancario) values (4, 1002, date '2026-03-19', 50, 50, 2, 2);\n"
            "insert into trelm_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido, documento, origem_lancamento) values (1, 1002, date '2026-03-05', 30, 30, 'FAT-1', 'LTR');\n"
            "insert into trelm_mat.nota_devolucao (id_nota_devolucao, numero_nota_saida) values (1, 777);\n"
            "insert into trelm_mat.nota_devolucao_abatimento (id_nota_devolucao_abatimento, id_nota_devolucao, "
            "id_pagamento_fatura) values (1, 1, 1);\n"
            "insert into trelm_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido, situacao) values (1, 1002, date '2026-03-06', 999, 999, 'P'), (2, 1002, date '2026-03-07', 5, 5, 'A');\n"
            "insert into trelm_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado, "
            "data, usuario, data_criacao) values (1, 2, 3, date '2026-03-21', 'BETO', date '2026-03-21');\n"
            "insert into trelm_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, "
            "sequencial_titulo_pagar, valor_bruto, valor_liquido, codigo_indice) values (1, 1, 1002, 20, 20, 1);\n");
    }

    std::unique_ptr<dataset::Query> abreHistorico(int chave, const QStringList& sql = payables::SqlHistoricoPagamento())
    {
        auto q = std::make_unique<dataset::Query>(&sessao());
        q->setSql(sql);
        q->setParam(QStringLiteral("HOJE"), QDateTime(QDate(2026, 3, 25), QTime()), db::FieldType::DateTime);
        q->setParam(QStringLiteral("SEQUENCIAL"), chave, db::FieldType::Float);
        q->open();
        return q;
    }
};

TEST_F(HistoricoPagamentoTituloTest, CincoTiposDeLinha)
{
    auto q = abreHistorico(1002);
    QStringList linhas;
    for (q->first(); !q->eof(); q->next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(q->fieldByName(QStringLiteral("ESTORNO")).asInteger())
                      .arg(q->fieldByName(QStringLiteral("SITUACAO")).asString(), q->fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                           q->fieldByName(QStringLiteral("CIFRA")).asString())
                      .arg(q->fieldByName(QStringLiteral("VALOR_LIQUIDO")).asFloat());
    const QStringList esperado = {
        "0|Aprovado|(CH) 000123|R$|410",        "0|Aprovado|(DEV-NF: 777)|R$|30", "0|Aguardando Aprovação||R$|999",
        "0|Aprovado|() |R$|100", "0|Aprovado|(TED) 9|US$|50",
        // The reversed payment with its movement, and the reversal with the movement it made.
        "0|Aprovado|(TED) 9|R$|20", "1|Aprovado|(EST) 9E|R$|20",
    };
    EXPECT_EQ(linhas, esperado);
    // The payment waiting in the workflow is not settled; a reversal counts as its rows stand.
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("VALOR_LIQUIDADO")).asFloat(), 410 + 30 + 100 + 50 + 20 + 20);
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("CONCILIADO")).asString(), QStringLiteral("*"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString(), QStringLiteral("1234"));
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("ACRESCIMOS")).asFloat(), 10);
    EXPECT_FALSE(payables::LinhaDeEstorno(*q, 0));
    EXPECT_TRUE(payables::LinhaDeEstorno(*q, q->recordCount() - 1));
    q->next();
    EXPECT_EQ(q->fieldByName(QStringLiteral("DESCRICAO_ORIGEM_LANCAMENTO")).asString(), QStringLiteral("Receber"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), 0);

    // The payment-method lines count only the payments outside the lines through the marker.
    auto fora = abreHistorico(1002, payables::SqlHistoricoPagamentoFiltrado(payables::SqlHistoricoPagamento(),
                                                                             QStringLiteral("AND P.VALOR_LIQUIDO > 400")));
    EXPECT_EQ(fora->recordCount(), q->recordCount() - 2);

    // Summary by currency: national, and the dollars as the first international currency.
    dataset::Query config(&sessao());
    config.setSql(QStringList{payables::SqlConfigHistorico()});
    config.setParam(QStringLiteral("SEQUENCIAL"), 1002, db::FieldType::Float);
    config.open();
    EXPECT_EQ(config.fieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).asInteger(), 2);
    EXPECT_TRUE(config.fieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).isNull());
    dataset::Query resumo(&sessao());
    resumo.setSql(QStringList{payables::SqlResumoHistorico()});
    resumo.setParam(QStringLiteral("SEQUENCIAL"), 1002, db::FieldType::Float);
    resumo.setParam(QStringLiteral("MOEDA_INTERNACIONAL1"), 2, db::FieldType::Float);
    resumo.setParam(QStringLiteral("MOEDA_INTERNACIONAL2"), QVariant(), db::FieldType::Float);
    resumo.open();
    EXPECT_DOUBLE_EQ(resumo.fieldByName(QStringLiteral("VALOR_LIQUIDADO_N")).asFloat(), 410 + 100 + 30);
    EXPECT_DOUBLE_EQ(resumo.fieldByName(QStringLiteral("VALOR_LIQUIDADO1_E")).asFloat(), 50);

    // A payable without payments has no history.
    EXPECT_TRUE(abreHistorico(1001)->isEmpty());
}

TEST_F(HistoricoPagamentoTituloTest, RotulosDoResumo)
{
    using payables::SimbolosHistorico;
    struct Caso {
        const char* nome;
        SimbolosHistorico s;
        bool e1, e2;
        const char *rotulo1, *sufixo;
    };
    const Caso casos[] = {
        {"sem linha", {}, false, false, "Liquidado", ""},
        {"só nacional", {true, "R$", "", "", "", 0}, false, false, "Liquidado", ""},
        {"estrangeira configurada", {true, "R$", "US$", "", "", 0}, true, false, "Liquidado (US$) ", ""},
        {"uma moeda paga", {true, "R$", "US$", "US$", "", 0}, true, false, "Liquidado (US$) ", " (US$) "},
        {"duas moedas pagas", {true, "R$", "US$", "US$", "€", 1}, true, true, "Liquidado (US$) ", " (US$) "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const payables::RotulosHistorico r = payables::MontaRotulosHistorico(c.s);
        EXPECT_EQ(r.estrangeira1, c.e1);
        EXPECT_EQ(r.estrangeira2, c.e2);
        EXPECT_EQ(r.rotuloEstrangeira1, QString::fromUtf8(c.rotulo1));
        EXPECT_EQ(r.sufixoPainelEstrangeiro, QString::fromUtf8(c.sufixo));
    }
    EXPECT_EQ(payables::MontaRotulosHistorico({true, "R$", "", "", "", 0}).moedaNacional, QStringLiteral("Moeda Nacional (R$) "));
}

TEST_F(HistoricoPagamentoTituloTest, Impressao)
{
    auto q = abreHistorico(1002);
    payables::CabecalhoHistorico c;
    c.empresa = QStringLiteral("FRIGORIFICO TESTE");
    c.numero = QStringLiteral("100/02");
    c.fornecedor = QStringLiteral("JOAO PECUARISTA DA SILVA");
    c.vencimento = QDate(2099, 12, 31);
    c.valor = 1000;
    c.liquidadoNacional = 540;
    c.emAberto = 460;
    c.mostraEstrangeira1 = false;
    c.rotuloLiquidado = QStringLiteral("Liquidado");
    const auto r = payables::MontaRelatorioHistorico(*q, c);
    const report::Document doc = r->relatorio.render();
    ASSERT_EQ(doc.pages.size(), 1u);
    const QString texto = doc.pages.front().plainText();
    for (const char* t : {"Histórico Pagamento", "N° Título: 100/02", "(DEV-NF: 777)", "Em Aberto", "460,00",
                          "TRELM - Sistemas Corporativos (RB)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Without the first foreign row its label is not printed: one "Liquidado" in the summary.
    EXPECT_EQ(texto.count(QStringLiteral("Liquidado")), 1);
}

} // namespace
} // namespace trelm::test
