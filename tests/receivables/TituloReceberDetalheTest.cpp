// The receivable editor: the field locks as a table, the window over the list's query (locks,
// refresh of the row, the fiscal-note guard of slips), the approval request and installments.
#include "tests/receivables/TituloReceberFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include "platform/ui/Abort.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "receivables/EdicaoTituloReceber.h"
#include "receivables/ParcelasTituloReceber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace trelm::test {

using receivables::CamposLiberados;
using receivables::CondicaoEdicaoTitulo;

// Which of the fields that tell the cases apart are free.
struct Esperado {
    // The table below fills these by position, so a new member goes at the end or every row must
    // be changed with it.
    bool empresa, numero, cliente, valor, datas, mora, especie;
};
struct CasoTrava {
    const char* nome;
    CondicaoEdicaoTitulo c;
    Esperado e;
};

// Builds a condition from the four values the table varies most; the other flags keep their
// defaults and are set by hand where a case needs them.
CondicaoEdicaoTitulo cond(const char* origem, bool alterar = false, int manual = 0, const char* situacao = "")
{
    CondicaoEdicaoTitulo c;
    c.origem = QString::fromLatin1(origem);
    c.alterarTitulo = alterar;
    c.manual = manual;
    c.situacaoAprovacao = QString::fromLatin1(situacao);
    return c;
}

TEST(LiberacaoCamposTitulo, PorEstadoOrigemDireitoEAprovacao)
{
    // Origin F is chosen on purpose: it is among the most locked origins, so seven free fields
    // show that an insertion overrides the origin.
    CondicaoEdicaoTitulo inserindo = cond("F");
    inserindo.inserindo = true;
    CondicaoEdicaoTitulo faturando = cond("F");
    faturando.faturamentoNotaSaida = true;
    CondicaoEdicaoTitulo replicado = cond("P");
    replicado.replicacao = true;
    CondicaoEdicaoTitulo replicadoF = cond("F");
    replicadoF.replicacao = true;
    CondicaoEdicaoTitulo semEspecie = cond("F");
    semEspecie.semEspecieCobranca = true;
    // Starts from the case without a collection species and adds the integration flag alone.
    // Compared with that case, the client and the late interest become free again.
    CondicaoEdicaoTitulo integrado = semEspecie;
    integrado.integrado = true;
    // The rows are best read in pairs. Open invoicing frees the value of an F title. Replication
    // closes the company and otherwise leaves the origin's result. A typed T title depends on the
    // right to change titles. A manual D title is free while it is "P" and falls to the same locks
    // as F once it is "N" or "A", even with the right.
    const CasoTrava casos[] = {
        {"inserindo", inserindo, {true, true, true, true, true, true, true}},
        {"F", cond("F"), {true, false, false, false, false, true, true}},
        {"F com faturamento aberto", faturando, {true, false, false, true, false, true, true}},
        {"M", cond("M"), {true, false, false, false, false, true, true}},
        {"P", cond("P"), {true, true, false, true, true, true, true}},
        {"T sem direito", cond("T"), {true, false, false, false, false, false, true}},
        {"T com direito", cond("T", true), {true, true, true, true, true, true, true}},
        {"D manual pendente", cond("D", true, 1, "P"), {true, true, true, true, true, true, true}},
        {"D manual aguardando", cond("D", true, 1, "N"), {true, false, false, false, false, true, true}},
        {"D manual aprovado", cond("D", true, 1, "A"), {true, false, false, false, false, true, true}},
        {"replicação P", replicado, {false, true, false, true, true, true, true}},
        {"replicação F", replicadoF, {false, false, false, false, false, true, true}},
        {"F sem espécie de cobrança", semEspecie, {true, false, false, false, false, false, true}},
        {"F integrado sem espécie", integrado, {true, false, true, false, false, true, true}},
    };
    for (const CasoTrava& k : casos) {
        SCOPED_TRACE(k.nome);
        const CamposLiberados l = receivables::LiberacaoCamposTitulo(k.c);
        EXPECT_EQ(l.empresa, k.e.empresa);
        EXPECT_EQ(l.numero, k.e.numero);
        EXPECT_EQ(l.cliente, k.e.cliente);
        EXPECT_EQ(l.valor, k.e.valor);
        EXPECT_EQ(l.datas, k.e.datas);
        EXPECT_EQ(l.mora, k.e.mora);
        EXPECT_EQ(l.especie, k.e.especie);
        // The bank is not a column of the table because it is free in every one of these cases.
        EXPECT_TRUE(l.banco);
    }
}

TEST(AberturaTitulo, TravadoPelaAprovacaoForaDePendente)
{
    struct Caso {
        int manual;
        const char* origem;
        const char* situacao;
        bool travado;
    };
    // Three things must hold for the lock: manual is 1, the origin is D and the situation is
    // anything but "P". The last two rows each break one of the first two and stay open even at
    // "N".
    const Caso casos[] = {
        {1, "D", "P", false}, {1, "D", "N", true}, {1, "D", "A", true},
        {1, "D", "", true}, // no situation is not "P"
        {0, "D", "N", false}, {1, "F", "N", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.manual) + k.origem + "/" + k.situacao);
        EXPECT_EQ(receivables::BloqueadoPelaAprovacao(k.manual, QString::fromLatin1(k.origem), QString::fromLatin1(k.situacao)), k.travado);
    }
}

TEST(AberturaTitulo, PorConfiguracaoMoedaIntegracaoERessarcimento)
{
    using receivables::AberturaTitulo;
    using receivables::CondicaoAberturaTitulo;
    // Starts from a title in the national currency, with both indices at 1, and lets a case change
    // just what it is about. That way a difference in the result belongs to that change.
    auto c = [](auto ajusta) {
        CondicaoAberturaTitulo x;
        x.moedaNacional = 1;
        x.indice = 1;
        ajusta(x);
        return x;
    };
    struct Caso {
        const char* nome;
        CondicaoAberturaTitulo c;
        AberturaTitulo e; // lucros e perdas, conta, cotação, número livre, cliente travado
    };
    // The quotation appears for an index that is neither 0 nor the national one. The number is
    // freed under METODO_C, in any letter case, either by the integrated number or by an
    // integration date together with a stored origin F. The client is locked by a reimbursement,
    // except while the title is still being inserted.
    const Caso casos[] = {
        {"nothing switched on, national currency", c([](auto&) {}), {false, false, false, false, false}},
        {"gain and loss controlled", c([](auto& x) { x.controlaLucroPerda = true; }), {true, false, false, false, false}},
        {"account of the title", c([](auto& x) { x.contaCorrenteTitulo = true; }), {false, true, false, false, false}},
        {"a foreign currency", c([](auto& x) { x.indice = 2; }), {false, false, true, false, false}},
        {"no currency", c([](auto& x) { x.indice = 0; }), {false, false, false, false, false}},
        {"METODO_C, integrated number", c([](auto& x) { x.calculoFaturamento = "METODO_C"; x.recnoDataflex = true; }),
         {false, false, false, true, false}},
        {"METODO_C, invoiced and integrated", c([](auto& x) { x.calculoFaturamento = "metodo_c"; x.dataIntegracao = true; x.origemGravada = "F"; }),
         {false, false, false, true, false}},
        {"METODO_C, integrated but typed", c([](auto& x) { x.calculoFaturamento = "METODO_C"; x.dataIntegracao = true; x.origemGravada = "D"; }),
         {false, false, false, false, false}},
        {"another method, integrated number", c([](auto& x) { x.calculoFaturamento = "METODO_A"; x.recnoDataflex = true; }),
         {false, false, false, false, false}},
        {"reimburses a supplier advance", c([](auto& x) { x.ressarcimento = true; }), {false, false, false, false, true}},
        {"a new one reimbursing", c([](auto& x) { x.ressarcimento = true; x.inserindo = true; }), {false, false, false, false, false}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Compares the five answers as one value, so a case also fails when a rule it is not about
        // gives a different answer.
        EXPECT_EQ(receivables::RegrasAberturaTitulo(k.c), k.e);
    }
}

TEST(MoraMultaTitulo, PorMetodoDeCalculo)
{
    struct Caso {
        const char* mora;
        const char* multa;
        double valor, taxa;
        // An empty optional says that no amount is to be written, which is not the same as an
        // amount of zero.
        std::optional<double> moraDiaria, valorMulta;
    };
    // For a value of 1000 and a rate of 2, METODO_C gives a daily interest of 2.00 and a fine of
    // 20.00, and METODO_A gives 20.00 and 2.00. The two methods are chosen separately, their names
    // are compared without regard to case, and an empty name counts like METODO_A for the fine. A
    // rate of 0 gives no amount at all.
    const Caso casos[] = {{"METODO_C", "METODO_C", 1000, 2, 2.0, 20.0},
                          {"metodo_c", "METODO_A", 1000, 2, 2.0, 2.0},
                          {"METODO_A", "", 1000, 2, 20.0, 2.0},
                          {"METODO_C", "METODO_C", 1000, 0, std::nullopt, std::nullopt}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mora) + "/" + c.multa);
        const auto r = receivables::CalculaMoraMulta(c.valor, c.taxa, c.taxa, QString::fromLatin1(c.mora), QString::fromLatin1(c.multa));
        EXPECT_EQ(r.mora, c.moraDiaria);
        EXPECT_EQ(r.multa, c.valorMulta);
    }
}

