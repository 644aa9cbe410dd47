// The order editor's advances and payee accounts offscreen over the demo order 3040 (rancher
// JOAO BATISTA, entity 1: an active account at Caixa, an inactive one at Bradesco; advances with a
// written-off payable, an open payable and none; one payee account).

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DataGrid.h"
#include "purchase_orders/Adiantamentos.h"
#include "purchase_orders/DetalheAdiantamentos.h"
#include "purchase_orders/DetalheContasBancarias.h"
#include "purchase_orders/U_OrdemCompraAdiantamento.h"
#include "purchase_orders/U_OrdemCompraContaFavorecido.h"
#include "purchase_orders/U_OrdemCompraDetalheRelAdiantamento.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Field names such as "Agência" and many expected messages hold accented letters, so these
// literals must be read as UTF-8. A Latin-1 conversion would split each accented letter in two,
// and neither the field lookup nor the text comparison would match.
QString u(const char* s) { return QString::fromUtf8(s); }

// The tests drive the real editor and dialogs, then judge the outcome by reading the tables back.
// The string helpers below serve as snapshots: a test takes one before the action and compares it
// afterwards, so an unwanted write shows up as a changed string.
class AdiantamentosTest : public test::EditorOrdemCompraTest {
protected:
    // Joins bank, agency and account of the supplier row into one value, so a single comparison
    // covers all three, for instance "341/0777/123456" after a save that updates the supplier.
    std::string fornecedor() { return valor("select codigo_banco || '/' || codigo_agencia || '/' || conta_corrente_fornecedor"
                                            " from trelm_mat.fornecedor where id_entidade = 1"); }
    // Pairs each account key of entity 1 with its payee type. Comparing two snapshots reveals a
    // changed type as well as an added or removed account.
    std::string tiposPessoa() { return valor("select string_agg(id_conta_corrente_entidade || tipo_pessoa_favorecido, ',' order by 1)"
                                             " from trelm_fin.conta_corrente_entidade where id_entidade = 1"); }
    std::string adiantamentos() { return valor("select count(*) from trelm_pec.adiantamento_compra_gado where id_ordem_compra_gado = 3040"); }
    // Opens the advances page of 3040 and runs `acao` on it; the editor is closed afterwards.
    void naAba(const std::function<void(AbaAdiantamentos&)>& acao, const std::function<void(test::ScriptedDialogs&)>& mensagens)
    {
        // The editor runs inside this call. The second function is handed on to script the answers
        // to the dialogs that `acao` brings up.
        edita(
            3040,
            [&](TF_OrdemCompraDetalhe& e) {
                e.PageControl2->setCurrentWidget(e.TabSheet5);
                // A failed ASSERT inside `acao` returns from that lambda only, so the click on
                // B_Sair below still runs and the editor is closed.
                acao(*e.Adiantamentos);
                e.B_Sair->click();
            },
            mensagens);
    }
    // Fills the dialog's dataset directly instead of typing into its controls. Value and type are
    // fixed at 800 and "COMPRA" so that callers vary only the account; the payee name keeps
    // whatever the dialog put there.
    static void conta(TF_OrdemCompraAdiantamento& d, const char* banco, const char* agencia, const char* conta)
    {
        d.Q_Adiantamento.fieldByName(u("Banco")).setValue(QString::fromLatin1(banco));
        d.Q_Adiantamento.fieldByName(u("Agência")).setValue(QString::fromLatin1(agencia));
        d.Q_Adiantamento.fieldByName(u("Conta Corrente")).setValue(QString::fromLatin1(conta));
        d.Q_Adiantamento.fieldByName(u("Valor")).setValue(800.0);
        d.Q_Adiantamento.fieldByName(u("Tipo")).setValue(QStringLiteral("COMPRA"));
    }
};

// The rule is a plain function of situation and switch, so it is tested without the fixture or a
// window. Only "AP" is shown to depend on the switch: enabled with 0, disabled with 1. "PE" is
// enabled with both values, while "RE" and "CA" are already disabled with 0.
TEST(AdiantamentosRegras, ButtonsFollowTheSituationAndTheApprovalSwitch)
{
    struct Caso {
        const char* situacao;
        int aprovacao;
        bool habilitado;
    };
    for (const Caso& c : {Caso{"PE", 0, true}, Caso{"PE", 1, true}, Caso{"AP", 0, true}, Caso{"AP", 1, false},
                          Caso{"RE", 0, false}, Caso{"CA", 0, false}, Caso{"FE", 1, true}})
        EXPECT_EQ(BotoesAdiantamentoHabilitados(QString::fromLatin1(c.situacao), c.aprovacao), c.habilitado)
            << c.situacao << " " << c.aprovacao;
}

