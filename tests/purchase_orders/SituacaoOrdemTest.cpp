// The order's state actions: the button tables of the list and the editor, the closing checks,
// and the actions driven through the list's buttons over the demo orders (situation read back,
// closing date and user, approval history, refusals, declined confirmations).

#include "framework/login/C_Login.h"
#include "platform/dataset/Query.h"
#include "purchase_orders/SituacaoOrdem.h"
#include "purchase_orders/U_JustificativaOrdemCompraGado.h"
#include "purchase_orders/U_OrdemCompraJustificativaPreco.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/TestSettings.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Walks BotoesEstadoLista through the situations with the right to approve on or off. The two FE
// rows differ in just that flag: with it the approve button is on, without it off, while closing
// stays available in both.
TEST(SituacaoOrdemRegras, ListButtonsBySituation)
{
    struct Caso {
        const char* situacao;
        bool aprovador;
        // Held as optionals because a button may be left undecided: an empty value matches only
        // another empty value, so nullopt is a different result from false.
        std::optional<bool> fechar, cancelar, calcular, aprovar;
        Figura figuraFechar, figuraAprovar;
        const char* dicaFechar;
    };
    // Stands for "no decision". In the RE and AC rows the table must leave the calculate button
    // unset there, and a plain false would fail the comparison.
    const std::optional<bool> nada;
    const Caso casos[] = {
        {"PE", true, true, true, false, false, Figura::Fechar, Figura::Aprovar, "Fecha Ordem Compra"},
        {"FE", true, true, false, false, true, Figura::Retorna, Figura::Aprovar, "Desfazer fechamento"},
        {"FE", false, true, false, false, false, Figura::Retorna, Figura::Aprovar, "Desfazer fechamento"},
        {"CA", true, false, true, false, false, Figura::Fechar, Figura::Aprovar, "Fecha Ordem Compra"},
        {"AP", true, false, false, false, true, Figura::Fechar, Figura::Retorna, "Fecha Ordem Compra"},
        {"RE", true, false, false, nada, false, Figura::Fechar, Figura::Aprovar, "Fecha Ordem Compra"},
        {"AC", true, false, false, nada, false, Figura::Fechar, Figura::Aprovar, "Fecha Ordem Compra"},
    };
    for (const Caso& c : casos) {
        // Names the row in a failure, for example "FE aprovador" against "FE", since the loop runs
        // every row inside one test.
        SCOPED_TRACE(std::string(c.situacao) + (c.aprovador ? " aprovador" : ""));
        const auto b = BotoesEstadoLista(QString::fromLatin1(c.situacao), c.aprovador);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->fechar.habilitado, c.fechar);
        EXPECT_EQ(b->cancelar.habilitado, c.cancelar);
        EXPECT_EQ(b->calcular.habilitado, c.calcular);
        EXPECT_EQ(b->aprovar.habilitado, c.aprovar);
        EXPECT_EQ(b->fechar.figura, c.figuraFechar);
        EXPECT_EQ(b->aprovar.figura, c.figuraAprovar);
        EXPECT_EQ(b->fechar.dica, QString::fromUtf8(c.dicaFechar));
    }
    EXPECT_EQ(BotoesEstadoLista("AC", true)->calcular.dica, "Desfazer calculo de acerto");
    // A situation outside the table gives an empty result, not a set of disabled buttons, so
    // callers must test it before reading a button.
    EXPECT_FALSE(BotoesEstadoLista("XX", true));
}