TEST(ParcelasTituloReceber, VencimentosPorProjecaoOuFixo)
{
    // The step is counted in days, not months, and the first installment is already one step after
    // the base: 10 January + 30 is 9 February, + 60 is 11 March, + 90 is 10 April.
    const QDate base(2027, 1, 10);
    EXPECT_EQ(receivables::VencimentosParcelas(base, 3, 30, false),
              (QList<QDate>{QDate(2027, 2, 9), QDate(2027, 3, 11), QDate(2027, 4, 10)}));
    // With a fixed due date the step of 30 is ignored and each installment falls on the base date.
    EXPECT_EQ(receivables::VencimentosParcelas(base, 2, 30, true), (QList<QDate>{base, base}));
    // A quantity of zero gives an empty list and no error.
    EXPECT_TRUE(receivables::VencimentosParcelas(base, 0, 30, false).isEmpty());
}

TEST_F(TituloReceberDetalheTest, TravasDaJanelaPorOrigemEInclusao)
{
    ScriptedDialogs d;
    // The checks do not run here: edita scripts them for the editor and returns the list, and
    // B_AlteraClick at the end of the statement opens the window in which they run.
    edita(3, d, [](TF_Titulo_Receber_Novo_Detalhe& e) { // invoiced
        EXPECT_TRUE(e.edtNumero->isReadOnly());
        EXPECT_TRUE(e.edtCliente->isReadOnly());
        EXPECT_FALSE(e.b_Cliente->isEnabled());
        EXPECT_TRUE(e.edtValor->isReadOnly());
        EXPECT_FALSE(e.edtBanco->isReadOnly());
        EXPECT_EQ(e.DBTextChave->text(), QStringLiteral("3"));
        EXPECT_FALSE(e.b_EnviarAprovacao->isVisible());
        // Without a bordereau or a cooperative the two tabs stay hidden.
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsNegociacao)));
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsObservacoes)));
    }).B_AlteraClick();
    // The first list is destroyed so that the insertion below starts from a new window and not
    // from the locks of title 3.
    lista_.reset();
    ScriptedDialogs n;
    // The new title is not opened through edita, so this handler has to cancel the insertion and
    // close the window itself.
    TF_Titulo_Receber_Novo& j = sobre(-1);
    n.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
        EXPECT_FALSE(e.edtNumero->isReadOnly());
        EXPECT_FALSE(e.edtCliente->isReadOnly());
        EXPECT_TRUE(e.b_parcela->isEnabled());
        // Only "Diversos" and "Previsões" can be chosen for a new title.
        EXPECT_TRUE(e.ItensOrigem[0]->isEnabled());
        EXPECT_TRUE(e.ItensOrigem[1]->isEnabled());
        EXPECT_FALSE(e.ItensOrigem[2]->isEnabled());
        EXPECT_EQ(e.ItensOrigem.size(), 6);
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    j.B_NovoClick();
}

// An invoiced title shows the note of its first relation (the order where it names no note); a
// miscellaneous one does not.
TEST_F(TituloReceberDetalheTest, DocumentoOrigemSoDoTituloFaturado)
{
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida) values (80, 5551), (81, 5552)");
    // Title 3 has two relations, stored with key 7 before key 6. The first by key is 6, so note 80
    // with number 5551 is shown, and not 5552. Title 1 points to the same note but is not
    // invoiced.
    db().adminExec("insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) "
                   "values (7, 3, 81), (6, 3, 80), (8, 1, 80)");
    // For title 1 the number is filled in although its panel stays hidden, so the origin governs
    // the panel and not the text. Title 2 has no relation and its text is empty.
    for (const auto& [chave, visivel, numero] :
         std::initializer_list<std::tuple<int, bool, const char*>>{{3, true, "5551"}, {1, false, "5551"}, {2, false, ""}}) {
        ScriptedDialogs d;
        edita(chave, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.pnlDocumentoOrigem->isVisible(), visivel) << chave;
            EXPECT_EQ(e.edtDocumentoOrigem->text(), QString::fromLatin1(numero)) << chave;
            EXPECT_TRUE(e.edtDocumentoOrigem->isReadOnly());
        }).B_AlteraClick();
        lista_.reset();
    }
    // Related by its order only; and by an order without number.
    db().adminExec("update trelm_fin.titulo_receber set origem = 'F' where sequencial_titulo_receber = 2");
    db().adminExec("insert into trelm_ven.pedido (sequencial_pedido, numero_pedido) values (90, 7001), (91, null)");
    for (const auto& [pedido, numero] : std::initializer_list<std::pair<int, const char*>>{{90, "7001"}, {91, ""}}) {
        // The relation is replaced on every turn: both orders use key 9, and a leftover one would
        // answer in place of the order being tried.
        db().adminExec("delete from trelm_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 2");
        db().adminExec("insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_pedido) "
                       "values (9, 2, " + std::to_string(pedido) + ")");
        ScriptedDialogs d;
        edita(2, d, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_TRUE(e.pnlDocumentoOrigem->isVisible());
            EXPECT_EQ(e.edtDocumentoOrigem->text(), QString::fromLatin1(numero)) << pedido;
        }).B_AlteraClick();
        lista_.reset();
    }
}

TEST_F(TituloReceberDetalheTest, AberturaPorConfiguracaoMoedaIntegracaoERessarcimento)
{
    // Each switch is set against what the later half of the test expects. Title 3 gets an
    // integrated number and currency 2, so the quotation and the free number can be seen in one
    // opening.
    db().adminExec("update trelm.config_trelm set controla_lucro_perda = 0, conta_corrente_titulo_receber = 0, "
                   "calculo_faturamento = 'METODO_C';"
                   "update trelm_fin.titulo_receber set numero_titulo_banco = '.', numero_recno_dataflex = '7788', "
                   "codigo_indice = 2 where sequencial_titulo_receber = 3");
    ScriptedDialogs d;
    edita(3, d, [](TF_Titulo_Receber_Novo_Detalhe& e) { // invoiced, integrated, in dollars
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsLucrosPerdas)));
        // isVisibleTo asks whether a widget would show if the editor were shown, so the answer
        // does not depend on the window being on screen.
        for (QWidget* w : std::initializer_list<QWidget*>{e.edtConta, e.b_Conta, e.lblConta})
            EXPECT_FALSE(w->isVisibleTo(&e)) << w->objectName().toStdString();
        EXPECT_TRUE(e.lblCotacaoDia->isVisibleTo(&e));
        EXPECT_TRUE(e.lblCotacaoDia->text().contains(QStringLiteral(" - R$ ")));
        // An invoiced title has its number locked, as the table of locks shows; the integrated
        // number under METODO_C lifts that lock and leaves the client's in place.
        EXPECT_FALSE(e.edtNumero->isReadOnly()) << "the integrated number may be typed";
        EXPECT_TRUE(e.edtCliente->isReadOnly());
    }).B_AlteraClick();
    lista_.reset();
    // With the right to change titles the client of a typed title is free, unless it reimburses an
    // advance (title 4 does, title 2 does not).
    db().adminExec("update trelm.config_trelm set controla_lucro_perda = 1, conta_corrente_titulo_receber = 1;"
                   "update trelm_rh.funcionario set alterar_titulo = '1'");
    // Both titles are opened with the same right and settings, so the difference in the client
    // field comes from the reimbursement alone.
    for (const auto& [chave, travado] : {std::pair{4, true}, std::pair{2, false}}) {
        SCOPED_TRACE(chave);
        ScriptedDialogs r;
        edita(chave, r, [travado](TF_Titulo_Receber_Novo_Detalhe& e) { // in reais
            EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsLucrosPerdas)));
            EXPECT_TRUE(e.edtConta->isVisibleTo(&e));
            EXPECT_FALSE(e.lblCotacaoDia->isVisibleTo(&e));
            EXPECT_EQ(e.edtCliente->isReadOnly(), travado);
            EXPECT_EQ(e.b_Cliente->isEnabled(), !travado);
        }).B_AlteraClick();
        lista_.reset();
    }
}