// Without a closed slaughter schedule only the tool panel is switched off: the advances can still
// be browsed. The switch runs with the lock of the order's negotiation fields.
TEST_F(AdiantamentosTest, WithoutAScheduleTheToolPanelIsOffAndTheAdvancesStayBrowsable)
{
    // The batch is inserted without data_fechamento, which is the state the first pass of the loop
    // needs.
    db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data)"
                   " values (930400, 3040, current_date)");
    // The order of the passes matters: false uses the batch as inserted, true then sets its
    // closing date, and nothing clears it again.
    for (const bool escala : {false, true}) {
        SCOPED_TRACE(escala ? "schedule" : "none");
        if (escala)
            db().adminExec("update trelm_pec.lote_abate set data_fechamento = current_date where id_lote_abate = 930400");
        // The editor is opened anew in each pass, after the batch has been given the state under
        // test.
        edita(3040, [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet5);
            // This call makes the editor apply the switch; the button states are read only after
            // it.
            e.liberaDadosNegociacao(true);
            AbaAdiantamentos& a = *e.Adiantamentos;
            for (QToolButton* b : {a.SpeedButton18, a.SpeedButton19, a.SpeedButton20})
                EXPECT_EQ(b->isEnabled(), escala) << b->objectName().toStdString();
            // Holds in both passes: the grid must stay usable even while the three buttons are
            // off.
            EXPECT_TRUE(a.DBGrid15->view()->isEnabled());
            EXPECT_GT(a.Q_Adiantamento->recordCount(), 0);
            // The menu entries of the grid follow the panel.
            const std::string antes = adiantamentos();
            if (!escala) {
                // The command is called directly because a click on a disabled button does nothing
                // and would prove nothing. The unchanged count shows that the command itself
                // refuses when the panel is off.
                a.ExecutaComando(AbaAdiantamentos::Comando::Adiciona);
                EXPECT_EQ(adiantamentos(), antes);
            }
            e.B_Sair->click();
        });
    }
}

TEST_F(AdiantamentosTest, InactiveAccountCheckAndTheAdvanceChecksInTheirOrder)
{
    // The arguments are agency, account, bank and entity, in that order. Only an account found as
    // inactive for that very entity is refused; the unknown account and the same account asked for
    // entity 5 both pass.
    EXPECT_FALSE(ValidaContaFavorecido("0123", "445566", 237, 1)); // inactive in the register
    EXPECT_TRUE(ValidaContaFavorecido("1010", "778899", 104, 1));  // active
    EXPECT_TRUE(ValidaContaFavorecido("9999", "1", 237, 1));       // not registered
    EXPECT_TRUE(ValidaContaFavorecido("0123", "445566", 237, 5));  // another entity's

    // The same record is corrected step by step, so each expectation shows which check answers
    // next once the earlier one is satisfied.
    DadosAdiantamento a;
    a.ordem = 3040;
    a.empresa = 1;
    a.tipo = "ICMS COMPRA";
    a.conta.banco = 104;
    a.conta.agencia = "1010";
    a.conta.conta = "778899";
    // The payee name is still empty here, yet the ICMS message comes back, so that check runs
    // before the one on the name. The 22 characters compared end with the "é".
    EXPECT_EQ(VerificaAdiantamento(a)->mensagem.left(22), "Para ICMS de COMPRA, é");
    EXPECT_TRUE(VerificaAdiantamento(a)->erro);
    a.tipo = "COMPRA";
    EXPECT_EQ(VerificaAdiantamento(a)->mensagem, u("ATENÇÃO: Nome do Favorecido não informado! "));
    a.conta.nome = "JOAO";
    // The name is now filled in, so the refusal can only move on to the bank; 999 stands for a
    // bank that is not registered.
    a.conta.banco = 999;
    EXPECT_EQ(VerificaAdiantamento(a)->mensagem, u("ATENÇÃO: Banco Inexistente ou não informado! "));
    a.conta.banco = 104;
    // An empty optional means that no check objected. This accepted record is the baseline for the
    // settlement cases below.
    EXPECT_FALSE(VerificaAdiantamento(a).has_value());
    // A non-cancelled settlement carrying an advance refuses first.
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, valor_adiantamento, cancelado)"
                   " values (924101, 3040, 100, 0)");
    // The record itself has not changed since it was accepted, so the refusal comes from the
    // inserted settlement alone. Only the first 60 characters are compared.
    EXPECT_EQ(VerificaAdiantamento(a)->mensagem.left(60),
              u("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar "
                "Adiantamento(s)! ")
                  .left(60));
    // Cancelling the settlement is enough to lift the refusal; the row does not have to be
    // deleted.
    db().adminExec("update trelm_pec.acerto set cancelado = 1 where id_acerto = 924101");
    EXPECT_FALSE(VerificaAdiantamento(a).has_value());
}