// The first row has every condition met, and each refusing row changes one argument of it, so a
// failure points to the condition that was lost.
TEST(SituacaoOrdemRegras, SettlementListButtonOnlyForCalculatedOrdersInvoicedFromTheOrder)
{
    // Of these three shapes only the middle one, with its first flag set and its second unset,
    // disables the button. Both flags false still enables it, which is different from having no
    // first settlement at all (nullopt), where the button stays off.
    const PrimeiroAcertoComNota fechadoComNota{true, true}, abertoComNota{true, false}, semNota{false, false};
    const struct {
        const char* caso;
        int gera;
        bool linhas;
        std::optional<PrimeiroAcertoComNota> primeiro;
        const char* situacao;
        bool habilitado;
    } casos[] = {
        {"closed settlement with invoice", 1, true, fechadoComNota, "AC", true},
        {"settlement rows without invoice", 1, true, semNota, "AC", true},
        {"open settlement with invoice", 1, true, abertoComNota, "AC", false},
        {"not calculated", 1, true, fechadoComNota, "RE", false},
        {"no settlement with invoices", 1, true, std::nullopt, "AC", false},
        {"incomplete price lines", 1, false, fechadoComNota, "AC", false},
        {"invoicing not generated from the order", 0, true, fechadoComNota, "AC", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HabilitaAcertoOrdem(c.gera, c.linhas, c.primeiro, QString::fromLatin1(c.situacao)), c.habilitado) << c.caso;
}

// Covers how the situation, the modification number and the user's rights combine. In the FE and
// AP pairs, taking the rights away turns off cancelling, approving and the discount table, but
// leaves the close and modify values as they were.
TEST(SituacaoOrdemRegras, EditorButtonsBySituationModificationAndRights)
{
    struct Caso {
        const char* situacao;
        // Null, zero and a positive number are three different inputs. For FE, null gives the
        // usual closed state with the close button on, 12 turns that button off and selects
        // Negociacao::Modificacao, and 0 gives no result.
        QVariant modifica;
        DireitosEditor direitos;
        // False means that BotoesEstadoEditor returns an empty optional. The remaining columns of
        // such a row are filler and are not compared.
        bool aplica;
        bool fechar, cancelar, aprovar;
        // Empty for PE, where the table takes no decision on the modify button; the other rows
        // that apply demand a definite true or false.
        std::optional<bool> modificar;
        bool desconto, futuro;
        Negociacao negociacao;
    };
    const DireitosEditor todos{true, true, true};
    const DireitosEditor nenhum{false, false, false};
    const Caso casos[] = {
        {"PE", QVariant(), nenhum, true, true, true, false, std::nullopt, true, true, Negociacao::Liberada},
        {"FE", QVariant(), todos, true, true, true, true, false, true, false, Negociacao::Inalterada},
        {"FE", QVariant(), nenhum, true, true, false, false, false, false, false, Negociacao::Inalterada},
        {"FE", QVariant(12), todos, true, false, true, true, false, true, false, Negociacao::Modificacao},
        {"FE", QVariant(0), todos, false, false, false, false, std::nullopt, false, false, Negociacao::Inalterada},
        {"CA", QVariant(), todos, true, false, true, false, false, true, false, Negociacao::Inalterada},
        {"AC", QVariant(), todos, true, false, false, false, false, true, false, Negociacao::Inalterada},
        {"AP", QVariant(), todos, true, false, true, true, true, true, false, Negociacao::Inalterada},
        {"AP", QVariant(), nenhum, true, false, false, false, true, false, false, Negociacao::Inalterada},
        {"RE", QVariant(), todos, true, false, false, false, true, true, false, Negociacao::Recebida},
    };
    for (const Caso& c : casos) {
        // A null modification prints as an empty text and zero as "0", which tells the FE rows
        // with and without a number apart in a failure.
        SCOPED_TRACE(std::string(c.situacao) + " " + c.modifica.toString().toStdString());
        const auto b = BotoesEstadoEditor(QString::fromLatin1(c.situacao), c.modifica, c.direitos);
        ASSERT_EQ(bool(b), c.aplica);
        // Reached only when the missing result was the expected one, as the assertion above has
        // already compared it with the row.
        if (!b)
            continue;
        EXPECT_EQ(b->fechar.habilitado, c.fechar);
        EXPECT_EQ(b->cancelar.habilitado, c.cancelar);
        EXPECT_EQ(b->aprovar.habilitado, c.aprovar);
        EXPECT_EQ(b->modificar, c.modificar);
        EXPECT_EQ(b->tabelaDesconto, c.desconto);
        EXPECT_EQ(b->mercadoFuturo, c.futuro);
        EXPECT_EQ(b->negociacao, c.negociacao);
    }
    // Dereferenced without a check because the loop has already met FE and AP with these same
    // arguments and found a result for both.
    EXPECT_EQ(BotoesEstadoEditor("FE", QVariant(), todos)->fechar.figura, Figura::Retorna);
    EXPECT_EQ(BotoesEstadoEditor("AP", QVariant(), todos)->aprovar.dica, QString::fromUtf8("Desfazer aprovação"));
}

TEST(SituacaoOrdemRegras, PaymentPercentagesAndApprovalSettings)
{
    // With no payment forms at all the message asks for them to be registered, instead of
    // reporting that 0 falls short of 100%.
    EXPECT_EQ(ValidaPercentuaisFormaPagamento(0, 0), QString::fromUtf8("É necessário cadastrar as Formas de Pagamento! "));
    EXPECT_TRUE(ValidaPercentuaisFormaPagamento(2, 99.99).contains(QString::fromUtf8("não atingiu 100%")));
    EXPECT_TRUE(ValidaPercentuaisFormaPagamento(2, 100.01).contains(QString::fromUtf8("ultrapassou 100%")));
    // The three parts are added as binary doubles, which cannot hold such decimals exactly, so the
    // check may not depend on an exact sum. Any tolerance must stay below a hundredth, because
    // 99.99 and 100.01 have to be refused.
    EXPECT_TRUE(ValidaPercentuaisFormaPagamento(3, 33.34 + 33.33 + 33.33).isEmpty());
    // With 1 and 2 as the first arguments the third decides: 0 is incoherent, 1 is coherent. When
    // the first is 0 the same 2 and 0 are accepted.
    EXPECT_FALSE(ParametrizacaoAprovacaoCoerente(1, 2, 0));
    EXPECT_TRUE(ParametrizacaoAprovacaoCoerente(1, 2, 1));
    EXPECT_TRUE(ParametrizacaoAprovacaoCoerente(0, 2, 0));
    // The same second argument gives both answers: 2 against 1 approves by itself, 1 against 1
    // does not.
    EXPECT_TRUE(AprovaAutomaticamente(2, 1));
    EXPECT_FALSE(AprovaAutomaticamente(1, 1));
}

class SituacaoOrdemTest : public test::OrdemCompraTestBase {
protected:
    // Reads the stored column by SQL instead of the list's field, so a test sees what the action
    // wrote and not what the screen shows.
    std::string situacao(int ordem)
    {
        return valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = " + std::to_string(ordem));
    }
    // Counts the history rows of one type, so a test can tell one row from a duplicate. The count
    // arrives as text and is converted here.
    int historico(int ordem, const char* tipo)
    {
        return std::stoi(valor("select count(*) from trelm_pec.historico_aprovacao_compra where id_ordem_compra_gado = " +
                               std::to_string(ordem) + " and tipo = '" + tipo + "'"));
    }
    static void login(test::ScriptedDialogs& d) { test::EntraComSenhaDaSessao(d); }
};

// Drives one button through closing and reopening, then through three refusals. The answers are
// queued before each click because click() runs the handler, dialogs included, before it returns.
TEST_F(SituacaoOrdemTest, CloseReopenAndRefusalsThroughTheListButtons)
{
    // A declined confirmation changes nothing.
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.no("Deseja fechar a ordem selecionada?");
        // The same button closes or reopens depending on the situation of the selected order; with
        // PE it asks to close.
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3000), "PE");
    // Closed: the situation read back, the closing date and user written by the closing step.
    ordem(3000);
    EXPECT_TRUE(lista().B_Fechar->isEnabled());
    {
        test::ScriptedDialogs d;
        d.yes("Deseja fechar a ordem selecionada?");
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3000), "FE");
    // The count is 1 only if the row meets both conditions, so a closing that leaves out the date
    // or the user reads as 0.
    EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"
                    " and data_fechamento = current_date and usuario_fechamento is not null"),
              "1");
    // Selecting the order again compares the list's own field with the value stored in the table.
    // The accented field name needs fromUtf8.
    EXPECT_EQ(ordem(3000).fieldByName(QString::fromUtf8("Situação")).asString(), "FE");
    EXPECT_EQ(lista().B_Fechar->toolTip(), "Desfazer fechamento");
    // Reopened.
    {
        test::ScriptedDialogs d;
        d.yes("Deseja desfazer o fechamento?");
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3000), "PE");
    // Order 3003 has no payment forms; 3001's transport planning is finished.
    ordem(3003);
    {
        test::ScriptedDialogs d;
        // No confirmation is queued here: the payment check answers before the user is asked
        // whether to close. The monitoring number below is checked only after a yes.
        d.ok("Percentual informado na Ordem de Compra: 0%!");
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3003), "PE");
    // The monitoring number required and blank.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 1,"
                   " obrigat_numero_monitoramento = 1 where codigo_empresa = 1;"
                   "update trelm_pec.ordem_compra_gado set numero_monitoramento_tac = null where id_ordem_compra_gado = 3000");
    // The parameters were changed behind the list by direct SQL, so they are opened again and the
    // list reloaded before the order is selected.
    lista().AbreParametros(1);
    reabre();
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja fechar a ordem selecionada?");
        d.ok(QString::fromUtf8("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3000), "PE");
    ordem(3001);
    {
        test::ScriptedDialogs d;
        // Order 3001 is already closed, so this click tries to reopen it. The refusal comes
        // without a question and the order stays FE.
        d.ok(QString::fromUtf8("há planejamento de transporte finalizado"));
        lista().B_Fechar->click();
    }
    EXPECT_EQ(situacao(3001), "FE");
}

// Approves, undoes the approval and then fails a login, with the order returning to FE before the
// last step. The history grows with each action instead of being rewritten.
TEST_F(SituacaoOrdemTest, ApprovalAndItsUndoWriteOneHistoryRowEach)
{
    // The permission must exist before the order is selected: without the approver flag the button
    // table keeps approval off for a closed order.
    db().adminExec("insert into trelm_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, '" +
                   UsuarioAtual().toStdString() + "')");
    ordem(3001);
    // click() on a disabled button does nothing, so a missing permission would otherwise show up
    // only later, as an unchanged situation.
    ASSERT_TRUE(lista().B_Aprovar->isEnabled());
    {
        test::ScriptedDialogs d;
        // The login is queued first because it comes before the confirmation, both for approving
        // and for undoing.
        login(d);
        d.yes("Deseja aprovar a ordem selecionada?");
        lista().B_Aprovar->click();
    }
    EXPECT_EQ(situacao(3001), "AP");
    EXPECT_EQ(historico(3001, "AP"), 1);
    EXPECT_EQ(lista().B_Aprovar->toolTip(), QString::fromUtf8("Desfazer aprovação"));
    {
        test::ScriptedDialogs d;
        login(d);
        d.yes(QString::fromUtf8("Deseja desfazer aprovação?"));
        lista().B_Aprovar->click();
    }
    EXPECT_EQ(situacao(3001), "FE");
    EXPECT_EQ(historico(3001, "CA"), 1);
    // The undo adds a row of type CA and keeps the earlier AP row, so the approval can still be
    // read from the history.
    EXPECT_EQ(historico(3001, "AP"), 1);
    // A failed second login calls nothing.
    {
        test::ScriptedDialogs d;
        // A result of 0 ends the login without acceptance. Only the mismatch message is queued
        // after it: the approval question must not be reached.
        d.modalResult(0);
        d.ok(QString::fromUtf8("Usuário e Senha não conferem!"));
        lista().B_Aprovar->click();
    }
    EXPECT_EQ(situacao(3001), "FE");
}

TEST_F(SituacaoOrdemTest, CancelGoesOnHoweverTheJustificationClosesAndUndoClearsIt)
{
    // Closed by its window button after typing: the order is cancelled with that text.
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja cancelar a ordem selecionada?");
        // The handler receives whichever dialog opens. Casting to a reference throws if it is not
        // the justification window, so a different window cannot pass unnoticed.
        d.modal([](QDialog& w) {
            auto& j = dynamic_cast<TF_JustificativaOrdemCompraGado&>(w);
            j.DBMemo1->setFocus();
            // The text is typed and the window closed without touching B_Sair, so what was typed
            // has to reach the order without the save button.
            QTest::keyClicks(j.DBMemo1, QStringLiteral("Frete caro"));
            j.close();
        });
        lista().B_Cancelar->click();
    }
    EXPECT_EQ(situacao(3000), "CA");
    EXPECT_EQ(valor("select justificativa_cancelamento from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
              "Frete caro");
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja desfazer o cancelamento?");
        // On a cancelled order the cancel button asks to undo, so one button serves both
        // directions, as with closing.
        lista().B_Cancelar->click();
    }
    EXPECT_EQ(situacao(3000), "PE");
    // Saved with "&Gravar".
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja cancelar a ordem selecionada?");
        d.modal([](QDialog& w) {
            auto& j = dynamic_cast<TF_JustificativaOrdemCompraGado&>(w);
            j.DBMemo1->setFocus();
            j.DBMemo1->setPlainText("Pecuarista desistiu");
            j.B_Sair->click();
        });
        lista().B_Cancelar->click();
    }
    EXPECT_EQ(situacao(3000), "CA");
    EXPECT_EQ(valor("select justificativa_cancelamento from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
              "Pecuarista desistiu");
    ordem(3000);
    {
        test::ScriptedDialogs d;
        d.yes("Deseja desfazer o cancelamento?");
        lista().B_Cancelar->click();
    }
    EXPECT_EQ(situacao(3000), "PE");
    // coalesce turns a null into "-", so this value shows that the undo cleared the column and did
    // not just change the situation.
    EXPECT_EQ(valor("select coalesce(justificativa_cancelamento, '-') from trelm_pec.ordem_compra_gado"
                    " where id_ordem_compra_gado = 3000"),
              "-");
    // A received order cannot be cancelled.
}