TEST_F(TituloReceberDetalheTest, ReleituraNaoGravaOTituloEGuardaUmaLinhaNaChave43)
{
    ScriptedDialogs d;
    edita(1, d, [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The update statement is kept for comparison, because rereading the row must give it back
        // exactly as it was.
        const QStringList modificacao = e.MainTable->updateSql().modifySql;
        // The value is changed outside the editor, and a foreign number 7 is left under key 43, so
        // the call has both a new value to fetch and a leftover to clear.
        db().adminExec("update trelm_fin.titulo_receber set valor = 555 where sequencial_titulo_receber = 1");
        sessao().execute(QStringLiteral("INSERT INTO TRELM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (43, 7)"));
        e.AtualizaTituloReceber();
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR")).value().toDouble(), 555.0);
        // The editor must return to edit state, since the user goes on typing after the row has
        // been refreshed.
        EXPECT_EQ(e.MainTable->state(), dataset::State::Edit);
        EXPECT_EQ(e.MainTable->updateSql().modifySql, modificacao);
        // The text gives the count and the number under key 43: one row, holding title 1. The 7 is
        // gone.
        EXPECT_EQ(clausula(43), "1/1");
        EXPECT_EQ(valor("select valor::int from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "555");

        // An error on the way still gives the update statement back.
        db().adminExec("create function trelm.falha43() returns trigger language plpgsql as "
                       "$$ begin raise exception 'falha forcada'; end $$");
        // From here on an insertion into the key list fails, which stops the refresh after it has
        // begun.
        db().adminExec("create trigger falha43 before insert on trelm.clausula_in_dados for each row execute function trelm.falha43()");
        // The edit is cancelled so that the second refresh starts from a row without changes; the
        // stored value changes again so that there is something to fetch.
        e.MainTable->cancel();
        db().adminExec("update trelm_fin.titulo_receber set valor = 556 where sequencial_titulo_receber = 1");
        EXPECT_ANY_THROW(e.AtualizaTituloReceber());
        // Even after the failure the statement and the edit state are restored. Without that,
        // later saves from this editor would run with the wrong update statement.
        EXPECT_EQ(e.MainTable->updateSql().modifySql, modificacao);
        EXPECT_EQ(e.MainTable->state(), dataset::State::Edit);
    }).B_AlteraClick();
}

TEST_F(TituloReceberDetalheTest, BoletoSoComNotaAutorizada)
{
    // Title 1 leads through note 80 to a fiscal note in situation "E", title 2 through note 81 to
    // one in situation "A", and title 4 to none. Only the first is refused.
    db().adminExec("insert into trelm_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento) values (70, 'E', 4321), (71, 'A', 4322)");
    db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (80, 70), (81, 71)");
    db().adminExec("insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida) values (1, 1, 80), (2, 2, 81)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_NO_THROW(e.VerificaSituacaoNota(2));
        EXPECT_NO_THROW(e.VerificaSituacaoNota(4)); // no note
        // In the normal mode the refusal is a message followed by Abort, and its dialog is the
        // single one scripted below.
        EXPECT_THROW(e.VerificaSituacaoNota(1), platform::Abort);
        // With this flag on, the same refusal comes as an exception that carries the text and
        // shows no dialog, so the caller decides how to tell the user.
        e.ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            e.VerificaSituacaoNota(1);
            ADD_FAILURE();
        } catch (const std::runtime_error& x) {
            EXPECT_EQ(QString::fromUtf8(x.what()), QString::fromUtf8("Só é possível visualizar o boleto se a Nota Fiscal 4321 estiver Autorizada!"));
        }
        // The flag belongs to the editor, which the list may open again, so it is put back before
        // leaving.
        e.ImpressaoBoletoPelaTelaTituloReceber = false;
    });
    d.ok(QString::fromUtf8("Só é possível visualizar o boleto se a Nota Fiscal 4321 estiver Autorizada! Por favor, verifique!"));
    j.B_AlteraClick();
}

TEST_F(TituloReceberDetalheTest, ContaDoBancoCorrespondenteInativaOuDeOutroBanco)
{
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome, banco_correspondente) values (341, 'ITAU', 1), (237, 'BRADESCO', 0)");
    db().adminExec("insert into trelm_fin.agencia (sequencial_agencia, codigo_banco) values (1, 341), (2, 237)");
    // Account 501 names 502, of another bank, as its correspondent. Account 503 is flagged "N" and
    // 504 has no flag, so the two differ in why they are not active.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa, "
                   "numero_conta, nome, ativa, seq_conta_correspondente) values "
                   "(501, 1, 341, 1, '5010', 'ITAU COBRANCA', 'S', 502), (502, 2, 237, 1, '5020', 'BRADESCO CORRESPONDENTE', 'S', null), "
                   "(503, 1, 341, 1, '5030', 'ITAU ENCERRADA', 'N', null), (504, 1, 341, 1, '5040', 'ITAU SEM SITUACAO', null, null)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        // Writes bank, account key and number together, as a completed choice would leave them.
        // ValidaContaCorrente is then called directly, without going through the field's exit.
        const auto conta = [&q](int banco, int chave, const char* numero) {
            q.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
            q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(chave);
            q.fieldByName(QStringLiteral("NUMERO_CONTA")).setValue(QString::fromLatin1(numero));
        };
        // The two accounts change places. The title takes the correspondent's account 502, bank
        // 237 and number 5020, while the account chosen, 501 of bank 341, moves to the
        // correspondent fields and its panel appears.
        conta(341, 501, "5010");
        e.ValidaContaCorrente();
        EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value().toInt(), 502);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_BANCO")).value().toInt(), 237);
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_CONTA")).value().toString(), QStringLiteral("5020"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).value().toInt(), 501);
        EXPECT_EQ(q.fieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).value().toInt(), 341);
        EXPECT_FALSE(e.pnlCorrespondente->isHidden());
        // Only an account flagged "S" is active.
        for (const auto& [chave, numero] : {std::pair{503, "5030"}, std::pair{504, "5040"}}) {
            conta(341, chave, numero);
            EXPECT_THROW(e.ValidaContaCorrente(), platform::Abort);
            // Besides refusing, the check clears the account key and sets PesquisarConta, so the
            // next exit of the field searches again and does not trust the refused account.
            EXPECT_TRUE(e.PesquisarConta);
            EXPECT_TRUE(q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value().isNull());
        }
        // Account 502 is active but belongs to bank 237, so giving it with bank 341 gets the third
        // message.
        conta(341, 502, "5020");
        EXPECT_THROW(e.ValidaContaCorrente(), platform::Abort);
    });
    // The dialogs are answered in this order: one for 503, one for 504, then the one for the
    // account of another bank.
    d.ok(QString::fromUtf8("Número da conta inválido! Verifique!"));
    d.ok(QString::fromUtf8("Número da conta inválido! Verifique!"));
    d.ok(QString::fromUtf8("Conta corrente inválida ou não pertence ao banco informado!"));
    j.B_AlteraClick();
}

// The editor is kept between openings: each title shows its own client's CNPJ, and a registered
// collection of a miscellaneous title keeps its bank locked from the start.
TEST_F(TituloReceberDetalheTest, CadaAberturaMostraOCnpjDoSeuClienteEOBancoDaCobranca)
{
    db().adminExec("update trelm_fin.cliente set cgc = '11.111.111/0001-11' where codigo_cliente = 10;"
                   "update trelm_fin.cliente set cgc = null where codigo_cliente = 14");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = abre();
    // The titles are loaded together and reached with locate, so the same list and its editor
    // serve the three openings; a list made anew for each title would hide text left over from the
    // one before.
    j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), 0);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        j.Q_Titulo_Receber->setParam(QString::fromLatin1(s), QStringLiteral("S"));
    j.AbreTitulos(false);
    // Title 5 comes between two titles of client 10, so an old CNPJ left on the label would show
    // there, and a label that stayed empty would show at title 2.
    const std::pair<int, const char*> casos[] = {{1, "11.111.111/0001-11"}, {5, ""}, {2, "11.111.111/0001-11"}};
    for (const auto& [chave, cnpj] : casos) {
        SCOPED_TRACE(chave);
        ASSERT_TRUE(j.Q_Titulo_Receber->locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave));
        // The names from the structured binding are captured by explicit copies, because C++17
        // does not let a lambda capture such a name directly.
        d.modal([&, cnpj = cnpj, chave = chave](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
            EXPECT_EQ(e.lblCNPJ->text(), QString::fromLatin1(cnpj));
            // Titles 1 and 5 are collected as registered slips ("CO"), title 2 has no species.
            EXPECT_EQ(e.edtBanco->isEnabled(), chave == 2);
            e.MainTable->cancel();
            e.B_SairClick();
        }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
        j.B_AlteraClick();
    }
}

// "Objeto de Custo" is offered where the company requires one, or where the title has one.
TEST_F(TituloReceberDetalheTest, ObjetoDeCustoSoOndeAEmpresaExigeOuOTituloTem)
{
    db().adminExec("insert into trelm_fin.parametros (codigo_empresa, obrigatorio_objeto_custo) values (1, 0)");
    // The cases build on one another and the database is not set back between them. The third
    // switches the requirement off again, so the field can only be visible because the title has
    // cost object 7.
    const struct {
        const char* sql;
        bool visivel;
    } casos[] = {{"select 1", false},
                 {"update trelm_fin.parametros set obrigatorio_objeto_custo = 1 where codigo_empresa = 1", true},
                 {"update trelm_fin.parametros set obrigatorio_objeto_custo = 0 where codigo_empresa = 1;"
                  "update trelm_fin.titulo_receber set codigo_objeto_custo = 7 where sequencial_titulo_receber = 2", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        db().adminExec(c.sql);
        // The list is made again after each statement, so the editor cannot show a setting read
        // for the case before.
        lista_.reset();
        ScriptedDialogs d;
        edita(2, d, [&c](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.edtObjetoCusto->isVisibleTo(&e), c.visivel);
        }).B_AlteraClick();
    }
}

