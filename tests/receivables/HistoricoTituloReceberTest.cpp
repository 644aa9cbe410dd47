// The receipt history of a receivable: one row per receipt of each source, the pending workflow
// receipt, and a receivable settled without receipt rows.
#include "tests/receivables/TituloReceberFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace trelm::test {

TEST_F(TituloReceberDetalheTest, HistoricoDeRecebimentosDeCadaOrigem)
{
    db().adminExec("insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, receber, tipo) values "
                   "(5, 'BAIXA NORMAL', 1, 'B'), (6, 'CHEQUE PRE', 1, 'C')");
    db().adminExec("insert into trelm_fin.transacao_tipo_baixa (id_transacao, codigo_tipo_baixa) values (900, 5), (901, 6)");
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (237, 'BRADESCO')");
    db().adminExec("insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 237, '0101')");
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa, "
                   "numero_conta, nome, ativa) values (501, 1, 237, 1, '5010', 'BRADESCO MOV', 'S')");
    db().adminExec("insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, "
                   "codigo_especie_movimento, data, documento, valor) values (77, 501, 'DEP', date '2026-01-06', 'D-77', 30)");
    db().adminExec("insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, "
                   "sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, acrescimo1, acrescimo2, desconto1, "
                   "valor_liquido, moeda_recebimento, usuario) values (1, 1, 77, 5, date '2026-01-05', 30, 1, 2, 0.5, 32.5, 1, 'CAIXA')");
    db().adminExec("insert into trelm_fin.cheque_pre (sequencial_cheque_pre, numero_cheque, codigo_banco, agencia, conta) "
                   "values (9, '000123', 341, '0500', '44556')");
    db().adminExec("insert into trelm_fin.recebimento_titulo_cheque (sequencial_recebimento_cheque, sequencial_titulo_receber, "
                   "codigo_tipo_baixa, data, valor_bruto, valor_liquido, moeda_recebimento) values (3, 1, 6, date '2026-01-07', 20, 20, 1)");
    db().adminExec("insert into trelm_fin.link_recebimento_cheque (sequencial_recebimento_cheque, sequencial_cheque_pre) values (3, 9)");
    db().adminExec("insert into trelm_fin.transacao_baixas_efetuadas (id_transacao, sequencial_recebimento_cheque) values (901, 3)");
    db().adminExec("insert into trelm_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, "
                   "codigo_tipo_baixa, data, valor_bruto, valor_liquido, numero_fatura, origem_lancamento) values "
                   "(4, 1, 5, date '2026-01-08', 10, 10, 'F-4', null), (5, 1, 5, date '2026-01-09', 5, 5, 'F-5', 'CTP')");
    db().adminExec("insert into trelm_ger.recebimento_fatura_wf (id_recebimento_fatura_wf, sequencial_titulo_receber, "
                   "codigo_tipo_baixa, situacao, data, valor_bruto, valor_liquido) values "
                   "(6, 1, 5, 'P', date '2026-01-10', 7, 7), (7, 1, 5, 'A', date '2026-01-11', 8, 8)");
    // Title 3 was settled without any receipt row.
    ScriptedDialogs d;
    std::vector<std::string> linhas;
    const auto le = [&linhas](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& h = *e.Q_Baixa;
        const auto c = [&h](const char* n) { return h.fieldByName(QLatin1String(n)).asString(); };
        for (h.first(); !h.eof(); h.next())
            linhas.push_back((c("ESPECIE") + QLatin1Char('|') + c("DOCUMENTO") + QLatin1Char('|') + c("BANCO") + QLatin1Char('|')
                              + c("SITUACAO") + QLatin1Char('|') + c("ORIGEM") + QLatin1Char('|') + c("ID_TRANSACAO_LIQUIDACAO")
                              + QLatin1Char('|') + c("VALOR_LIQUIDO"))
                                 .toStdString());
        linhas.push_back("liquidado " + e.lblLiquidadoN->text().toStdString());
        // A currency received in stays.
        EXPECT_EQ(e.edtIndice->isEnabled(), h.isEmpty());
    };
    edita(1, d, le).B_AlteraClick();
    lista_.reset();
    edita(3, d, le).B_AlteraClick();
    const std::vector<std::string> esperado = {
        "DEP|D-77|237|Aprovação|Receber|900|32,5", "PRE|000123|341|Aprovação|Receber|901|20",
        "FAT|1001|0|Aprovação|Receber|900|10",     "FAT|1001|0|Aprovação|Pagar|900|5",
        "FAT|1001|0|Aguardando Aprovação|Receber|900|7", "liquidado 67,50", "BAI|1003|0|Aprovação|Receber|900|10,49",
        "liquidado 0,00"};
    EXPECT_EQ(linhas, esperado);
}

} // namespace trelm::test