TEST_F(AdiantamentosTest, AccountPickListsActiveAccountsThenTheSuppliersOncePerSameBankAccountForALink)
{
    // Puts the supplier's account at bank 104, where the rancher already has an active one, but
    // with another number: 5555 against 778899. The link variant needs this shared bank to find a
    // key.
    db().adminExec("update trelm_mat.fornecedor set codigo_banco = 104, codigo_agencia = '2020', conta_corrente_fornecedor = '5555',"
                   " tipo_conta = '2' where id_entidade = 1");
    // Turns each row into "number:bank/account". For a link it adds "#" and column 12, which is
    // read only in that variant.
    const auto lista = [](bool ligacao) {
        db::Params p;
        p.set(QStringLiteral("ID_ENTIDADE"), 1, db::FieldType::Integer);
        const db::Result r = Database1().execute(PesquisaContasFavorecido(ligacao), p);
        QStringList linhas;
        for (int i = 0; i < r.rowCount(); ++i)
            linhas << r.value(i, 0).toString() + ":" + r.value(i, 1).toString() + "/" + r.value(i, 5).toString() +
                          (ligacao ? "#" + r.value(i, 12).toString() : QString());
        return linhas.join(',').toStdString();
    };
    // The inactive Bradesco account is left out; the supplier's account comes last.
    EXPECT_EQ(lista(false), "1:104/778899,2:1/90901,3:104/5555");
    // For a link it carries the key of the rancher's active account at the same bank.
    EXPECT_EQ(lista(true), "1:104/778899#94003,2:1/90901#94012,3:104/5555#94003");
    // With the supplier moved to bank 341 there is no account of the rancher to borrow a key from,
    // so the link list drops the third row instead of showing it without a key.
    db().adminExec("update trelm_mat.fornecedor set codigo_banco = 341 where id_entidade = 1");
    EXPECT_EQ(lista(true), "1:104/778899#94003,2:1/90901#94012") << "no active account at that bank";
}