TEST_F(SituacaoOrdemTest, AnEmptySearchLeavesNoStateButtonToAct)
{
    TF_OrdemCompra& j = lista();
    ordem(3000);
    // Establishes that the button was on for the listed order; otherwise finding it off after the
    // empty search would prove nothing.
    ASSERT_TRUE(j.B_Cancelar->isEnabled());
    const std::string ordens = valor("select count(*) from trelm_pec.ordem_compra_gado");
    // A period without orders: the buttons no longer stand for the order listed before.
    j.E_DataBase->setDate(hoje().addYears(5));
    j.B_Localiza->click();
    ASSERT_TRUE(j.MainTable->isEmpty());
    for (QToolButton* b : {j.B_Fechar, j.B_Cancelar, j.B_Calcular, j.B_Aprovar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Reached anyway (a shortcut, a caller), they ask nothing and write nothing.
    test::ScriptedDialogs d;
    // The handlers are called directly because click() would stop at the disabled button. No
    // answers are queued, as each handler must return before it asks anything.
    j.B_CancelarClick();
    j.B_FecharClick();
    j.B_CalcularClick();
    j.B_AprovarClick();
    EXPECT_EQ(valor("select count(*) from trelm_pec.ordem_compra_gado"), ordens);
    EXPECT_EQ(situacao(3000), "PE");
}

} // namespace

namespace {

// Runs the state actions from the order editor. edita receives the order, the steps to perform in
// the open editor and a function that queues the dialogs those steps will raise.
class SituacaoEditorTest : public test::EditorOrdemCompraTest {
protected:
    std::string situacao(int ordem)
    {
        return valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = " + std::to_string(ordem));
    }
    // Being static, it can be called from the lambdas below that capture nothing.
    static void login(test::ScriptedDialogs& d) { test::EntraComSenhaDaSessao(d); }
    // Gives the current user two of the rights on which the editor's buttons depend. It has to run
    // before edita, so that the editor opens with them.
    void direitos()
    {
        db().adminExec("insert into trelm_rh.funcionario (username, alterar_valor_negociado, cancelar_ordem_compra_gado) values ('" +
                       UsuarioAtual().toStdString() + "', 1, 1)");
    }
};

TEST_F(SituacaoEditorTest, ModifyingAnApprovedOrderReopensItWithARequestAndOneUndoRow)
{
    direitos();
    const std::string pedidos = "select count(*) from trelm_pec.modifica_oc where id_ordem_compra_gado = 3002";
    // The order may already have requests in the demo data, so the test compares with this
    // starting count instead of with 1.
    const int antes = std::stoi(valor(pedidos));
    edita(
        3002,
        [&](TF_OrdemCompraDetalhe& e) {
            // These two states are the AP row of the editor table with the rights given: modifying
            // on, closing off.
            EXPECT_TRUE(e.B_Modificar->isEnabled());
            EXPECT_FALSE(e.B_Fechar->isEnabled());
            e.B_Modificar->click();
            EXPECT_EQ(e.MainTable->fieldByName(QString::fromUtf8("Situação")).asString(), "FE");
            // The click leaves the order FE with a positive modification number while the editor
            // is still open. That is the FE row with 12 in the button table, which is why the
            // modify button goes off.
            EXPECT_GT(e.MainTable->fieldByName("ID_MODIFICA_OC").asInteger(), 0);
            EXPECT_FALSE(e.B_Modificar->isEnabled());
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { login(d); });
    EXPECT_EQ(situacao(3002), "FE");
    EXPECT_EQ(valor("select count(*) from trelm_pec.historico_aprovacao_compra where id_ordem_compra_gado = 3002 and tipo = 'CA'"),
              "1");
    EXPECT_EQ(std::stoi(valor(pedidos)), antes + 1);
}

// Both refusals come before the login, so none is queued and the order remains approved.
TEST_F(SituacaoEditorTest, ModifyingIsRefusedWithAReceiptOrASettlement)
{
    direitos();
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) values (99001, 3002, 0)");
    edita(
        3002,
        [&](TF_OrdemCompraDetalhe& e) {
            e.B_Modificar->click();
            EXPECT_EQ(e.MainTable->fieldByName(QString::fromUtf8("Situação")).asString(), "AP");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok(QString::fromUtf8("Já existe(m) acerto(s) relacionado(s)")); });
    EXPECT_EQ(situacao(3002), "AP");
    db().adminExec("insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (99001, 3002)");
    // The settlement from the first half is still there, yet the message is about the receipt:
    // when both exist, the receipt is reported.
    edita(
        3002,
        [&](TF_OrdemCompraDetalhe& e) {
            e.B_Modificar->click();
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok("A ordem de compra já possui recebimento"); });
    EXPECT_EQ(situacao(3002), "AP");
}

// The rights are not granted here because a PE order can be closed without them. The question
// comes first, then the justification window, and a refusal there leaves the order open.
TEST_F(SituacaoEditorTest, ClosingAboveThePriceTableNeedsItsJustificationBeforeThePackageCloses)
{
    db().adminExec("update trelm_pec.item_ordem_compra_gado set situacao = 'AM' where id_ordem_compra_gado = 3000");
    struct Caso {
        const char* nome;
        bool confirma;
        const char* texto;
        const char* esperado;
    };
    // The three rows share order 3000 and their order matters: the refused ones leave it PE, so
    // the last can still close it. The first has a valid text that cancelling must discard, and
    // the second confirms three spaces, which count as no justification.
    const Caso casos[] = {{"cancelled", false, "Acima por qualidade", "PE"},
                          {"blank", true, "   ", "PE"},
                          {"given", true, "Acima por qualidade", "FE"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edita(
            3000,
            [&](TF_OrdemCompraDetalhe& e) {
                e.B_Fechar->click();
                e.B_Sair->click();
            },
            [&](test::ScriptedDialogs& d) {
                d.yes("Deseja fechar a ordem selecionada?");
                d.modal([&](QDialog& w) {
                    auto& j = dynamic_cast<TF_OrdemCompraJustificativaPreco&>(w);
                    j.MemoJustificativa->setPlainText(QString::fromUtf8(c.texto));
                    (c.confirma ? j.B_Sair : j.bCancelar)->click();
                });
                // The warning is expected in the two refused rows alone; in the last one the order
                // closes with nothing more shown.
                if (std::string(c.esperado) == "PE")
                    d.ok(QString::fromUtf8("Atenção Informe a Justificativa"));
            });
        EXPECT_EQ(situacao(3000), c.esperado);
    }
    // Text and date are joined so that one value checks both. In SQL a null on either side makes
    // the whole result null, so a missing date fails too.
    EXPECT_EQ(valor("select justificativa_acima_tabela || '|' || to_char(data_fechamento, 'YYYY-MM-DD') from"
                    " trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
              "Acima por qualidade|" + QDate::currentDate().toString(Qt::ISODate).toStdString());
}

} // namespace