// The title's remark is typed on the Documento tab and saved with it, at most 1024 characters.
TEST_F(TituloReceberDetalheTest, ObservacaoDigitadaEGravadaAte1024)
{
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(2, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.mObservacao->setFocus();
        // The text has 18 + 1100 = 1118 characters, so 94 are cut. The cut is checked in the
        // widget and, after the save, in the database.
        e.mObservacao->setPlainText(QStringLiteral("COBRAR NA ENTREGA ") + QString(1100, QLatin1Char('X')));
        EXPECT_EQ(e.mObservacao->toPlainText().size(), 1024);
        e.B_Grava->click();
    });
    j.B_AlteraClick();
    // The 17 characters are the typed words without the blank after them, which shows that the end
    // of the text was cut and not the beginning.
    EXPECT_EQ(valor("select length(observacao) || ' ' || substr(observacao, 1, 17) from trelm_fin.titulo_receber "
                    "where sequencial_titulo_receber = 2"),
              "1024 COBRAR NA ENTREGA");
}

// Above the tabs, the "Usuários" box shows who created and who approved the title, read-only;
// the document fields carry their captions.
TEST_F(TituloReceberDetalheTest, CaixaUsuariosELegendasDosCampos)
{
    // Creator and approver get different names and dates, so a field bound to the wrong column is
    // noticed.
    db().adminExec("update trelm_fin.titulo_receber set usuario_criacao = 'CRIADOR', data_criacao = date '2026-01-02', "
                   "situacao_aprovacao = 'A', usuario_aprovacao = 'GERENTE', data_aprovacao = date '2026-01-03' "
                   "where sequencial_titulo_receber = 1");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_TRUE(e.gbUsuarios);
        EXPECT_EQ(e.gbUsuarios->title(), QString::fromUtf8("Usuários"));
        EXPECT_TRUE(e.gbUsuarios->isVisibleTo(&e));
        QStringList vistos;
        for (const char* c : {"USUARIO_CRIACAO", "DATA_CRIACAO", "USUARIO_APROVA", "DATA_APROVA"}) {
            // The field is looked up by its object name, "nome_" and the column. ASSERT_TRUE stops
            // before a missing field is used.
            auto* campo = e.gbUsuarios->findChild<QLineEdit*>(QStringLiteral("nome_") + QString::fromLatin1(c));
            ASSERT_TRUE(campo) << c;
            EXPECT_TRUE(campo->isReadOnly()) << c;
            vistos << campo->text();
        }
        EXPECT_EQ(vistos.at(0), QStringLiteral("CRIADOR"));
        // Just the beginning is compared, so a time of day shown after the date does not matter.
        EXPECT_TRUE(vistos.at(1).startsWith(QStringLiteral("02/01/2026"))) << vistos.at(1).toStdString();
        EXPECT_EQ(vistos.at(2), QStringLiteral("GERENTE"));
        EXPECT_TRUE(vistos.at(3).startsWith(QStringLiteral("03/01/2026"))) << vistos.at(3).toStdString();
        QStringList legendas;
        // The captions are gathered from the whole editor, so this checks that they exist and not
        // where they stand.
        for (const QLabel* l : e.findChildren<QLabel*>())
            legendas << l->text();
        for (const char* l : {"Local", "Objeto Custo", "Conta Corrente", "Vencimento Original", "Moeda", "%  até"})
            EXPECT_TRUE(legendas.contains(QString::fromUtf8(l))) << l;
    });
    j.B_AlteraClick();
}

TEST_F(TituloReceberDetalheTest, ReaberturaAbreUmNovoTituloDoAnterior)
{
    ScriptedDialogs d;
    // The editor opens on a record in insert state, not on title 1. The new number is the old one
    // with "-1" added, the link to the previous title holds its key, and value, client and empenho
    // are carried over.
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        EXPECT_EQ(q.state(), dataset::State::Insert);
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_TITULO")).value().toString(), QStringLiteral("1001-1"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR")).value().toInt(), 1);
        EXPECT_EQ(q.fieldByName(QStringLiteral("ORIGEM")).value().toString(), QStringLiteral("D"));
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR")).value().toDouble(), 100.0);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value().toInt(), 10);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value().toInt(), 100);
    });
    // The button is hidden in this list, so the handler is called directly.
    EXPECT_TRUE(j.b_reabertura->isHidden());
    j.b_reaberturaClick();
}

// Sets title 1 up for the approval request: a company that requires approval of manual
// receivables, and a manual title still pending. The tests then drive the button and read the
// outcome from the database.
class AprovacaoTituloReceberTest : public TituloReceberDetalheTest {
protected:
    void SetUp() override
    {
        TituloReceberDetalheTest::SetUp();
        db().adminExec("insert into trelm_fin.parametros (codigo_empresa, obrig_aprov_receber_manuais) values (1, 1)");
        db().adminExec("update trelm_fin.titulo_receber set manual = 1, situacao_aprovacao = 'P' where sequencial_titulo_receber = 1");
        // The user may change typed titles, so only the approval locks them.
        db().adminExec("update trelm_rh.funcionario set alterar_titulo = '1'");
    }
    // Read from the stored row and not from the editor, so a situation changed only on screen
    // would not pass.
    std::string situacao() { return valor("select situacao_aprovacao from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"); }
    std::string anexos() { return valor("select count(*) from trelm_fin.titulo_receber_anexo where sequencial_titulo_receber = 1"); }
};

TEST_F(AprovacaoTituloReceberTest, EnviaTravaEGuardaORelatorioUmaVez)
{
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.b_EnviarAprovacao->isHidden());
        EXPECT_FALSE(e.edtNumero->isReadOnly());
        // One click asks, stores the new situation, attaches the report and locks the fields. The
        // checks after it cover all of these, since any of them could fail without the others.
        e.b_EnviarAprovacao->click();
        EXPECT_EQ(situacao(), "N");
        EXPECT_EQ(anexos(), "1");
        EXPECT_TRUE(e.edtNumero->isReadOnly());
        EXPECT_TRUE(e.pnlSituacaoAprovacao->text().contains(QString::fromUtf8("Aguardando Aprovação")));
        EXPECT_TRUE(e.pnlSituacaoAprovacao->styleSheet().contains(QStringLiteral("yellow")));
        EXPECT_EQ(e.b_EnviarAprovacao->text(), QString::fromUtf8("Retornar Edição"));
        // The button now reads "Retornar Edição", but a title still waiting cannot come back: a
        // message answers and the situation stays "N". Only an approved title is returned by this
        // button, as the next test shows.
        e.b_EnviarAprovacao->click(); // refused while waiting
        EXPECT_EQ(situacao(), "N");
    });
    // The answers are used in the order given: the question of the first click, then the refusal
    // of the second. They are scripted before B_AlteraClick, which opens the editor.
    d.yes(QString::fromUtf8("Deseja Enviar para Aprovação o Título à Receber?"));
    d.ok(QString::fromUtf8("Existem Solicitações Pendentes de Aprovação"));
    j.B_AlteraClick();
}

TEST_F(AprovacaoTituloReceberTest, AprovadoVoltaParaEdicaoEUmaFalhaNaoMudaNada)
{
    // Overrides the "P" that SetUp gave to title 1, so the editor opens on a locked title.
    db().adminExec("update trelm_fin.titulo_receber set situacao_aprovacao = 'A' where sequencial_titulo_receber = 1");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.edtNumero->isReadOnly()); // approved: locked
        e.b_EnviarAprovacao->click();
        // The approval is removed in the database and the field locks are lifted in the same
        // window, without opening the title again.
        EXPECT_EQ(situacao(), "P");
        EXPECT_FALSE(e.edtNumero->isReadOnly());
    });
    d.yes(QString::fromUtf8("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"));
    j.B_AlteraClick();
    lista_.reset();

    // The stored report fails: the title stays pending and nothing is stored.
    db().adminExec("create function trelm_fin.falha_anexo() returns trigger language plpgsql as "
                   "$$ begin raise exception 'sem espaco'; end $$");
    // The trigger makes storing the report fail, which is one step of sending the title to
    // approval.
    db().adminExec("create trigger falha_anexo before insert or update on trelm_fin.titulo_receber_anexo "
                   "for each row execute function trelm_fin.falha_anexo()");
    ScriptedDialogs f;
    TF_Titulo_Receber_Novo& k = edita(1, f, [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.b_EnviarAprovacao->click();
        // The situation and the report belong together: when the report cannot be stored, the
        // title must not be left waiting for approval without it. The button also keeps its first
        // caption, so the user can try again.
        EXPECT_EQ(situacao(), "P");
        EXPECT_EQ(anexos(), "0");
        EXPECT_EQ(e.b_EnviarAprovacao->text(), QString::fromUtf8("Enviar Aprovação"));
    });
    // The confirmation comes first and the failure message after it. The message is matched by its
    // beginning, because the database's error text follows.
    f.yes(QString::fromUtf8("Deseja Enviar para Aprovação"));
    f.ok(QString::fromUtf8("Falha ao enviar o Título à Receber para Aprovação. Erro: "));
    k.B_AlteraClick();
}

TEST_F(AprovacaoTituloReceberTest, EscondidoSemExigenciaOuForaDeManualDiversos)
{
    db().adminExec("update trelm_fin.parametros set obrig_aprov_receber_manuais = 0");
    ScriptedDialogs d;
    edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_TRUE(e.b_EnviarAprovacao->isHidden()); }).B_AlteraClick();
    lista_.reset();
    // The requirement is switched on again before manual is set to 0, so the second opening hides
    // the button for that reason alone.
    db().adminExec("update trelm_fin.parametros set obrig_aprov_receber_manuais = 1");
    db().adminExec("update trelm_fin.titulo_receber set manual = 0 where sequencial_titulo_receber = 1");
    ScriptedDialogs m;
    edita(1, m, [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_TRUE(e.b_EnviarAprovacao->isHidden()); }).B_AlteraClick();
}