TEST_F(AdiantamentosTest, NewAdvanceDefaultsIcmsValueAndRegistersTheAccountWithTheSupplierInOneSave)
{
    // The parameter is cleared before the editor opens; the "ICMS COMPRA" save further down goes
    // through in this state.
    db().adminExec("update trelm_pec.parametros set empenho_adiantamento_icms = null where codigo_empresa = 1");
    // Taken before the save, to prove later that the payee type "F" did not spread to the accounts
    // that already existed.
    const std::string tiposAntes = tiposPessoa();
    naAba(
        [&](AbaAdiantamentos& a) {
            EXPECT_EQ(a.Q_Adiantamento->recordCount(), 3);
            EXPECT_TRUE(a.SpeedButton7->isEnabled());
            // The click returns only after the scripted dialog has closed, so the count on the
            // next line already includes the saved advance: 3 before, 4 after.
            a.SpeedButton18->click();
            EXPECT_EQ(adiantamentos(), "4");
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraAdiantamento&>(w);
                dataset::Query& q = dlg.Q_Adiantamento;
                // From here to the print button the values are the ones the dialog sets by itself;
                // nothing has been typed yet.
                EXPECT_EQ(q.fieldByName(u("Data Pagamento")).asDateTime().date(), QDate::currentDate());
                EXPECT_EQ(q.fieldByName("DEDUZ_ACERTO_FINAL").asInteger(), 1);
                EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
                EXPECT_EQ(q.fieldByName(u("Favorecido")).asString(), "JOAO BATISTA DE OLIVEIRA");
                EXPECT_FALSE(q.fieldByName("CNPJ_CPF_FAVORECIDO").asString().isEmpty());
                EXPECT_EQ(q.fieldByName("TIPO_CONTA").asInteger(), 1);
                EXPECT_EQ(q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), "J");
                EXPECT_FALSE(dlg.B_Imprimir->isEnabled());
                // "ICMS COMPRA" with no value takes the order's ICMS advance.
                q.fieldByName(u("Tipo")).setValue(QStringLiteral("ICMS COMPRA"));
                // Setting a field from code does not move the focus, so the handler for leaving
                // the type box has to be called by hand.
                executa([&] { dlg.DBComboBox_TipoExit(); });
                // The expected amount comes from the database function for order 3040. The check
                // for a value above zero that follows keeps the comparison from passing with 0 on
                // both sides.
                EXPECT_DOUBLE_EQ(q.fieldByName(u("Valor")).asFloat(),
                                 numero("select trelm_pec__pkg_adiantamento_compra_gado.valor_adiantamento_icms(3040)"));
                EXPECT_GT(q.fieldByName(u("Valor")).asFloat(), 0);
                // ...and a typed value stays.
                q.fieldByName(u("Valor")).setValue(10.0);
                // Runs the same handler again with the type unchanged. The amount of 10 must
                // survive, since the default is only for an advance without a value.
                executa([&] { dlg.DBComboBox_TipoExit(); });
                EXPECT_DOUBLE_EQ(q.fieldByName(u("Valor")).asFloat(), 10.0);
                // Bank 341 with this number is not yet in the register, which is what leads to the
                // question about including the account.
                q.fieldByName(u("Banco")).setValue(341);
                q.fieldByName(u("Agência")).setValue(QStringLiteral("0777"));
                q.fieldByName(u("Conta Corrente")).setValue(QStringLiteral("123456"));
                q.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(QStringLiteral("F"));
                // With this box ticked the save also writes the account to the supplier, checked
                // below as "341/0777/123456".
                dlg.ckbAtualizaConta->setChecked(true);
                dlg.B_Grava->click();
                EXPECT_FALSE(dlg.isVisible());
            });
            // The question comes up while B_Grava is still being handled, inside the modal dialog,
            // so its answer is scripted after the dialog's own entry.
            d.yes("Deseja incluir no cadastro de contas correntes?");
        });
    EXPECT_EQ(fornecedor(), "341/0777/123456");
    // Reads "1ICMS COMPRAF" as three joined parts: active 1, type "ICMS COMPRA" taken from the
    // advance, and payee type "F".
    EXPECT_EQ(valor("select ativa || tipo || tipo_pessoa_favorecido from trelm_fin.conta_corrente_entidade"
                    " where id_entidade = 1 and codigo_banco = 341 and conta = '123456'"),
              "1ICMS COMPRAF");
    // The payee type went on the new account only.
    EXPECT_EQ(valor("select string_agg(id_conta_corrente_entidade || tipo_pessoa_favorecido, ',' order by 1)"
                    " from trelm_fin.conta_corrente_entidade where id_entidade = 1 and codigo_banco <> 341"),
              tiposAntes);
}