namespace trelm::test {

// The deal's kind: an associated company marks neither, else the bank, else the factoring
// company; without its current portfolio the borderô is not shown.
TEST_F(TituloReceberDetalheTest, NegociacaoMarcaBancoOuFactoring)
{
    db().adminExec("insert into trelm_fin.carteira (codigo_carteira, descricao) values (17, 'DESCONTADA')");
    db().adminExec("insert into trelm_fin.factoring (codigo_factoring, razao_social) values (3, 'FOMENTO SUL')");
    db().adminExec("insert into trelm_fin.bordero (sequencial_bordero, numero_bordero, codigo_carteira, codigo_empresa_coligada, "
                   "codigo_banco, codigo_factoring, valor_bruto, valor_liquido) values "
                   "(1, 101, 17, 2, 237, null, 1000, 950), (2, 102, 17, null, 237, 3, 1000, 950), "
                   "(3, 103, 17, null, null, 3, 1000, 950), (4, 104, 99, null, 237, null, 1000, 950)");
    struct Caso {
        int bordero;
        bool aba, banco, factoring;
    };
    const Caso casos[] = {{1, true, false, false}, {2, true, true, false}, {3, true, false, true}, {4, false, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bordero);
        db().adminExec("update trelm_fin.titulo_receber set sequencial_bordero = " + std::to_string(c.bordero)
                       + ", retornado_carteira_cobranca = 1 where sequencial_titulo_receber = 1");
        ScriptedDialogs d;
        edita(1, d, [&c](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsNegociacao)), c.aba);
            EXPECT_EQ(e.rbBanco->isChecked(), c.banco);
            EXPECT_EQ(e.rbFactoring->isChecked(), c.factoring);
            if (c.aba) {
                EXPECT_EQ(e.findChild<QLineEdit*>(QStringLiteral("neg_CARTEIRA"))->text(), QStringLiteral("17 - DESCONTADA"));
                EXPECT_EQ(e.findChild<QLineEdit*>(QStringLiteral("neg_VALOR_LIQUIDO"))->text(), QStringLiteral("950,00"));
                EXPECT_TRUE(e.cbRetornadoCarteira->isChecked());
            }
        }).B_AlteraClick();
        lista_.reset();
    }
}

// A receivable that was an origin in one conversion and a destination in another lists the
// origins of both and the destinations of the last; a conversion that moves commissions names
// the receivables that took them.
TEST_F(TituloReceberDetalheTest, ConversoesComoOrigemEDestinoEComissaoTransferida)
{
    db().adminExec("insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, receber, tipo, gerar_estorno_comissao) "
                   "values (8, 'CONVERSAO', 1, 'O', 2)");
    db().adminExec("insert into trelm_fin.conversao_titulo_receber (sequencial_conversao) values (10), (11)");
    db().adminExec("insert into trelm_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, "
                   "sequencial_titulo_origem, sequencial_titulo_destino, tipo_baixa) values (1, 10, 1, null, 8), "
                   "(2, 10, 2, null, 8), (3, 10, null, 4, 8), (4, 11, 5, null, null), (5, 11, null, 1, null), (6, 11, null, 3, null)");
    ScriptedDialogs d;
    edita(1, d, [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        const auto chaves = [](dataset::Query& q) {
            QList<int> r;
            for (int i = 0; i < q.recordCount(); ++i)
                r << q.valueAt(i, QStringLiteral("CHAVE")).toInt();
            return r;
        };
        e.PageControl1->setCurrentWidget(e.tsConversao);
        EXPECT_EQ(chaves(*e.Q_ConversaoOrigem), (QList<int>{1, 2, 5}));
        EXPECT_EQ(chaves(*e.Q_ConversaoDestino), (QList<int>{1, 3}));
        EXPECT_EQ(sessao().execute(QStringLiteral("SELECT COUNT(*) || '/' || MIN(NUMERO) || '/' || MAX(NUMERO) FROM TRELM.CLAUSULA_IN"
                                                  " WHERE CHAVE = 50")).value(0, 0).toString(),
                  QStringLiteral("2/10/11"));
        e.PageControl1->setCurrentWidget(e.tsComissao);
        EXPECT_FALSE(e.pnlComissaoTransferida->isHidden());
        EXPECT_EQ(e.pnlComissaoTransferida->text(), QString::fromUtf8("Comissão transferida para o(s) Título(s)\r2001, chave 4\r"));
        e.PageControl1->setCurrentWidget(e.tsDocumento);
        EXPECT_TRUE(e.pnlComissaoTransferida->isHidden());
    }).B_AlteraClick();
}

} // namespace trelm::test