// A new title taken from "Diversos" to "Previsões" loses the approval request at once.
TEST_F(AprovacaoTituloReceberTest, NovoTituloForaDeDiversosPerdeOPedido)
{
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = sobre(-1);
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
        EXPECT_FALSE(e.b_EnviarAprovacao->isHidden());
        // The origin is changed both ways, which shows that the button follows the choice at once
        // and is not merely hidden for good after the first change.
        e.ItensOrigem[1]->click();
        EXPECT_TRUE(e.b_EnviarAprovacao->isHidden());
        e.ItensOrigem[0]->click();
        EXPECT_FALSE(e.b_EnviarAprovacao->isHidden());
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    j.B_NovoClick();
}

TEST_F(TituloReceberDetalheTest, NumeroDaParcelaDividido)
{
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int primeira;
    };
    // The number is divided at "/" even when the separator given is "-". In "123-4-A" the part
    // after the prefix still counts as 4, so the next is 5. Without a separator "77" has no prefix
    // and goes on to 78. A part that is not a number, as in "ABC/X", starts the count at 1.
    const Caso casos[] = {{"123/1", "-", "123", 2}, {"123-4-A", "-", "123", 5}, {"77", "", "", 78},
                          {"ABC/X", "/", "ABC", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const auto n = receivables::DivideNumeroParcela(sessao(), QString::fromLatin1(c.numero), QString::fromLatin1(c.separador));
        EXPECT_EQ(n.prefixo, QString::fromLatin1(c.prefixo));
        EXPECT_EQ(receivables::PrimeiraParcela(n.parcela), c.primeira);
    }
}

TEST_F(TituloReceberDetalheTest, ParcelasCopiadasComDuplicadoQueInterrompe)
{
    db().adminExec("insert into trelm_fin.parametros (codigo_empresa, separador_sufixo_parcela) values (1, '-')");
    db().adminExec("update trelm_fin.titulo_receber set numero_titulo = '123/1', valor = 500, "
                   "data_vencimento_original = date '2027-01-10' where sequencial_titulo_receber = 1");
    // The request repeats the data of title 1 as stored above. Step and kind of due date are left
    // at their defaults, and the dates expected below are 30 days apart.
    receivables::PedidoParcelas p;
    p.chave = 1;
    p.empresa = 1;
    p.especie = 1;
    p.cliente = 10;
    p.numero = QStringLiteral("123/1");
    p.emissao = QDateTime(QDate(2026, 1, 2), QTime());
    p.vencimentoOriginal = QDate(2027, 1, 10);
    p.quantidade = 2;
    double ultima = 0;
    EXPECT_TRUE(receivables::GeraParcelas(sessao(), p, ultima));
    EXPECT_GT(ultima, 0);
    // Keys from 100000 upwards belong to titles made during the test, so the fixture's own titles
    // stay out of the result. Both copies keep the full 500; the value is not divided among them.
    EXPECT_EQ(valor("select string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM') || ' ' || valor::int, ',' "
                    "order by numero_titulo) from trelm_fin.titulo_receber where sequencial_titulo_receber >= 100000"),
              "1232 09/02 500,1233 11/03 500");
    // The list numbered 33 holds the two new keys, the last of them equal to ultima. This is the
    // list from which the receivables window relates installments to a note.
    EXPECT_EQ(clausula(33), "2/" + std::to_string(static_cast<long long>(ultima)));

    // Three more from the same number: the first already exists, nothing more is made.
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Operação não permitida! Já existe um título a receber com este mesmo número"));
    // The numbering starts again from "123/1", so the first number asked for is one that was just
    // made.
    p.quantidade = 3;
    const double antes = ultima;
    // The refusal is reported by the return value as well as by the message. ultima keeps its old
    // key, and the count stays at 2, so the numbers after the duplicate were not tried.
    EXPECT_FALSE(receivables::GeraParcelas(sessao(), p, ultima));
    EXPECT_EQ(ultima, antes);
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber >= 100000"), "2");
}

TEST_F(TituloReceberDetalheTest, GerarParcelasPelaJanelaEFecharReiniciaALista)
{
    // Returns a handler that types a quantity into the installments window, confirms and closes
    // it. It is used twice, once for each press of the button.
    const auto gera = [](const char* quantidade) {
        return [quantidade](QDialog& w) {
            auto& g = dynamic_cast<TF_GerarParcelasContasReceber&>(w);
            g.Edit1->setText(QString::fromLatin1(quantidade));
            g.B_OK->click();
            g.close();
        };
    };
    // Installments of title 1 take the numbers 1002 and 1003. The suffix frees these numbers,
    // which would otherwise be refused as duplicates.
    db().adminExec("update trelm_fin.titulo_receber set numero_titulo = numero_titulo || 'B' where sequencial_titulo_receber in (2, 3)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = sobre(1);
    d.modal([&](QDialog& w) {
        auto& ed = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
        // The window is confirmed but the question after it is answered No, so the count stays at
        // the five titles of the fixture.
        ed.b_parcelaClick(); // answered No: nothing made
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), "5");
        ed.b_parcelaClick();
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber"), "7");
        // The editor goes on with the last installment.
        EXPECT_EQ(ed.MainTable->fieldByName(QStringLiteral("NUMERO_TITULO")).value().toString(), QStringLiteral("1003"));
        // The editor remembers that installments were made, and this is what makes the list start
        // afresh when it closes.
        EXPECT_EQ(ed.gerou_parcela, 1);
        // The editor may or may not be editing after the installments, so the cancel is made only
        // when there is something to cancel.
        if (ed.MainTable->state() != dataset::State::Browse)
            ed.MainTable->cancel();
        ed.B_SairClick();
    }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    // These answers are consumed while the editor is open, in this order: window and No for the
    // first press, then window, Yes and the final message for the second.
    d.modal(gera("2"), QStringLiteral("F_GerarParcelasContasReceber"));
    d.no(QString::fromUtf8("Confirma a criação das parcelas?"));
    d.modal(gera("2"), QStringLiteral("F_GerarParcelasContasReceber"));
    d.yes(QString::fromUtf8("Confirma a criação das parcelas?"));
    d.ok(QStringLiteral("Parcelas geradas com sucesso !"));
    j.B_AlteraClick();
    // Closing after installments: the list is back on open titles with an empty search text.
    EXPECT_TRUE(j.CheckBox1->isChecked());
    EXPECT_FALSE(j.CheckBox2->isChecked());
    EXPECT_TRUE(j.Edit1->text().isEmpty());
    EXPECT_EQ(j.ComboBox1->currentText(), QStringLiteral("Numero Titulo"));
}

} // namespace trelm::test