TEST_F(AdiantamentosTest, RefusedSavesLeaveRegisterSupplierAndAdvancesUnchanged)
{
    // Both snapshots are taken before the editor opens and must still match after two refused
    // saves and a discarded dialog.
    const std::string fornecedorAntes = fornecedor();
    const std::string tiposAntes = tiposPessoa();
    naAba([&](AbaAdiantamentos& a) { a.SpeedButton18->click(); },
          [&](test::ScriptedDialogs& d) {
              d.modal([&](QDialog& w) {
                  auto& dlg = static_cast<TF_OrdemCompraAdiantamento&>(w);
                  // Ticked on purpose: a save that went too far would then change the supplier,
                  // and the comparison at the end would show it.
                  dlg.ckbAtualizaConta->setChecked(true);
                  conta(dlg, "237", "0123", "445566"); // inactive for the rancher
                  dlg.B_Grava->click();
                  EXPECT_TRUE(dlg.isVisible());
                  // Inserted while the dialog is open, between the two attempts, so that the first
                  // is refused for the inactive account and only the second meets the settlement.
                  db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, valor_adiantamento, cancelado)"
                                 " values (924102, 3040, 50, 0)");
                  // This account is not in the register, so it passes the inactive check and the
                  // save gets further than the first one did. The checks after the editor closes
                  // prove that nothing from that attempt was kept.
                  conta(dlg, "341", "0888", "55555"); // a settlement with an advance refuses after the supplier check
                  dlg.B_Grava->click();
                  EXPECT_TRUE(dlg.isVisible());
                  dlg.B_Sair->click();
              });
              // The three answers follow the order of the clicks above: first save, second save,
              // then leaving with unsaved changes, where "no" discards them.
              d.ok(u("Conta Corrente do Favorecido esta Inativa"));
              d.ok(u("É necessário desfazer os acertos"));
              d.no("Dados alterados");
          });
    EXPECT_EQ(adiantamentos(), "3");
    EXPECT_EQ(fornecedor(), fornecedorAntes);
    EXPECT_EQ(tiposPessoa(), tiposAntes);
    // The account of the second attempt must not have been registered, although its save got past
    // the account check.
    EXPECT_EQ(valor("select count(*) from trelm_fin.conta_corrente_entidade where codigo_banco = 341 and conta = '55555'"), "0");
}

TEST_F(AdiantamentosTest, AColumnTitleSortsTheAdvances)
{
    // Kept outside the lambda because the editor and its dataset are gone by the time the order is
    // compared.
    std::vector<qlonglong> chaves;
    naAba(
        [&](AbaAdiantamentos& a) {
            // The column is looked up by its title, so the test does not depend on its position in
            // the grid.
            a.ModeloAdiantamento->clickTitle(a.ModeloAdiantamento->columnOf(u("Valor")));
            for (int i = 0; i < a.Q_Adiantamento->recordCount(); ++i)
                chaves.push_back(a.Q_Adiantamento->valueAt(i, "ID_ADIANTAMENTO_COMPRA_GADO").toLongLong());
        },
        {});
    // The keys are compared in the order of the rows after the click; 24103, the advance of
    // 350.00, comes first.
    EXPECT_EQ(chaves, (std::vector<qlonglong>{24103, 24102, 24101}));
}

TEST_F(AdiantamentosTest, WrittenOffPayableBlocksTheDeletionAndAnOpenOneDoesNot)
{
    naAba(
        [&](AbaAdiantamentos& a) {
            // The cursor has to be on the wanted advance before the buttons are used, since they
            // act on the current row.
            ASSERT_TRUE(a.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 24101));
            // The caption tells whether the current advance has a payable: "Modifica Título" here,
            // "Gera Título" for 24103, which has none.
            EXPECT_EQ(a.SpeedButton7->toolTip(), u("Modifica Título"));
            a.SpeedButton20->click();
            ASSERT_TRUE(a.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 24102));
            a.SpeedButton20->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.yes("Deseja excluir registro?");
            // The refusal comes after the user has confirmed, and it names the written-off payable
            // 47901. The second deletion has only the question, because its payable is open.
            d.ok(u("Titulo a Pagar Chave: 47901"));
            d.yes("Deseja excluir registro?");
        });
    EXPECT_EQ(valor("select string_agg(id_adiantamento_compra_gado::text, ',' order by 1) from trelm_pec.adiantamento_compra_gado"
                    " where id_ordem_compra_gado = 3040"),
              "24101,24103");
    // Deleting advance 24102 leaves its payable 47902 in the table; only the advance is removed.
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 47902"), "1");
}