#include "receivables/HistoricoTituloReceber.h"

namespace trelm::test {

TEST(ResumoRecebimento, SomasPorMoedaEOrigem)
{
    using R = receivables::RecebimentoResumo;
    const auto rec = [](R::Fonte f, QVariant moeda, double liquido, double cotacao = 0, bool contrato = false, double convertido = 0,
                        double valorContrato = 0) {
        R r;
        r.fonte = f;
        r.moeda = moeda;
        r.liquido = liquido;
        r.cotacao = cotacao;
        r.contrato = contrato;
        r.contratoConvertido = convertido;
        r.contratoValor = valorContrato;
        return r;
    };
    struct Caso {
        const char* nome;
        QList<R> recebimentos;
        QVariant indice;
        int contaMoedaInternacional;
        double n, e1, e2, dolar;
    };
    const Caso casos[] = {
        {"nacional com cheques e fatura",
         {rec(R::Titulo, 1, 100), rec(R::Titulo, 2, 50), rec(R::Cheque, 1, 30), rec(R::Cheque, 3, 20), rec(R::Fatura, {}, 10)},
         1, 0, 140, 50, 20, 140},
        {"fatura com contrato de câmbio", {rec(R::Fatura, {}, 100, 0, true, 520, 100)}, 4, 0, 520, 0, 0, 100},
        {"fatura na primeira moeda estrangeira", {rec(R::Fatura, {}, 80)}, 2, 0, 0, 80, 0, 0},
        {"fatura convertida pela cotação", {rec(R::Fatura, {}, 500, 5)}, 4, 0, 500, 0, 0, 100},
        {"moedas dos recebimentos", {rec(R::Titulo, 5, 40), rec(R::Titulo, 2, 10)}, 1, 1, 0, 40, 10, 0},
        {"sem soma na moeda estrangeira usa a do recebimento", {rec(R::Titulo, 5, 40)}, 1, 0, 0, 40, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        receivables::ConfiguracaoMoedas cfg{1, 2, 3, c.contaMoedaInternacional};
        const receivables::ResumoRecebimento r = receivables::CalculaResumoRecebimento(c.recebimentos, c.indice, cfg);
        EXPECT_DOUBLE_EQ(r.liquidoNacional, c.n);
        EXPECT_DOUBLE_EQ(r.liquidoE1, c.e1);
        EXPECT_DOUBLE_EQ(r.liquidoE2, c.e2);
        EXPECT_DOUBLE_EQ(r.liquidoDolar, c.dolar);
    }

    // The foreign rows: hidden without foreign currencies, the configuration's without foreign
    // receipts, else the receipts' own.
    receivables::ResumoRecebimento semEstrangeiro;
    receivables::ResumoRecebimento comR1;
    comR1.moedaR1 = 5;
    struct Linhas {
        receivables::ResumoRecebimento r;
        receivables::ConfiguracaoMoedas cfg;
        bool v1, v2;
        QVariant m1, m2;
    };
    const Linhas linhas[] = {{semEstrangeiro, {1, {}, {}, 0}, false, false, {}, {}},
                             {semEstrangeiro, {1, 2, 3, 0}, true, true, 2, 3},
                             {comR1, {1, 2, 3, 0}, true, false, 5, {}},
                             {semEstrangeiro, {1, 2, 3, 1}, false, false, {}, {}}};
    for (const Linhas& l : linhas) {
        const receivables::LinhasMoedaEstrangeira x = receivables::LinhasDoResumo(l.r, l.cfg);
        EXPECT_EQ(x.visivel1, l.v1);
        EXPECT_EQ(x.visivel2, l.v2);
        EXPECT_EQ(x.moeda1, l.m1);
        EXPECT_EQ(x.moeda2, l.m2);
    }
}

} // namespace trelm::test