namespace trelm::test {

// Inactive parties are refused with the message of the field left; a client chosen while the
// payee is empty becomes the payee.
TEST_F(TituloReceberDetalheTest, SaidaDasPartesInativasEClienteComoCedente)
{
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        // The return type is written out so that the lambda gives back the field itself; by
        // default it would return a copy, and setting a value would not reach the record.
        const auto f = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
        struct Caso {
            const char* coluna;
            int codigo;
            // A pointer to the exit handler lets one loop run the three fields. The handler is
            // called directly, without moving the focus.
            void (TF_Titulo_Receber_Novo_Detalhe::*saida)();
        };
        const Caso casos[] = {{"CODIGO_CLIENTE", 11, &TF_Titulo_Receber_Novo_Detalhe::edtClienteExit},
                              {"CODIGO_CLIENTE_EMITENTE", 11, &TF_Titulo_Receber_Novo_Detalhe::edtEmitenteExit},
                              {"CODIGO_REPRESENTANTE", 2, &TF_Titulo_Receber_Novo_Detalhe::edtAgenteExit}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            f(c.coluna).setValue(c.codigo);
            EXPECT_THROW((e.*c.saida)(), platform::Abort);
        }
        // A payee of 0 counts as empty, not just a null one, so client 12 is copied into it.
        f("CODIGO_CLIENTE").setValue(12);
        f("CODIGO_CEDENTE").setValue(0);
        e.edtClienteExit();
        EXPECT_EQ(f("CODIGO_CEDENTE").value().toInt(), 12);
        f("CODIGO_CLIENTE_EMITENTE").setValue(999); // unknown: no name, nothing to check
        e.edtEmitenteExit();
    });
    // One message for each case of the loop, in the same order. The two exits after the loop must
    // add none, which remaining() confirms at the end.
    d.ok(QStringLiteral("Esse Cliente encontra-se inativado"));
    d.ok(QStringLiteral("Esse Emitente encontra-se inativado"));
    d.ok(QStringLiteral("Esse Agente encontra-se inativado"));
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// Empenho codes under both charts, and the cost object the accounting account dictates.
TEST_F(TituloReceberDetalheTest, EmpenhoEContaContabilComObjetoDeCusto)
{
    db().adminExec("insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, tipo) values (91, 'R')");
    // Empenhos 700 and 701 may be used in finance and 702 may not. Their accounts differ in the
    // cost centre: 700 has one, with cost object 9, and 701 has none.
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, ativo, codigo_grupo_empenho, descricao, tipo_empenho_financeiro) values "
                   "(700, 1, 91, 'VENDAS', 1), (701, 1, 91, 'OUTRAS', 1), (702, 1, 91, 'SEM FINANCEIRO', 0)");
    db().adminExec("insert into trelm_fis.conta_contabil (codigo_conta_contabil, ativo, codigo_empresa, conta, possui_centro_custo) values "
                   "(70, 1, 1, 700, 1), (71, 1, 1, 701, 0)");
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao) values (9, 1, 'ABATE')");
    db().adminExec("insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) values (70, 9, 700)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        const auto f = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
        struct Caso {
            int plano, empenho;
        };
        // The first two are looked up as empenhos: 999 does not exist and 702 is not for finance.
        // The third looks for 999 as a ledger account. This is the order of the messages scripted
        // below.
        for (const Caso c : {Caso{0, 999}, Caso{0, 702}, Caso{1, 999}}) {
            e.plano_contas_unificado = c.plano;
            f("CODIGO_EMPENHO").setValue(c.empenho);
            EXPECT_THROW(e.edtEmpenhoExit(), platform::Abort);
        }
        e.plano_contas_unificado = 1;
        // Account 700 has exactly one cost object, so the code is filled in and the field closed;
        // there is nothing to choose.
        f("CODIGO_EMPENHO").setValue(700);
        e.edtEmpenhoExit();
        EXPECT_EQ(f("CODIGO_OBJETO_CUSTO").value().toInt(), 9);
        EXPECT_FALSE(e.b_ObjetoCusto->isEnabled());
        EXPECT_TRUE(e.edtObjetoCusto->isReadOnly());
        // An account without a cost centre goes the other way: the 9 just filled in is cleared,
        // and the button stays closed because no cost object may be given.
        e.verifica_conta_contabil(701);
        EXPECT_TRUE(f("CODIGO_OBJETO_CUSTO").value().isNull());
        EXPECT_FALSE(e.b_ObjetoCusto->isEnabled());
    });
    d.ok(QStringLiteral("Empenho Desativado!!"));
    d.ok(QString::fromUtf8("Empenho não ativado para Financeiro!!"));
    d.ok(QString::fromUtf8("Conta Contábil Desativada!!"));
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// Under the unified chart a parent ledger account takes no entries: it is left out of the list,
// warned on leaving the field and refused at save, while its child passes all three.
TEST_F(TituloReceberDetalheTest, ContaContabilPaiForaDaListaAvisadaERecusada)
{
    // Account 4102 is the parent of 41020001, and both are active and marked for finance, so being
    // a parent is the only ground for refusing 4102. Title 1 starts on the child.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1;"
                   "insert into trelm_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) values "
                   "(4102, 'CUSTO DA MATERIA PRIMA', 1, 1, 1), (41020001, 'COMPRA DE GADO A VISTA', 1, 1, 1);"
                   "insert into trelm_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, conta_pai, ativo, financeiro) values "
                   "(1, 1, 4102, null, 1, 1), (2, 1, 41020001, 4102, 1, 1);"
                   "update trelm_fin.titulo_receber set codigo_empenho = 41020001 where sequencial_titulo_receber = 1;"
                   "update trelm_rh.funcionario set alterar_titulo = '1'");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&d](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Field& empenho = e.MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO"));
        QList<int> listadas;
        // The pick list is only read here and then cancelled, so the title's account stays as it
        // was.
        d.modal([&](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal&>(w);
            for (int i = 0; i < p.Query.recordCount(); ++i)
                listadas << p.Query.valueAt(i, QString::fromUtf8("Código")).toInt();
            p.B_Cancela->click();
        }, QStringLiteral("F_PesquisaGlobal"));
        e.b_Empenho->click();
        EXPECT_TRUE(listadas.contains(41020001));
        EXPECT_FALSE(listadas.contains(4102));

        // The answer is scripted inside the editor, immediately before the exit it belongs to,
        // because the pick list above has to be used up first.
        d.ok(QString::fromUtf8("Não pode haver lançamentos para conta 4102 porque ela não é do Ultimo Nível"));
        empenho.setValue(4102);
        EXPECT_THROW(e.edtEmpenhoExit(), platform::Abort);
        empenho.setValue(41020001);
        e.edtEmpenhoExit();

        // The code is set on the record without running the field's exit, so the refusal has to
        // come from the check made at save. Its wording differs from that of the exit.
        empenho.setValue(4102);
        e.mObservacao->setFocus();
        d.ok(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa"));
        e.B_Grava->click();
        // The refused save leaves the title in edit state, and the same window can save it once
        // the child account is back.
        EXPECT_EQ(e.MainTable->state(), dataset::State::Edit);
        empenho.setValue(41020001);
        e.B_Grava->click();
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(valor("select codigo_empenho from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "41020001");
}

// A number two accounts of the bank share is asked in the pick list; cancelling it clears the
// number and the name.
// The cost-object list of an account with several: only the account's active ones, searched by
// column and operator; the choice fills code and description.
TEST_F(TituloReceberDetalheTest, ObjetoDeCustoEscolhidoEntreOsDaConta)
{
    db().adminExec("insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, tipo) values (91, 'R')");
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, ativo, codigo_grupo_empenho, descricao, tipo_empenho_financeiro) values "
                   "(700, 1, 91, 'VENDAS', 1)");
    db().adminExec("insert into trelm_fis.conta_contabil (codigo_conta_contabil, ativo, codigo_empresa, conta, possui_centro_custo) values "
                   "(70, 1, 1, 700, 1)");
    // Objects 9 and 10 should be offered. Object 11 is linked to the account but inactive, and 12
    // is active but not linked, so each of them tests one of the two conditions.
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao) values "
                   "(9, 1, 'ABATE'), (10, 1, 'DESOSSA'), (11, 0, 'INATIVO'), (12, 1, 'OUTRA CONTA')");
    db().adminExec("insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) values "
                   "(70, 9, 700), (70, 10, 700), (70, 11, 700)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [&d](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.plano_contas_unificado = 1;
        e.MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO")).setValue(700);
        e.edtEmpenhoExit();
        // With two active objects nothing is filled in by itself; the button stays enabled so that
        // the user can choose.
        ASSERT_TRUE(e.b_ObjetoCusto->isEnabled());
        QStringList listados;
        d.modal([&](QDialog& w) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(w);
            dataset::Query& q = p.Query;
            for (int i = 0; i < q.recordCount(); ++i)
                listados << q.valueAt(i, QString::fromUtf8("Descrição")).toString();
            ASSERT_TRUE(q.locate(QString::fromUtf8("Código"), 10));
            p.B_Ok->click();
        }, QStringLiteral("F_PesquisaGlobal5"));
        e.b_ObjetoCusto->click();
        // Sorted before the comparison, so the test does not depend on the order of the pick list.
        listados.sort();
        EXPECT_EQ(listados, (QStringList{QStringLiteral("ABATE"), QStringLiteral("DESOSSA")}));
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value().toInt(), 10);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).value().toString(), QStringLiteral("DESOSSA"));
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(TituloReceberDetalheTest, NumeroDeContaRepetidoPedeAContaNaPesquisa)
{
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (341, 'ITAU')");
    db().adminExec("insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, nome) values (1, 341, 'CENTRO'), (2, 341, 'SETOR SUL')");
    // Number 7000 is used by an account in each of two agencies of the bank, and 7100 by one
    // account alone.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa, "
                   "numero_conta, nome, ativa) values (601, 1, 341, 1, '7000', 'ITAU CENTRO', 'S'), (602, 2, 341, 1, '7000', 'ITAU SUL', 'S'), "
                   "(603, 1, 341, 1, '7100', 'ITAU UNICA', 'S')");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        const auto f = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
        f("CODIGO_BANCO").setValue(341);
        // PesquisarConta has to be set before the exit, as after typing, so that the number is
        // searched again even when it is the same as before.
        const auto digita = [&](const char* numero) {
            f("NUMERO_CONTA").setValue(QString::fromLatin1(numero));
            e.PesquisarConta = true;
            e.edtContaExit();
        };
        // A number that belongs to one account is resolved without a dialog, so nothing is
        // scripted for it.
        digita("7100");
        EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").value().toInt(), 603);
        digita("7000");
        EXPECT_EQ(f("SEQUENCIAL_CONTA_CORRENTE").value().toInt(), 602);
        EXPECT_EQ(f("NUMERO_CONTA").value().toString(), QStringLiteral("7000"));
        // The same number is typed a third time and the pick list is cancelled. The number is then
        // cleared, so the title does not keep a number without a definite account.
        digita("7000");
        EXPECT_TRUE(f("NUMERO_CONTA").value().isNull());
    });
    d.ok(QString::fromUtf8("Existem várias contas correntes com o número informado"));
    d.modal([](QDialog& w) {
        auto& p = static_cast<TF_PesquisaGlobal&>(w);
        // The pick list shows the three accounts of the bank, 7100 included, and not just the two
        // that share the number.
        EXPECT_EQ(p.Query.recordCount(), 3);
        ASSERT_TRUE(p.Query.locate(QStringLiteral("ID"), 602));
        p.B_Ok->click();
    }, QStringLiteral("F_PesquisaGlobal"));
    d.ok(QString::fromUtf8("Existem várias contas correntes com o número informado"));
    d.modal([](QDialog& w) { static_cast<TF_PesquisaGlobal&>(w).B_Cancela->click(); }, QStringLiteral("F_PesquisaGlobal"));
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// A registered-collection species on a "Diversos" title brings its bank (chosen here from the
// bank pick list first) and its rates, which the value turns into daily interest and fine.
TEST_F(TituloReceberDetalheTest, EspecieDeCobrancaRegistradaTrazBancoETaxas)
{
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (341, 'ITAU'), (237, 'BRADESCO')");
    db().adminExec("insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa) "
                   "values (5, 'REGISTRADA', 'CO', 341, 2, 2)");
    db().adminExec("update trelm.config_trelm set calculo_mora = 'METODO_C', calculo_multa = 'METODO_C'");
    // Not yet collected as a registered slip, so its bank is free to choose.
    db().adminExec("update trelm_fin.titulo_receber set id_especie_cobranca = null where sequencial_titulo_receber = 1");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        const auto f = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
        ASSERT_EQ(f("ORIGEM").value().toString(), QStringLiteral("D"));
        // The bank is chosen first and differs from the species' bank, so the next step shows that
        // the species replaces a bank already given.
        e.b_Banco->click();
        EXPECT_EQ(f("CODIGO_BANCO").value().toInt(), 237);
        // Leaving the species brings bank 341 and its description, and closes the bank field and
        // its button, since a registered collection is tied to that bank.
        f("ID_ESPECIE_COBRANCA").setValue(5);
        e.edtEspecieCobrancaExit();
        EXPECT_EQ(f("CODIGO_BANCO").value().toInt(), 341);
        EXPECT_EQ(f("DESCRICAO_ESPECIE_COBRANCA").value().toString(), QStringLiteral("REGISTRADA"));
        EXPECT_FALSE(e.edtBanco->isEnabled());
        EXPECT_FALSE(e.b_Banco->isEnabled());
        // The rates of the species are turned into amounts when the value is left: 1000 at a rate
        // of 2 gives 2.00 a day and a fine of 20.00, the METODO_C row of the calculation table
        // above.
        f("VALOR").setValue(1000);
        e.edtValorExit();
        EXPECT_DOUBLE_EQ(f("MORA_DIARIA").value().toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(f("MULTA").value().toDouble(), 20.0);
    });
    d.modal([](QDialog& w) {
        auto& p = static_cast<TF_PesquisaGlobal&>(w);
        ASSERT_TRUE(p.Query.locate(QString::fromUtf8("Código"), 237));
        p.B_Ok->click();
    }, QStringLiteral("F_PesquisaGlobal"));
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// A new title in a foreign currency: its value converted at today's rate, the issue day's rate
// falling back to the previous day's.
TEST_F(TituloReceberDetalheTest, ValorEmMoedaEstrangeiraConvertido)
{
    // Yesterday's rate is 4 and today's is 5. Because they differ, an amount shows which day's
    // rate was used.
    db().adminExec("insert into trelm_fin.valor_indice (codigo_indice, data, valor) values (2, current_date - 1, 4), (2, current_date, 5)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        const auto f = [&q](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
        f("CODIGO_INDICE").setValue(2);
        f("VALOR").setValue(100);
        f("DATA_EMISSAO").setValue(QDate(2000, 1, 1)); // no rate that day
        e.ConverteValor();
        // 100 at today's rate of 5 gives 500.00, and the open value follows it.
        EXPECT_DOUBLE_EQ(f("VALOR_CONVERTIDO").value().toDouble(), 500.0);
        EXPECT_DOUBLE_EQ(f("VALOR_ABERTO").value().toDouble(), 500.0);
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL_CONVERTIDO").value().toDouble(), 100.0);
        EXPECT_DOUBLE_EQ(f("COTACAO_HOJE").value().toDouble(), 4.0);
        // The exchange rate: an invoiced title's own when it has one, else the issue day's.
        f("DATA_EMISSAO").setValue(QDate::currentDate().addDays(-1));
        // The title's own rate of 5.25 counts only for origin F and only when it is neither null
        // nor 0. In the other three cases the rate is that of the issue day, which is yesterday
        // here, hence 4.
        for (const auto& [origem, faturamento, cambio] : std::initializer_list<std::tuple<const char*, QVariant, double>>{
                 {"F", 5.25, 5.25}, {"F", QVariant(), 4.0}, {"F", 0, 4.0}, {"D", 5.25, 4.0}}) {
            f("ORIGEM").setValue(QString::fromLatin1(origem));
            f("VALOR_CAMBIO_FATURAMENTO").setValue(faturamento);
            e.ConverteValor();
            EXPECT_DOUBLE_EQ(f("VALOR_CAMBIO").value().toDouble(), cambio) << origem << " " << faturamento.toString().toStdString();
        }
        f("ORIGEM").setValue(QStringLiteral("D"));
        // Leaving the value shows the receipts' foreign-currency panels for another currency
        // only, labelled with its symbol.
        for (const auto& [indice, estrangeira, cifra] :
             std::initializer_list<std::tuple<int, bool, const char*>>{{2, true, "US$"}, {1, false, "R$"}, {2, true, "US$"}}) {
            // The currency goes foreign, national and foreign again, so the panels are seen to
            // close and to come back, with their symbol changing each time.
            f("CODIGO_INDICE").setValue(indice);
            e.edtValorExit();
            EXPECT_EQ(!e.pnlMoedaEstrangeira->isHidden(), estrangeira) << indice;
            EXPECT_EQ(!e.pnlCotacao->isHidden(), estrangeira) << indice;
            EXPECT_EQ(e.lblCifraEstrangeira->text(), QString::fromLatin1(cifra)) << indice;
        }
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// The names beside the codes come with the row, and the field exits fill them; the national
// currency's symbol is shown beside the amounts of a title in another currency only.
TEST_F(TituloReceberDetalheTest, NomesDosCodigosECifraDaMoedaNacional)
{
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome) values (341, 'ITAU'), (237, 'BRADESCO')");
    db().adminExec("insert into trelm_fin.agencia (sequencial_agencia, codigo_banco) values (1, 341), (2, 237)");
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa, "
                   "numero_conta, nome, ativa) values (501, 1, 341, 1, '5010', 'ITAU COBRANCA', 'S'), (502, 2, 237, 1, '5020', 'BRADESCO MOV', 'S')");
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, descricao) values (7, 'ABATE')");
    // Every code of title 1 whose name is checked points to a row with a name of its own. The
    // account is 502 of bank 237, and its correspondent 501 of bank 341, so names taken from the
    // wrong side are noticed.
    db().adminExec("update trelm_fin.titulo_receber set codigo_banco = 237, sequencial_conta_corrente = 502, numero_conta = '5020', "
                   "banco_correspondente = 341, seq_conta_correspondente = 501, codigo_cedente = 12, codigo_representante = 1, "
                   "codigo_objeto_custo = 7, codigo_indice = 2 where sequencial_titulo_receber = 1");
    db().adminExec("insert into trelm_fin.valor_indice (codigo_indice, data, valor) values (2, date '2026-01-02', 5)");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // A missing field gives the text "<sem campo>", which then fails the comparison with the
        // column's name beside it instead of using a null pointer.
        const auto nome = [&e](const char* campo) {
            auto* w = e.findChild<QLineEdit*>(QStringLiteral("nome_") + QString::fromLatin1(campo));
            return w ? w->text() : QStringLiteral("<sem campo>");
        };
        const std::pair<const char*, const char*> nomes[] = {
            {"RAZAO_SOCIAL_EMPRESA_ORIGEM", "FRIGORIFICO TESTE"}, {"RAZAO_SOCIAL_CLIENTE", "ACOUGUE BOM PRECO"},
            {"RAZAO_SOCIAL_CEDENTE", "D'AVILA 50% CARNES"}, {"RAZAO_SOCIAL_REPRESENTANTE", "AGENTE ATIVO"},
            {"DESCRICAO_EMPENHO", "VENDA DE CARNE"}, {"DESCRICAO_OBJETO_CUSTO", "ABATE"}, {"NOME_BANCO", "BRADESCO"},
            {"NOME_CONTA_CORRENTE", "BRADESCO MOV"}, {"NOME_BANCO_CORRESPONDENTE", "ITAU"}, {"NOME_CONTA_CORRES", "ITAU COBRANCA"},
            {"DESCRICAO_INDICE", "DOLAR"}};
        for (const auto& [campo, esperado] : nomes)
            EXPECT_EQ(nome(campo), QString::fromUtf8(esperado)) << campo;
        EXPECT_EQ(e.edtContaCorrespondente->text(), QStringLiteral("5010"));
        // The open value in the title's currency, at the issue day's rate.
        EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR_ABERTO_DOLAR")).value().toDouble(), 20.0);
        EXPECT_FALSE(e.lblCifraAbatimento->isHidden());
        EXPECT_EQ(e.lblCifraValorAtualizado->text(), QStringLiteral("R$"));
        // Exits fill the names of codes typed now.
        dataset::Query& q = *e.MainTable;
        q.fieldByName(QStringLiteral("CODIGO_BANCO")).setValue(341);
        e.edtBancoExit();
        // Index 1 is the national currency, so leaving the field also hides the symbols beside the
        // amounts, and the reduction takes the number format of the value.
        q.fieldByName(QStringLiteral("CODIGO_INDICE")).setValue(1);
        e.edtIndiceExit();
        EXPECT_EQ(nome("NOME_BANCO"), QStringLiteral("ITAU"));
        EXPECT_EQ(nome("DESCRICAO_INDICE"), QStringLiteral("REAL"));
        EXPECT_TRUE(e.lblCifraAbatimento->isHidden());
        EXPECT_TRUE(e.lblCifraValorAtualizado->isHidden());
        EXPECT_EQ(q.fieldByName(QStringLiteral("ABATIMENTO")).displayFormat, q.fieldByName(QStringLiteral("VALOR")).displayFormat);
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