TEST_F(AdiantamentosTest, PayableRefusesASpeciesTheUserMayNotUseAndTheReceiptReadsOrderAndAdvance)
{
    db().adminExec("update trelm_pec.adiantamento_compra_gado set sequencial_especie_titulo = 1 where id_adiantamento_compra_gado = 24103");
    db().adminExec("delete from trelm_fin.especie_titulo_usuario where id_especie_titulo = 1");
    std::optional<invoicing::ReciboAdiantamentoOrdem> recibo;
    // Replaces the receipt window with a function that copies the data it is given, so its content
    // can be checked without showing anything.
    invoicing::Janelas_Acerto().reciboAdiantamento = [&](QWidget*, const invoicing::ReciboAdiantamentoOrdem& r) { recibo = r; };
    naAba(
        [&](AbaAdiantamentos& a) {
            ASSERT_TRUE(a.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 24103));
            EXPECT_EQ(a.SpeedButton7->toolTip(), u("Gera Título"));
            a.SpeedButton7->click(); // refused before any payables window opens
            // The receipt is taken from the same advance whose payable has just been refused; that
            // refusal does not stop it.
            a.SpeedButton8->click();
        },
        [&](test::ScriptedDialogs& d) { d.ok(u("Espécie de Título não permitida para o usuário! Por favor, verifique!")); });
    // The dash stands for null: the refused click has linked no payable to the advance.
    EXPECT_EQ(valor("select coalesce(sequencial_titulo_pagar::text, '-') from trelm_pec.adiantamento_compra_gado"
                    " where id_adiantamento_compra_gado = 24103"),
              "-");
    ASSERT_TRUE(recibo.has_value());
    EXPECT_DOUBLE_EQ(recibo->valor, 350.0);
    EXPECT_EQ(recibo->pecuarista, "JOAO BATISTA DE OLIVEIRA");
    EXPECT_EQ(recibo->razaoSocial.toStdString(),
              valor("select razao_social from trelm_fis.empresa where codigo_empresa = 1"));
    // The receipt's fields hold other parts of the address than their names suggest: `filial`
    // takes street and number, `endereco` takes city and postal code.
    EXPECT_EQ(recibo->filial.toStdString(), valor("select endereco || ', ' || numero from trelm_fis.empresa where codigo_empresa = 1"));
    EXPECT_EQ(recibo->endereco.toStdString(), valor("select cidade || '-' || cep from trelm_fis.empresa where codigo_empresa = 1"));
    EXPECT_FALSE(recibo->emissao.isEmpty());
}

