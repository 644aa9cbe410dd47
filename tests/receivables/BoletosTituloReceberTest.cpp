// The "Boleto" tab of the receivable editor: when the slip buttons are enabled, the refusals of
// the first, complementary and substitute slips in their order, and the tab over a receivable.
#include "tests/receivables/TituloReceberFixture.h"

#include "bank_slips/ConsultasBoleto.h"
#include "receivables/BoletosTituloReceber.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace trelm::test {

using receivables::AcaoBoleto;
using receivables::SituacaoBoleto;

TEST(BotoesBoleto, HabilitadosPorEspecieOrigemECalculo)
{
    struct Caso {
        bool especie, nota;
        const char* calculo;
        const char* tipo;
        const char* origem;
        bool livres;
    };
    const Caso casos[] = {{true, false, "METODO_A", "", "D", true},   {true, true, "METODO_A", "", "D", false},
                          {false, false, "METODO_A", "", "D", false}, {true, false, "METODO_C", "", "D", false},
                          {true, true, "METODO_C", "CO", "D", true},  {false, true, "METODO_C", "", "F", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(receivables::BotoesBoletoHabilitados(c.especie, c.nota, QString::fromLatin1(c.calculo), QString::fromLatin1(c.tipo),
                                                       QString::fromLatin1(c.origem)),
                  c.livres)
            << c.especie << c.nota << c.calculo << c.tipo << c.origem;
}

TEST(RecusaBoleto, NaOrdemDosTestes)
{
    SituacaoBoleto pronto;
    pronto.temBoleto = true;
    pronto.retiradaBanco = true;
    pronto.valorAtualizado = 50;
    pronto.instrucaoCancelamento = QStringLiteral("9");
    const auto com = [&pronto](const std::function<void(SituacaoBoleto&)>& muda) {
        SituacaoBoleto s = pronto;
        muda(s);
        return s;
    };
    struct Caso {
        const char* nome;
        AcaoBoleto acao;
        SituacaoBoleto s;
        const char* mensagem; // "" accepted
    };
    const Caso casos[] = {
        {"primeiro sem nada", AcaoBoleto::Atualizar, SituacaoBoleto{}, ""},
        {"nota não autorizada antes do histórico", AcaoBoleto::Atualizar,
         com([](SituacaoBoleto& s) { s.notaNaoAutorizada = QStringLiteral("4321"); s.temHistorico = true; }),
         "Só é possível visualizar o boleto se a Nota Fiscal 4321 estiver Autorizada!"},
        {"primeiro com recebimentos", AcaoBoleto::Atualizar, com([](SituacaoBoleto& s) { s.temHistorico = true; }),
         "Por favor utilize a opção Complementar!"},
        {"primeiro com valor modificado", AcaoBoleto::Atualizar, com([](SituacaoBoleto& s) { s.valorModificado = true; }),
         "valor original do título já foi modificado"},
        {"complementar sem boleto", AcaoBoleto::Complementar, SituacaoBoleto{}, "Não é permitido gerar um complemento se não foi gerado boleto!"},
        {"complementar de boleto complementar", AcaoBoleto::Complementar,
         com([](SituacaoBoleto& s) { s.origemBoleto = true; s.temHistorico = true; }), "Não é permitido gerar um Boleto Complementar"},
        {"complementar sem recebimentos", AcaoBoleto::Complementar, pronto, "Por favor utilize a opção Substituir!"},
        {"complementar aceito", AcaoBoleto::Complementar, com([](SituacaoBoleto& s) { s.temHistorico = true; }), ""},
        {"complementar sem retirada", AcaoBoleto::Complementar,
         com([](SituacaoBoleto& s) { s.temHistorico = true; s.retiradaBanco = false; }), "não possui a instrução (9) de retirada do banco, ou já está baixado"},
        {"substituto de boleto substituto", AcaoBoleto::Substituir, com([](SituacaoBoleto& s) { s.origemBoleto = true; }),
         "Não é permitido gerar um Boleto Substituto"},
        {"substituto com recebimentos", AcaoBoleto::Substituir, com([](SituacaoBoleto& s) { s.temHistorico = true; }),
         "Por favor utilize a opção Complementar!"},
        {"substituto aceito", AcaoBoleto::Substituir, pronto, ""},
        {"substituto baixado", AcaoBoleto::Substituir, com([](SituacaoBoleto& s) { s.valorAtualizado = 0; }), "já foi baixado"},
        {"substituto sem retirada", AcaoBoleto::Substituir, com([](SituacaoBoleto& s) { s.retiradaBanco = false; }),
         "não possui a instrução (9) de retirada do banco. Por favor verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = receivables::RecusaAcaoBoleto(c.acao, c.s);
        if (*c.mensagem == '\0') {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_TRUE(r->mensagem.contains(QString::fromUtf8(c.mensagem))) << r->mensagem.toStdString();
        }
    }
}

// Over a receivable: the buttons follow its species; a first slip of a receivable with receipts
// and a substitute of one without the withdrawal instruction are refused with their messages.
TEST_F(TituloReceberDetalheTest, AbaBoletoRecusaPelaSituacaoDoTitulo)
{
    db().adminExec("insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, "
                   "valor_bruto, valor_liquido, moeda_recebimento) values (1, 1, date '2026-01-05', 10, 10, 1)");
    db().adminExec("insert into trelm_ven.parametros (codigo_empresa, codigo_instrucao_cancelamento) values (1, 77)");
    ScriptedDialogs d;
    edita(1, d, [&d](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsBoleto);
        EXPECT_TRUE(e.btnNovoBoleto->isEnabled()); // species of type "CO"
        EXPECT_EQ(e.qryTituloReceberBoleto->recordCount(), 1);
        d.ok(QString::fromUtf8("o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
        e.btnNovoBoleto->click();
        d.ok(QString::fromUtf8("o título já possui histórico de recebimento"));
        e.btnSubstituirBoleto->click();
        d.ok(QString::fromUtf8("O título não possui a instrução (77) de retirada do banco, ou já está baixado."));
        e.btnComplementar->click();
    }).B_AlteraClick();
    lista_.reset();
    ScriptedDialogs d2;
    edita(2, d2, [](TF_Titulo_Receber_Novo_Detalhe& e) { // no species of collection, no invoicing
        e.PageControl1->setCurrentWidget(e.tsBoleto);
        EXPECT_FALSE(e.btnNovoBoleto->isEnabled());
        EXPECT_FALSE(e.btnVisualizaBoleto->isEnabled());
    }).B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// A slip's justification is read whole in a read-only memo popped up from its cell.
TEST_F(TituloReceberDetalheTest, JustificativaDoBoletoLidaInteira)
{
    const std::string longa = "SEGUNDA VIA PEDIDA PELO CLIENTE " + std::string(300, 'X') + " FIM";
    db().adminExec("update trelm_fin.titulo_receber_boleto set justificativa = '" + longa + "' where id_titulo_receber_boleto = 1");
    ScriptedDialogs d;
    edita(1, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsBoleto);
        auto* grade = e.tsBoleto->findChild<ui::DataGrid*>(QStringLiteral("gridBoleto"));
        ASSERT_TRUE(grade);
        const QModelIndex celula = grade->model()->index(0, grade->model()->columnOf(QStringLiteral("JUSTIFICATIVA")));
        d.modal([&](QDialog& w) {
            auto* texto = w.findChild<QPlainTextEdit*>(QStringLiteral("Texto"));
            ASSERT_TRUE(texto);
            EXPECT_TRUE(texto->isReadOnly());
            EXPECT_EQ(texto->toPlainText().toStdString(), longa);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Justificativa"));
            w.close();
        }, QStringLiteral("MemoLeitura"));
        emit grade->view()->doubleClicked(celula);
    }).B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// A receivable made by a complementary slip is marked as such through its conversion item; a
// destination of an ordinary conversion, and the origin of either, are not.
TEST_F(TituloReceberDetalheTest, OrigemBoletoSoNoDestinoDoBoletoComplementar)
{
    const std::string empenho = valor("select codigo_empenho from trelm_fin.titulo_receber where sequencial_titulo_receber = 1");
    sessao().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(1, 'C-1', %1, NULL, NULL, 0, "
                                    "DATE '2026-03-01', 'C', 'VA'); END;")
                         .arg(QString::fromStdString(empenho)));
    const std::string novo = valor("select max(sequencial_titulo_destino) from trelm_fin.item_conversao_receber");
    // The slip window lists it as the title generated from the origin.
    const db::Result gerados = sessao().execute(bank_slips::SqlTituloReceberGerado(),
                                                db::Params().set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 1));
    ASSERT_EQ(gerados.rowCount(), 1);
    EXPECT_EQ(gerados.value(0, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toString().toStdString(), novo);
    db().adminExec("insert into trelm_fin.conversao_titulo_receber (sequencial_conversao) values (90)");
    db().adminExec("insert into trelm_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, "
                   "sequencial_titulo_origem, sequencial_titulo_destino) values (90, 90, 2, null), (91, 90, null, 3)");
    const auto origemBoleto = [this](const std::string& chave) {
        return sessao()
            .execute(receivables::SqlSituacaoBoletoTitulo(), db::Params().set(QStringLiteral("CHAVE"), std::stoll(chave)))
            .value(0, 1)
            .toInt();
    };
    EXPECT_EQ(origemBoleto(novo), 1);
    for (const char* chave : {"1", "2", "3"})
        EXPECT_EQ(origemBoleto(chave), 0) << chave;
}

} // namespace trelm::test

#include "framework/notify/U_Notify.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace trelm::test {

// "Envia": the newest stored slip saved under its own name only, attached to a notification of
// the client with the receivable's variables in order and the company's template.
TEST_F(TituloReceberDetalheTest, EnviaBoletoPorNotificacao)
{
    db().adminExec("update trelm_fin.titulo_receber_boleto set boleto_impresso = convert_to('%PDF-1.4 boleto', 'UTF8'), "
                   "nome_arquivo = ' ../../etc/BOLETO_1.PDF ', data_criacao = date '2026-01-05' where sequencial_titulo_receber = 1");
    db().adminExec("insert into trelm.processo_notificacao (id_processo_notificacao) values (1) "
                   "on conflict do nothing");
    db().adminExec("insert into trelm.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) "
                   "values (7, 1, 'Boleto <CLIENTE_RAZAO_SOCIAL>', 'Segue o boleto do título.')");
    db().adminExec("insert into trelm_fin.parametros (codigo_empresa, enviar_email_boleto, id_auto_texto) values (1, 1, 7)");
    ScriptedDialogs d;
    edita(1, d, [&d](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.tsBoleto);
        d.yes(QString::fromUtf8("Deseja Gerar Notificação para o Título Selecionado?"));
        d.modal([](QDialog& w) {
            auto& n = dynamic_cast<TF_Notify&>(w);
            ASSERT_TRUE(n.ListaEntidades);
            ASSERT_EQ(n.ListaEntidades->size(), 1u);
            const TEntidade& ent = *n.ListaEntidades->front();
            EXPECT_EQ(ent.idEntidade.toInt(), 10);
            QStringList nomes;
            for (const auto& t : ent.ListaTags)
                nomes << t->variavel.toString();
            EXPECT_EQ(nomes.size(), 24);
            EXPECT_EQ(nomes.first(), QStringLiteral("<EMPRESA_CNPJ>"));
            EXPECT_EQ(nomes.indexOf(QStringLiteral("<LISTA_ANEXO>")), 6);
            EXPECT_EQ(nomes.last(), QStringLiteral("<TITULO_DATA_VENCIMENTO>"));
            EXPECT_EQ(ent.tag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"))->valor.toString(), QStringLiteral("ACOUGUE BOM PRECO"));
            ASSERT_EQ(n.listaAnexos.size(), 1u);
            const TAnexo& a = *n.listaAnexos.front();
            EXPECT_EQ(a.nomeArquivo.toString(), QStringLiteral("BOLETO_1.PDF"));
            EXPECT_EQ(QFileInfo(a.caminhoArquivo.toString()).fileName(), QStringLiteral("BOLETO_1.PDF"));
            EXPECT_EQ(QFileInfo(a.caminhoArquivo.toString()).size(), 15);
            EXPECT_FALSE(a.tamanhoArquivo.toString().isEmpty());
            EXPECT_EQ(n.edtAssunto->text(), QStringLiteral("Boleto <CLIENTE_RAZAO_SOCIAL>"));
            EXPECT_TRUE(n.meMensagens->toPlainText().contains(QString::fromUtf8("Segue o boleto do título.")));
            n.close();
        }, QStringLiteral("F_Notify"));
        e.btnEnvia->click();
    }).B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

} // namespace trelm::test