// Leaving "Fechamento Câmbio" runs the discount's exit: an empty discount becomes 0 and its date
// is cleared.
TEST_F(TituloReceberDetalheTest, FechamentoCambioSaiComoODesconto)
{
    // A discount that is null but has a date, so both effects of the exit can be seen.
    db().adminExec("update trelm_fin.titulo_receber set desconto = null, data_desconto = date '2099-01-01' where sequencial_titulo_receber = 1");
    ScriptedDialogs d;
    TF_Titulo_Receber_Novo& j = edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        dataset::Query& q = *e.MainTable;
        q.edit();
        EXPECT_FALSE(q.fieldByName(QStringLiteral("DATA_DESCONTO")).value().isNull());
        // The signal is sent directly, which runs the connected exit without typing in the field
        // or moving the focus.
        emit e.edtFechamentoCambio->editingFinished();
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("DESCONTO")).value().toDouble(), 0.0);
        EXPECT_FALSE(q.fieldByName(QStringLiteral("DESCONTO")).value().isNull());
        EXPECT_TRUE(q.fieldByName(QStringLiteral("DATA_DESCONTO")).value().isNull());
        EXPECT_TRUE(e.dtDesconto->isReadOnly());
    });
    j.B_AlteraClick();
    EXPECT_EQ(d.remaining(), 0);
}

} // namespace trelm::test