// "Gera Título": the payable is typed in the payables' own editor, whose value is the advance's
// and whose supplier is the order's rancher, neither of which can be typed over; saved, it is
// linked to the advance with that value and that supplier. A payable added in the payables list
// itself keeps its supplier open.
TEST_F(AdiantamentosTest, GeneratedPayableCarriesTheAdvancesValueAndTheRanchersSupplierNeitherCanBeTyped)
{
    // The payable editor is created through a registered factory. The test registers the real
    // window, and the call hands back the previous factory so that it can be restored.
    const payables::FabricaTituloPagarDetalhe anterior =
        payables::RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<payables::TituloPagarDetalhe> {
            return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
        });
    // Restoring in a destructor also covers the early return of a failed ASSERT, which would
    // otherwise leave this factory registered for later tests.
    struct Restaura {
        payables::FabricaTituloPagarDetalhe f;
        ~Restaura() { payables::RegistraTituloPagarDetalhe(f); }
    } restaura{anterior};
    // A species the session user may use.
    db().adminExec("update trelm_pec.adiantamento_compra_gado set sequencial_especie_titulo = 2,"
                   " data_pagamento = trunc(sysdate()) + 30 where id_adiantamento_compra_gado = 24103");
    // The permission is stored under the trimmed, upper-case user name. The row may exist already,
    // hence the conflict clause.
    db().adminExec("insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (2, '" +
                   UsuarioAtual().trimmed().toUpper().toStdString() + "') on conflict do nothing");
    // An aggregate gives one value even if the entity has several supplier rows; the lowest code
    // is the one the payable is expected to carry.
    const std::string fornecedor = valor("select min(codigo_fornecedor) from trelm_mat.fornecedor where id_entidade = 1");
    ASSERT_FALSE(fornecedor.empty());
    // Holds a copy of the editor's state, because the window is gone when the expectations run.
    // The starting flags are the reverse of what is expected of `gerado`, so a script that never
    // ran cannot pass there.
    struct Tela {
        bool valorSomenteLeitura = false;
        QString valor, fornecedor;
        bool fornecedorHabilitado = true, botaoHabilitado = true;
        bool novoVisivel = false, novoHabilitado = true, menuNovoVisivel = true;
        QString legendaNovo;
    };
    // The values are matched to the members of Tela by position, so both lists must keep the same
    // order. `isVisibleTo` asks whether the button would show within this window, regardless of
    // the window's own visibility.
    const auto anota = [](TF_Titulo_Pagar_Detalhe& t) {
        return Tela{t.DBEdit7->isReadOnly(), t.DBEdit7->text(),         t.DBEdit2->text(),
                    t.DBEdit2->isEnabled(),  t.b_Fornecedor->isEnabled(), t.B_Novo->isVisibleTo(&t),
                    t.B_Novo->isEnabled(),   t.Novo1->isVisible(),        t.B_Novo->text()};
    };
    Tela gerado, reaberto;
    naAba(
        [&](AbaAdiantamentos& a) {
            ASSERT_TRUE(a.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 24103));
            ASSERT_EQ(a.SpeedButton7->toolTip(), u("Gera Título"));
            // Returns after the first scripted editor has saved and closed. The advance is located
            // again before the next check, so that the result does not rest on where the cursor
            // was left.
            a.SpeedButton7->click();
            // The advance now has its payable: the same button opens it again.
            ASSERT_TRUE(a.Q_Adiantamento->locate("ID_ADIANTAMENTO_COMPRA_GADO", 24103));
            ASSERT_EQ(a.SpeedButton7->toolTip(), u("Modifica Título"));
            a.SpeedButton7->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                // A cast on a reference throws if another kind of window turns up, so a wrong
                // dialog fails at once instead of being misread.
                auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
                gerado = anota(t);
                t.B_Grava->click();
            });
            d.modal([&](QDialog& w) {
                auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
                reaberto = anota(t);
                t.B_Sair->click();
            });
        });
    // "Gera Título": "&Novo" greyed on the tool bar; "Modifica Título": gone, without its caption.
    EXPECT_TRUE(gerado.novoVisivel);
    EXPECT_FALSE(gerado.novoHabilitado);
    EXPECT_FALSE(gerado.menuNovoVisivel);
    EXPECT_FALSE(reaberto.novoVisivel);
    EXPECT_TRUE(reaberto.legendaNovo.isEmpty());
    EXPECT_FALSE(reaberto.menuNovoVisivel);
    EXPECT_TRUE(gerado.valorSomenteLeitura);
    EXPECT_FALSE(gerado.valor.isEmpty());
    EXPECT_EQ(gerado.fornecedor.toStdString(), fornecedor);
    EXPECT_FALSE(gerado.fornecedorHabilitado);
    EXPECT_FALSE(gerado.botaoHabilitado);
    // The join finds a row only if the advance points to the saved payable. The cast to two
    // decimals gives the amount a fixed form, "350.00".
    EXPECT_EQ(valor("select t.valor::numeric(12,2)::text || '/' || t.codigo_fornecedor from trelm_pec.adiantamento_compra_gado a"
                    "  join trelm_fin.titulo_pagar t on t.sequencial_titulo_pagar = a.sequencial_titulo_pagar"
                    " where a.id_adiantamento_compra_gado = 24103"),
              "350.00/" + fornecedor);

    // "&Novo" of the payables list.
    Tela novo;
    {
        // The list is opened on its own here, without the order editor, while the factory
        // registered above is still in force.
        TF_Titulo_Pagar lista(nullptr);
        lista.AbreEmpresas();
        lista.Pesquisa(-1, 0, false);
        test::ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            novo = anota(t);
            t.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        // Leaving the new payable brings up the question whether to save it; "no" discards it.
        d.no(QStringLiteral("Deseja gravar"));
        lista.B_Novo->click();
        // Must be zero for the checks below to mean anything: had the editor not opened, `novo`
        // would keep its starting flags, and several of those equal the expected values.
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_FALSE(novo.valorSomenteLeitura);
    EXPECT_TRUE(novo.fornecedorHabilitado);
    EXPECT_TRUE(novo.botaoHabilitado);
    EXPECT_TRUE(novo.novoVisivel);
    EXPECT_FALSE(novo.legendaNovo.isEmpty());
}

TEST_F(AdiantamentosTest, PayeeAccountRegistersANewAccountUnaskedAndRefusesAnInactiveOne)
{
    const std::string tiposAntes = tiposPessoa();
    edita(
        3040,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(abaVisivel(e.PageControl2, e.tabContaBancaria));
            AbaContasBancarias& c = *e.ContasBancarias;
            EXPECT_EQ(c.Q_AcertoContasBancarias->recordCount(), 1);
            // The two clicks on this button meet the two scripted dialogs in turn: the first is
            // refused and left, the second saves.
            c.btn_NovoContaBancaria->click(); // inactive: refused
            EXPECT_EQ(c.Q_AcertoContasBancarias->recordCount(), 1);
            c.btn_NovoContaBancaria->click(); // new account
            EXPECT_EQ(c.Q_AcertoContasBancarias->recordCount(), 2);
            // Needs the confirmation scripted last, and removes the link that was just added, not
            // the account behind it.
            c.btn_ExcluiContaBancaria->click();
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraContaFavorecido&>(w);
                dataset::Query& q = dlg.Q_AcertoContasBancarias;
                EXPECT_EQ(q.fieldByName("FAVORECIDO").asString(), "JOAO BATISTA DE OLIVEIRA");
                q.fieldByName("CODIGO_BANCO").setValue(237);
                q.fieldByName("AGENCIA").setValue(QStringLiteral("0123"));
                q.fieldByName("CONTA").setValue(QStringLiteral("445566"));
                dlg.B_Grava->click();
                EXPECT_TRUE(dlg.isVisible());
                dlg.B_Sair->click();
            });
            // Answered while the first dialog is still open, between its B_Grava and its B_Sair.
            d.ok(u("Conta Corrente do Favorecido esta Inativa"));
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraContaFavorecido&>(w);
                dataset::Query& q = dlg.Q_AcertoContasBancarias;
                q.fieldByName("CODIGO_BANCO").setValue(341);
                q.fieldByName("AGENCIA").setValue(QStringLiteral("0999"));
                q.fieldByName("CONTA").setValue(QStringLiteral("31337"));
                q.fieldByName("TIPO_PESSOA_FAVORECIDO").setValue(QStringLiteral("F"));
                // Unlike the advance dialog, no question about including the account is scripted
                // here, because this one registers it without asking.
                dlg.B_Grava->click();
                EXPECT_FALSE(dlg.isVisible());
            });
            d.yes("Deseja reamlmente excluir");
        });
    // Registered active with the payee type, linked, then unlinked: the account stays.
    EXPECT_EQ(valor("select ativa || tipo_pessoa_favorecido || coalesce(tipo, '-') from trelm_fin.conta_corrente_entidade"
                    " where id_entidade = 1 and codigo_banco = 341 and conta = '31337'"),
              "1F-");
    // The supplier was given the new account as well, and keeps it after the link has been
    // deleted.
    EXPECT_EQ(fornecedor(), "341/0999/31337");
    EXPECT_EQ(valor("select string_agg(id_conta_corrente_entidade || tipo_pessoa_favorecido, ',' order by 1)"
                    " from trelm_fin.conta_corrente_entidade where id_entidade = 1 and codigo_banco <> 341"),
              tiposAntes);
    // One link is left, the same number the page showed when it was opened.
    EXPECT_EQ(valor("select count(*) from trelm_pec.acerto_conta_bancaria where id_ordem_compra_gado = 3040"), "1");
}

// "Imprimir Acerto" on the batches page opens the settlement report window, and only that (no
// leftover "not available" message before it): one receipt for all when "Imprimir recibo único"
// is ticked.
TEST_F(AdiantamentosTest, SettlementReportButtonOpensTheReportWindowWithTheSingleReceiptBox)
{
    // Gathers the flag each report window was opened with, in the order of the clicks.
    std::vector<double> recibos;
    edita(
        3300,
        [&](TF_OrdemCompraDetalhe& e) {
            e.PageControl2->setCurrentWidget(e.TabSheet12);
            e.btnImprimirAcerto->click();
            // The box is ticked between the two clicks, so the first window must get 0 and the
            // second 1.
            e.ckbImprimirReciboUnico->setChecked(true);
            e.btnImprimirAcerto->click();
            e.close();
        },
        [&](test::ScriptedDialogs& d) {
            for (int i = 0; i < 2; ++i)
                d.modal([&](QDialog& w) {
                    auto* janela = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento*>(&w);
                    // A wrong kind of window gives a null pointer and is reported here, before its
                    // member is read.
                    ASSERT_NE(janela, nullptr);
                    recibos.push_back(janela->vIMPRIME_RECIBO_UNICO);
                    // Rejecting closes the window without going on to the report.
                    w.reject();
                });
        });
    EXPECT_EQ(recibos, (std::vector<double>{0, 1}));
}

} // namespace