namespace trelm::test {

// Today's quotation is dropped on a tab change only for a title with nothing open that was
// received; closing gives the summary back its plain captions.
TEST_F(TituloReceberDetalheTest, TrocaDeAbaZeraACotacaoDeTituloRecebido)
{
    // Two conditions are crossed: whether the title still has something open and whether a receipt
    // exists. Title 3 has nothing open and title 1 does, so only the first case meets both
    // conditions and loses the quotation.
    struct Caso {
        int chave;
        bool recebimento;
        double cotacao;
    };
    for (const Caso c : {Caso{3, true, 0}, Caso{3, false, 5}, Caso{1, true, 5}}) {
        SCOPED_TRACE(c.chave * 10 + c.recebimento);
        // Receipts are removed on every turn; otherwise the one given to title 3 in the first case
        // would still be there in the second.
        db().adminExec("delete from trelm_fin.recebimento_titulo");
        if (c.recebimento)
            db().adminExec(QStringLiteral("insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, "
                                          "codigo_tipo_baixa, data, valor_bruto, valor_liquido, moeda_recebimento, usuario) "
                                          "values (1, %1, 5, date '2026-01-05', 10.49, 10.49, 1, 'CAIXA')")
                               .arg(c.chave)
                               .toStdString());
        ScriptedDialogs d;
        TF_Titulo_Receber_Novo& j = edita(c.chave, d, [&c](TF_Titulo_Receber_Novo_Detalhe& e) {
            dataset::Field& cotacao = e.MainTable->fieldByName(QStringLiteral("COTACAO_HOJE"));
            // A quotation of 5 is put in by hand, so the 0 expected in the first case can only
            // come from the tab change.
            cotacao.setValue(5);
            e.PageControl1->setCurrentWidget(e.tsHistorico);
            EXPECT_DOUBLE_EQ(cotacao.value().toDouble(), c.cotacao);
            EXPECT_TRUE(e.lblMoedaNacional->text().startsWith(QStringLiteral("Moeda Nacional (R$)")));
        });
        j.B_AlteraClick();
        // The list keeps the editor after it is closed, so its captions can still be read here.
        // This has to happen before lista_.reset() destroys both.
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(*j.F_Titulo_Receber_Novo_Detalhe);
        EXPECT_EQ(e.lblMoedaNacional->text(), QStringLiteral("Moeda Nacional"));
        EXPECT_EQ(e.lblMoedaE1->text(), QStringLiteral("Liquidado"));
        lista_.reset();
    }
}

// Showing a title: the accounting account fills the cost object it dictates, a refused code is
// told without leaving the title unlocked, and the focus goes to the first field that is free.
TEST_F(TituloReceberDetalheTest, AberturaContaContabilCodigoRecusadoEPrimeiroCampo)
{
    ScriptedDialogs d;
    edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The first field is free for this title and gets the focus; it is the starting point for
        // the next opening, where it is closed.
        EXPECT_EQ(e.focusWidget(), e.DBEdit11);
        EXPECT_FALSE(e.pnlNotaEntrada->isVisibleTo(&e)) << "no incoming note";
    }).B_AlteraClick();
    lista_.reset();
    // From a loading the companies and the client are closed: the focus skips them.
    db().adminExec("update trelm_fin.titulo_receber set sequencial_romaneio = 1 where sequencial_titulo_receber = 1");
    ScriptedDialogs r;
    edita(1, r, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.DBEdit11->isEnabled());
        // With the first fields closed, the focus goes to the species, which can still be edited.
        EXPECT_EQ(e.focusWidget(), e.edtEspecie);
    }).B_AlteraClick();
    lista_.reset();
    // The unified chart: account 700 has one cost object; the invoiced title 3 is on a parent
    // account, which is told on opening while the title still opens locked.
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1");
    db().adminExec("insert into trelm_ger.empenho (codigo_empenho, ativo, codigo_grupo_empenho, descricao, tipo_empenho_financeiro) values "
                   "(700, 1, 1, 'VENDAS', 1)");
    db().adminExec("insert into trelm_fis.conta_contabil (codigo_conta_contabil, ativo, codigo_empresa, conta, possui_centro_custo) values "
                   "(70, 1, 1, 700, 1)");
    db().adminExec("insert into trelm_ger.objeto_custo (codigo_objeto_custo, ativo, descricao) values (9, 1, 'ABATE')");
    db().adminExec("insert into trelm_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo, conta) values (70, 9, 700)");
    // The loading is taken away again, so this opening differs from the first just in the chart
    // and the account.
    db().adminExec("update trelm_fin.titulo_receber set codigo_empenho = 700, sequencial_romaneio = null where sequencial_titulo_receber = 1");
    ScriptedDialogs u;
    edita(1, u, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The cost object is there without any field having been left, so it was filled in while
        // the title was being shown.
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value().toInt(), 9);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).asString(), QStringLiteral("ABATE"));
    }).B_AlteraClick();
    lista_.reset();
    ScriptedDialogs f;
    TF_Titulo_Receber_Novo& j = edita(3, f, [](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The message about the account interrupts the opening, but the locks of an invoiced title
        // must be in place all the same.
        EXPECT_TRUE(e.edtNumero->isReadOnly());
        EXPECT_TRUE(e.edtCliente->isReadOnly());
        EXPECT_FALSE(e.b_Cliente->isEnabled());
    });
    // This answer is used during the opening itself, before the checks of the handler run.
    f.ok(QString::fromUtf8("Conta Contábil Desativada!!"));
    j.B_AlteraClick();
    EXPECT_EQ(f.remaining(), 0);
}

} // namespace trelm::test

namespace trelm::test {

// Opening a title and leaving it changes nothing: closing asks nothing and writes nothing.
TEST_F(TituloReceberDetalheTest, AbrirEFecharNaoAlteraOTitulo)
{
    // The titles differ in origin and in client, so opening runs through different rules; none of
    // them may leave a trace in the record.
    for (int chave : {1, 3, 4, 5}) {
        SCOPED_TRACE(chave);
        ScriptedDialogs d;
        TF_Titulo_Receber_Novo& j = sobre(chave);
        d.modal([](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(w);
            QStringList alterados;
            for (int i = 0; i < e.MainTable->fieldCount(); ++i) {
                const dataset::Field& f = e.MainTable->field(i);
                // Calculated fields are left out because they are filled on display and not
                // stored. The values are compared as text, so a null and an empty text count as
                // the same.
                if (!f.isCalculated() && f.value().toString() != f.oldValue().toString())
                    alterados << f.name();
            }
            EXPECT_TRUE(alterados.isEmpty()) << alterados.join(QLatin1Char(',')).toStdString();
            // The editor is left without the cancel that other handlers make first, because
            // closing an untouched title is what is being tested.
            e.B_SairClick();
        }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
        j.B_AlteraClick();
        EXPECT_EQ(d.remaining(), 0);
        lista_.reset();
    }
}

} // namespace trelm::test
