// The advance-deduction dialog ("Parâmetros para o Acerto") opened by the header's
// "&Parâmetros" on a settlement of order 2002 (rancher 1001, company 2) made by the automatic
// road. The rancher holds the written-off financial advance payable 9003 (8,000.00) and, on his
// order 2007, the paid purchase advance 2071 (payable 9001, 15,000.00).

#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasDescontoAcerto.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Drives the deduction dialog through its own widgets against a real database session. Tests
// insert the advances they need, call novoAcerto() so that a settlement exists and the header
// stands on it, then let comDialogo() press the header's button and run a lambda inside the open
// dialog. The lambda picks advances with escolhe(), types an expense, queues the answers to the
// messages it expects and leaves the dialog closed. Afterwards the test checks that the queued
// answers were used up and reads the stored settlement, invoice links or work table. The message
// and limit rules are also checked alone, without a database.
class DescontoAcertoTest : public test::ItemDetalheTest {
protected:
    // A settlement of order 2002 made by the automatic road; the header stays on it.
    std::string novoAcerto()
    {
        TF_FaturamentoDetalhe& h = abreFilial(2002);
        // The callback presses nothing: it just checks that the detail form came up with batches
        // loaded, so the settlement comes from the form's automatic course.
        comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { EXPECT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
        // The new settlement is found through batch 20021 of the order, so other settlements in
        // the database cannot be mistaken for it.
        const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        // The header's settlement query is opened again before positioning, because the row was
        // created after the header had been opened.
        detalhe().AtivaQueryAcerto();
        EXPECT_TRUE(posicionaAcerto(std::stoi(id)));
        // Kept as text because the callers paste the id straight into their SQL.
        return id;
    }
    // The dialog run by the header's button, driven by `act`.
    void comDialogo(const std::function<void(TF_FaturamentoDetalheDesconto&)>& act, test::ScriptedDialogs& dialogos)
    {
        // The handler has to be queued before the click: a modal dialog holds click() until it
        // closes, so `act` runs within that call. The unchecked cast relies on the form name given
        // here, which must stay that of the deduction dialog.
        dialogos.modal([&](QDialog& j) { act(static_cast<TF_FaturamentoDetalheDesconto&>(j)); }, "F_FaturamentoDetalheDesconto");
        detalhe().B_Parametros->click();
    }
    // Returns false when the advance is not in the available list. True says that the add button
    // was pressed, not that the advance was accepted: a refused one also gives true, so callers
    // check the work rows or the scripted message.
    static bool escolhe(TF_FaturamentoDetalheDesconto& d, int chave)
    {
        dataset::Query& a = *d.Q_Adiantamento;
        if (!a.locate("CHAVE", chave))
            return false;
        // Clearing first leaves the located advance as the one selected row, so the add button
        // works on it alone. recNo() is passed directly as the row index of the view.
        d.DBGridDisponiveis->view()->clearSelection();
        d.DBGridDisponiveis->view()->selectRow(a.recNo());
        d.B_Adiciona->click();
        return true;
    }
    // Chooses the advance and lowers the value deducted to `valor`.
    static void escolheValor(TF_FaturamentoDetalheDesconto& d, int chave, double valor)
    {
        // A failed ASSERT in a helper returns from the helper alone; the calling lambda goes on,
        // and its later checks may fail as a consequence.
        ASSERT_TRUE(escolhe(d, chave));
        dataset::Query& t = *d.Q_TempAdiantamentoNotaEntrada;
        ASSERT_TRUE(t.locate("ID_ADIANTAMENTO_COMPRA_GADO", chave));
        t.edit();
        t.fieldByName("VALOR").setValue(valor);
        // Posting is the step that checks the value against zero and the row's ceiling. A value
        // out of that range would show a message and throw Abort from here, so callers pass one
        // within what the advance still holds.
        t.post();
    }
    // A payable of origin "A" of rancher 1001 in company 2 that is a supplier advance.
    void adiantamentoFinanceiro(int titulo, double valor, const char* baixa)
    {
        // `baixa` is pasted as an SQL expression, not quoted as a value, so it has to be written
        // like "date '2026-11-02'" or "null". Account 41020004 keeps these rows apart from the
        // order's advances, which use 41020005.
        db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem, valor,"
                       " data_emissao, data_vencimento, data_baixa, codigo_empenho, numero_titulo) values (" + std::to_string(titulo) +
                       ", 2, 1001, 'A', " + std::to_string(valor) + ", date '2026-11-01', date '2026-11-01', " + baixa +
                       ", 41020004, 'AD" + std::to_string(titulo) + "')");
        // This second row is what makes the payable a supplier advance. It takes the payable's own
        // number as its id, so refund links and the dialog's CHAVE can be written with the same
        // number.
        db().adminExec("insert into trelm_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, codigo_empresa, codigo_fornecedor,"
                       " sequencial_titulo_pagar, valor) values (" + std::to_string(titulo) + ", 2, 1001, " + std::to_string(titulo) +
                       ", " + std::to_string(valor) + ")");
    }
    // An advance of order 2002 with its payable.
    void adiantamentoOrdem(int id, const char* tipo, double valor, const char* baixa, const char* vencimento)
    {
        // `baixa` and `vencimento` are SQL expressions too, which lets a test write "current_date
        // + 1" or "null". The title number gets the prefix OC, so a message that quotes OC9912 is
        // seen to use the title number and not the key.
        db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem, valor,"
                       " data_emissao, data_vencimento, data_baixa, numero_titulo) values (" + std::to_string(id) + ", 2, 1001, 'A', " +
                       std::to_string(valor) + ", date '2026-11-01', " + vencimento + ", " + baixa + ", 'OC" + std::to_string(id) + "')");
        // The advance and its payable share one id, so CHAVE, ID_ADIANTAMENTO_COMPRA_GADO and
        // SEQUENCIAL_TITULO_PAGAR can all be checked with the same number. Two advances made here
        // also share their account, which the test on a repeated account depends on.
        db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                       " codigo_empenho, codigo_banco, sequencial_titulo_pagar) values (" + std::to_string(id) + ", 2002, '" + tipo +
                       "', " + std::to_string(valor) + ", 41020005, 1, " + std::to_string(id) + ")");
    }
    // Counts through sessao(), with no filter by order, so zero means that no work row of any
    // order is left in what that session sees.
    int temporarios() { return sessao().execute("SELECT COUNT(*) FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").value(0, 0).toInt(); }
};

// Each refusal rule returns an optional text: empty means that the operation may go on, a text is
// the message to show. This is why the checks use EXPECT_FALSE for the accepted cases and
// value_or("") for the refused ones.
TEST(RegrasDescontoAcerto, Verificacoes)
{
    // The current day is an argument of the rule, so a fixed date keeps these results independent
    // of the clock. A null QDate in the payment position stands for an advance not yet paid.
    const QDate hoje(2026, 12, 18);
    // Unpaid: an ICMS advance may wait until its due date; any other must be paid.
    EXPECT_FALSE(RecusaInclusaoAdiantamento("ICMS COMPRA", QDate(), hoje.addDays(1), hoje, "1"));
    // Due today still passes; the limit is crossed one day later, as the next case shows with a
    // due date of the day before.
    EXPECT_FALSE(RecusaInclusaoAdiantamento("ICMS COMPRA", QDate(), hoje, hoje, "1"));
    EXPECT_EQ(RecusaInclusaoAdiantamento("ICMS COMPRA", QDate(), hoje.addDays(-1), hoje, "77").value_or(""),
              "O adiantamento está vencido! Efetue a liquidação do título 77 para poder inclui-lo no acerto!");
    // A due date five days ahead does not help here: outside the ICMS kind an unpaid advance is
    // refused whatever its due date.
    EXPECT_EQ(RecusaInclusaoAdiantamento("COMPRA", QDate(), hoje.addDays(5), hoje, "1").value_or(""),
              "O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!");
    // Once there is a payment date the due date no longer counts, so even a null one is accepted.
    EXPECT_FALSE(RecusaInclusaoAdiantamento("COMPRA", hoje, QDate(), hoje, "1"));
    // Totals by kind.
    const TotaisEscolhidos t = SomaEscolhidos({{"COMPRA", 100}, {"FINANCEIRO", 50}, {"ICMS COMPRA", 30}, {"FRETE", 5}});
    // Purchase and financial advances share one total: 100 + 50 = 150.
    EXPECT_DOUBLE_EQ(t.compra, 150);
    // The other total takes the ICMS advance and also the FRETE one: 30 + 5 = 35.
    EXPECT_DOUBLE_EQ(t.icms, 35);
    // The chosen value's ceiling.
    EXPECT_FALSE(RecusaValorMaximo(800, 800));
    EXPECT_FALSE(RecusaValorMaximo(0, 800));
    // Amounts in the messages carry a decimal comma and two places, so the expected texts must be
    // written the same way, 900,00 and not 900.00.
    EXPECT_EQ(RecusaValorMaximo(900, 800).value_or(""),
              "Operação não permitida! O Valor informado 900,00 é maior que o valor máximo 800,00 (Valor - Ressarcimento em Aberto).");
    // Advances and expense against the gross value: 10,000.00 against 10,000.01, without and with an expense.
    EXPECT_EQ(RecusaAdiantamentoBruto(10000.00, 0, 10000.01, 0, true).value_or(""),
              "Operação não permitida! O Valor do Adiantamento (10.000,01) é maior que o Valor Bruto do Acerto (10.000,00)! Ajuste a "
              "coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada");
    // The text mentions the expense when there is one; the case above, with an expense of zero,
    // has the same advance and gross value and leaves that part out.
    EXPECT_TRUE(RecusaAdiantamentoBruto(10000.00, 50, 10000.01, 0, true).value_or("").contains(") mais o Valor das Despesas (50,00)"));
    EXPECT_FALSE(RecusaAdiantamentoBruto(10000.00, 0, 10000.00, 0, true));
    EXPECT_FALSE(RecusaAdiantamentoBruto(10000.00, 0, 10000.004, 0, true));  // equal once rounded
    EXPECT_TRUE(RecusaAdiantamentoBruto(10000.00, 0, 10000.004, 0, false));  // the real mode compares as they are
    // Legal entity: the invoice first, then the net value.
    EXPECT_TRUE(RecusaAdiantamentoPessoaJuridica(1000, 900, 5000).value_or("").endsWith("Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada"));
    // The advance of 1000 fits the invoice's 2000 but not the net value of 900, so this refusal
    // comes from the second limit. In the case before, the invoice's 900 already stopped it.
    EXPECT_TRUE(RecusaAdiantamentoPessoaJuridica(1000, 2000, 900).value_or("").contains("e/ou maior que o valor liquido do Acerto (900,00)"));
    // Equal to the limit is still allowed: 1000 against a net value of 1000.
    EXPECT_FALSE(RecusaAdiantamentoPessoaJuridica(1000, 2000, 1000));
    EXPECT_EQ(PerguntaRessarcimento(400), "O(s) adiantamento(s) selecionado(s) possui(em) um saldo de (R$ 400,00).\r\n Deseja gerar um "
                                          "ressarcimento com base nesse valor?");
}

TEST_F(DescontoAcertoTest, TheAvailableListShowsTheThreeKindsOfAdvance)
{
    // Paid and without any refund, so its row should show the full 700 and nothing open.
    adiantamentoOrdem(9951, "COMPRA", 700, "date '2026-11-02'", "date '2026-11-02'");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            dataset::Query& a = *d.Q_Adiantamento;
            struct Linha {
                int chave;
                const char* tipo;
                double valor, aberto;
            };
            // The order's own, the rancher's other order's and the financial payable: 8,000.00
            // less the 2,500.00 another settlement took and the 500.00 received of its refund,
            // whose 2,000.00 still open show beside it.
            for (const Linha& l : {Linha{9951, "ORDEM COMPRA - COMPRA", 700, 0}, Linha{9001, "ORDEM COMPRA - 2007", 15000, 0},
                                   Linha{9003, "FINANCEIRO", 5000, 2000}}) {
                // The list is keyed by payable in these rows: 9001 is the payable of purchase
                // advance 2071, and it is 9001 that finds it. A lookup by 2071 would not be the
                // same thing.
                ASSERT_TRUE(a.locate("CHAVE", l.chave)) << l.chave;
                EXPECT_EQ(a.fieldByName("DESC_TIPO").asString(), l.tipo) << l.chave;
                EXPECT_DOUBLE_EQ(a.fieldByName("VALOR").asFloat(), l.valor) << l.chave;
                EXPECT_DOUBLE_EQ(a.fieldByName("RESSARCIMENTO_ABERTO").asFloat(), l.aberto) << l.chave;
                EXPECT_EQ(a.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), l.chave) << l.chave;
            }
            ASSERT_TRUE(a.locate("CHAVE", 9951));
            // Just the account code and the separator are compared, since the description that
            // follows comes from the account's own data.
            EXPECT_TRUE(a.fieldByName("EMPENHO").asString().startsWith("41020005 - ")) << a.fieldByName("EMPENHO").asString().toStdString();
            EXPECT_EQ(d.DBGridDisponiveis->view()->model()->headerData(3, Qt::Horizontal).toString(), "Ressarcimento em Aberto");
            d.close();
        },
        dialogos);
    // Each queued handler or answer is taken off when its dialog appears, so a remainder above
    // zero means that an expected dialog or message did not come. The texts that did come are
    // printed to show where the run went another way.
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DescontoAcertoTest, AnOpenRefundLimitsTheChosenValue)
{
    // A financial advance payable of 1,000.00 with an open refund receivable of 200.00.
    adiantamentoFinanceiro(9901, 1000, "date '2026-11-02'");
    db().adminExec("insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor) values (9902, 2, 200)");
    // Ties receivable 9902 to advance 9901. No receipt is inserted for it, so the whole 200.00
    // counts as still open.
    db().adminExec("insert into trelm_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor,"
                   " sequencial_titulo_receber) values (9903, 9901, 9902)");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            dataset::Query& a = *d.Q_Adiantamento;
            ASSERT_TRUE(a.locate("CHAVE", 9901));
            // The list shows the advance at its full 1000 with the open 200 beside it; the open
            // part comes off when the advance is chosen.
            EXPECT_DOUBLE_EQ(a.fieldByName("VALOR").asFloat(), 1000);
            EXPECT_DOUBLE_EQ(a.fieldByName("RESSARCIMENTO_ABERTO").asFloat(), 200);
            EXPECT_EQ(a.fieldByName("DESC_TIPO").asString(), "FINANCEIRO");
            ASSERT_TRUE(escolhe(d, 9901));
            dataset::Query& t = *d.Q_TempAdiantamentoNotaEntrada;
            ASSERT_EQ(t.recordCount(), 1);
            // 1000.00 less the open refund of 200.00 gives 800.00, both as the proposed value and
            // as the ceiling that later edits are held to.
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR").asFloat(), 800);
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_MAXIMO").asFloat(), 800);
            EXPECT_EQ(d.L_AdiantamentoCompra->text(), "800,00");
            // The advance no longer shows as available.
            EXPECT_FALSE(a.locate("CHAVE", 9901));
            t.edit();
            t.fieldByName("VALOR").setValue(900);
            // The answer is queued before post(), because the message is shown while the post is
            // running.
            dialogos.ok("Operação não permitida! O Valor informado 900,00 é maior que o valor máximo 800,00");
            // The user has already seen the message, so Abort just stops the post. The row is
            // still being edited after it, which is why cancel() follows before the next edit.
            EXPECT_THROW(t.post(), platform::Abort);
            t.cancel();
            // Nor below zero: the work row keeps its value.
            t.edit();
            t.fieldByName("VALOR").setValue(-100);
            dialogos.ok("Operação não permitida! O Valor informado -100,00 é menor que zero.");
            EXPECT_THROW(t.post(), platform::Abort);
            t.cancel();
            // Read from the table and not from the dataset, to show that neither refused value
            // reached the stored row.
            EXPECT_DOUBLE_EQ(sessao().execute("SELECT VALOR FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").value(0, 0).toDouble(), 800);
            // Closing without "&Ok" leaves no work row.
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Counted after the dialog has gone: the 800.00 row existed while it was open, and closing
    // without confirmation must take it away.
    EXPECT_EQ(temporarios(), 0);
}

// Enter in "Despesa": the dialog's only way out on its tool bar's side, the exit button being hidden.
void enterNaDespesa(TF_FaturamentoDetalheDesconto& d)
{
    // Qt gives keyboard focus to a widget in the active window, so the dialog is activated before
    // setFocus(). Without it the field's focus handling might not take place before the key
    // arrives.
    QApplication::setActiveWindow(&d);
    d.E_Despesa->setFocus();
    QTest::keyClick(d.E_Despesa, Qt::Key_Return);
}

TEST_F(DescontoAcertoTest, OkWithNothingToDeductKeepsItOpenAndEnterClosesItAsConfirmed)
{
    const std::string id = novoAcerto();
    // Both amounts go into one string, so a single comparison shows a change in either.
    const std::string antes = valor("select valor_bruto || '/' || valor_liquido from trelm_pec.acerto where id_acerto = " + id);
    // 99 is a marker. Finding 0 after the dialog shows that the confirmed close handed its own
    // value to the header.
    detalhe().desconto_pf = 99;
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            // isVisibleTo() asks whether the button itself was hidden, apart from whether the
            // dialog is on screen yet.
            EXPECT_FALSE(d.B_Sair->isVisibleTo(&d));
            ASSERT_FALSE(d.Q_Adiantamento->isEmpty());
            // With no advance chosen and no expense typed, "&Ok" neither closes nor asks. No
            // answer is queued for it, so the question must not come before the Enter below.
            d.B_Ok->click();
            EXPECT_TRUE(d.isVisible());
            // Advances are there and none was chosen: the confirmed close asks first.
            dialogos.no("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            enterNaDespesa(d);
            EXPECT_TRUE(d.isVisible());
            // The same Enter gets the other answer: "no" has left the dialog open, "yes" lets it
            // close as confirmed.
            dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            enterNaDespesa(d);
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The header took the dialog's values; the settlement is as it was.
    EXPECT_EQ(detalhe().desconto_pf, 0);
    EXPECT_EQ(valor("select valor_bruto || '/' || valor_liquido from trelm_pec.acerto where id_acerto = " + id), antes);
}

TEST_F(DescontoAcertoTest, EnterWithNothingChosenClosesWithoutWritingAnything)
{
    adiantamentoOrdem(9971, "COMPRA", 1000, "date '2026-11-02'", "date '2026-11-02'");
    const std::string id = novoAcerto();
    const std::string linha = "select valor_bruto || '/' || valor_liquido || '/' || valor_despesas || '/' || valor_adiantamento"
                              " from trelm_pec.acerto where id_acerto = " + id;
    const std::string antes = valor(linha);
    // The same marker as in the test above, with the opposite expectation: here it must still be
    // 99, because this close hands nothing over.
    detalhe().desconto_pf = 99;
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            EXPECT_FALSE(d.B_Sair->isVisibleTo(&d));
            // Finds the advance without pressing the add button, which proves that there was
            // something to choose although nothing is chosen.
            ASSERT_TRUE(d.Q_Adiantamento->locate("CHAVE", 9971));
            d.E_Despesa->setText(QStringLiteral("50,00"));
            // The field now holds 50,00. The dialog closes on Enter without asking about the
            // missing advances, whereas in the test above, with the field left as it was, the
            // question came.
            enterNaDespesa(d);
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Neither the settlement, nor the header's working values, nor the work table.
    EXPECT_EQ(valor(linha), antes);
    EXPECT_EQ(detalhe().desconto_pf, 99);
    EXPECT_EQ(temporarios(), 0);
    // The advance must not have gained a link to an incoming invoice either. conta() is given the
    // table together with its condition.
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where sequencial_titulo_pagar = 9971"), 0);
}

TEST_F(DescontoAcertoTest, UnpaidAdvancesAndDoubleEntries)
{
    // The due dates are relative to the database's current day, so the advance stays one day
    // before its due date whenever the test runs. With fixed dates the three cases would drift
    // into one another.
    adiantamentoOrdem(9911, "ICMS COMPRA", 300, "null", "current_date + 1");
    adiantamentoOrdem(9912, "ICMS COMPRA", 300, "null", "current_date - 1");
    adiantamentoOrdem(9913, "COMPRA", 500, "null", "current_date + 10");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            EXPECT_TRUE(escolhe(d, 9911));
            EXPECT_EQ(d.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            // An unpaid ICMS advance that is not yet due is accepted, and its 300.00 goes to the
            // ICMS total and not to the purchase one.
            EXPECT_EQ(d.L_AdiantamentoIcms->text(), "300,00");
            dialogos.ok("O adiantamento está vencido! Efetue a liquidação do título OC9912 para poder inclui-lo no acerto!");
            // True although the advance is refused, since it was in the list and the button was
            // pressed. The proof of the refusal is the message and the row count below.
            EXPECT_TRUE(escolhe(d, 9912));
            dialogos.ok("O adiantamento não está liquidado!");
            EXPECT_TRUE(escolhe(d, 9913));
            // Still the single row of 9911: neither refused advance left anything in the work
            // table.
            EXPECT_EQ(d.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            // Removing the chosen row takes it out of the work table.
            d.DBGridEscolhidos->view()->selectRow(0);
            d.B_Remove->click();
            EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->isEmpty());
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DescontoAcertoTest, AnAdvanceWithoutATypeIsRemovedLikeAnyOther)
{
    adiantamentoOrdem(9931, "COMPRA", 700, "date '2026-11-02'", "date '2026-11-02'");
    // The helper writes the type between quotes and so cannot store a null; it is cleared
    // afterwards.
    db().adminExec("update trelm_pec.adiantamento_compra_gado set tipo = null where id_adiantamento_compra_gado = 9931");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            ASSERT_TRUE(escolhe(d, 9931));
            ASSERT_EQ(d.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            d.DBGridEscolhidos->view()->selectRow(0);
            d.B_Remove->click();
            // In SQL a null does not compare equal to anything, not even to another null, so a
            // removal that matched the row on its type would leave it behind. The table count that
            // follows confirms that the row is really gone and not just out of the dialog's view.
            EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->isEmpty());
            EXPECT_EQ(temporarios(), 0);
            // Once removed, the advance must be offered again.
            EXPECT_TRUE(d.Q_Adiantamento->locate("CHAVE", 9931));
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DescontoAcertoTest, RemovingAChosenPayableLeavesItOnTheInvoiceOfAnotherSettlement)
{
    // 300.00 of the financial advance payable went to the incoming invoice 99410 of another
    // settlement, which the payable names.
    adiantamentoFinanceiro(9941, 1000, "date '2026-11-02'");
    db().adminExec("update trelm_fin.titulo_pagar set sequencial_nota_entrada = 99410 where sequencial_titulo_pagar = 9941");
    // This link uses up 300.00 of the payable, so 1000.00 - 300.00 = 700.00 is what the dialog may
    // still offer.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " codigo_empenho, valor, sequencial_titulo_pagar) values (9942, 99410, 41020004, 300, 9941)");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            ASSERT_TRUE(escolhe(d, 9941));
            dataset::Query& t = *d.Q_TempAdiantamentoNotaEntrada;
            ASSERT_EQ(t.recordCount(), 1);
            EXPECT_DOUBLE_EQ(t.fieldByName("VALOR").asFloat(), 700);
            d.DBGridEscolhidos->view()->selectRow(0);
            d.B_Remove->click();
            EXPECT_TRUE(t.isEmpty());
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The removal undoes the choice made in the dialog and nothing else: the payable must keep
    // naming invoice 99410, because the 300.00 deducted there still stands.
    EXPECT_EQ(valor("select sequencial_nota_entrada from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9941"), "99410");
}

TEST_F(DescontoAcertoTest, AnAdvanceAlreadyPartlyChosenIsRefused)
{
    novoAcerto();
    // Another order's work row already holds payable 9003.
    sessao().execute("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO, VALOR, TIPO,"
                     " TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR) VALUES (2007, 9003, 100, 'FINANCEIRO', 1, 9003)");
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            dialogos.ok("Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único lançamento com o valor total.");
            // Payable 9003 is still offered although a work row holds 100 of it, so the refusal
            // comes from the add step and not from the list.
            ASSERT_TRUE(escolhe(d, 9003));
            // The work row of order 2007 is in the table, but the dialog's query does not show it.
            // What is checked here is that no second row was added for the order being settled.
            EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->isEmpty());
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DescontoAcertoTest, AnAdvanceOfAnAccountAlreadyUsedInTheOrderIsChosenAsItself)
{
    // Two paid purchase advances of order 2002 on the same account; 600.00 of the 1,000.00 one
    // went to a real settlement of the order already.
    adiantamentoOrdem(9921, "COMPRA", 1000, "date '2026-11-02'", "date '2026-11-02'");
    adiantamentoOrdem(9922, "COMPRA", 500, "date '2026-11-02'", "date '2026-11-02'");
    novoAcerto();
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto) values (9929, 2002, 'R')");
    // Deducts 600 from advance 9921 in the other settlement of the same order, so 1000 - 600 = 400
    // is left. The link names both the advance and its account, and 9922 shares just the account.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, id_acerto, codigo_empenho, valor,"
                   " id_adiantamento_compra_gado, sequencial_titulo_pagar) values (9928, 9929, 41020005, 600, 9921, 9921)");
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            dataset::Query& a = *d.Q_Adiantamento;
            ASSERT_TRUE(a.locate("CHAVE", 9921));
            EXPECT_DOUBLE_EQ(a.fieldByName("VALOR").asFloat(), 400);
            // 9922 is chosen first, so that when 9921 follows, a row with the same account is
            // already in the work table. A match by account instead of by advance would mix the
            // two here.
            ASSERT_TRUE(escolhe(d, 9922));
            ASSERT_TRUE(escolhe(d, 9921));
            // Each advance is its own row with what it still holds; none takes the other's
            // balance nor what the earlier settlement deducted, and both are used up.
            dataset::Query& t = *d.Q_TempAdiantamentoNotaEntrada;
            ASSERT_EQ(t.recordCount(), 2);
            // The loop's `valor` hides the fixture's valor() inside this body, so stored values
            // cannot be read with that helper here.
            for (const auto& [chave, valor] : {std::pair{9921, 400.0}, std::pair{9922, 500.0}}) {
                ASSERT_TRUE(t.locate("ID_ADIANTAMENTO_COMPRA_GADO", chave)) << chave;
                EXPECT_DOUBLE_EQ(t.fieldByName("VALOR").asFloat(), valor) << chave;
                EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_MAXIMO").asFloat(), valor) << chave;
                EXPECT_FALSE(a.locate("CHAVE", chave)) << chave;
            }
            // 400 + 500 = 900; counting the original 1000 of advance 9921 would give 1.500,00.
            EXPECT_EQ(d.L_AdiantamentoCompra->text(), "900,00");
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

TEST_F(DescontoAcertoTest, AdvancesAboveTheGrossValueKeepTheStoredSettlement)
{
    // Far above what the settlement can reach: its batches make 20 x 19 x 312.00 = 118,560.00
    // before deductions.
    adiantamentoFinanceiro(9921, 900000, "date '2026-11-02'");
    const std::string id = novoAcerto();
    const std::string antes = valor("select valor_bruto || '/' || valor_liquido || '/' || coalesce(valor_adiantamento, 0)"
                                    " from trelm_pec.acerto where id_acerto = " + id);
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            ASSERT_TRUE(escolhe(d, 9921));
            // Just the middle of the message is compared, because the gross value quoted after it
            // depends on the settlement's calculation.
            dialogos.ok(") é maior que o Valor Bruto do Acerto (");
            d.B_Ok->click();
            EXPECT_TRUE(d.isVisible());
            // No expense was typed, so the message must not speak of one.
            EXPECT_FALSE(dialogos.records().back().text.contains("mais o Valor das Despesas"));
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("select valor_bruto || '/' || valor_liquido || '/' || coalesce(valor_adiantamento, 0) from trelm_pec.acerto"
                    " where id_acerto = " + id),
              antes);
}

TEST_F(DescontoAcertoTest, AnExpenseTypedWithADotOutOfPlaceIsRefusedAndOneWithTheCommaIsAdded)
{
    const std::string id = novoAcerto();
    // The expense is added to what the settlement already holds, so the starting value is kept for
    // the comparison at the end.
    const double antes = std::stod(valor("select coalesce(valor_despesas, 0) from trelm_pec.acerto where id_acerto = " + id));
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            // Selecting everything first makes the new text replace the previous one; otherwise
            // the second attempt would be appended to the first.
            const auto digita = [&](const char* texto) {
                d.E_Despesa->setFocus();
                QTest::keyClick(d.E_Despesa, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d.E_Despesa, QString::fromLatin1(texto));
            };
            // In neither text does a dot set off a group of three digits, so it cannot be a
            // thousands separator. The value must be refused, and not read as 10050 or 150.
            for (const char* errado : {"100.50", "1.5.0"}) {
                digita(errado);
                dialogos.ok(QStringLiteral("Despesa: '%1' não é um valor numérico válido").arg(QLatin1String(errado)));
                d.B_Ok->click();
                EXPECT_TRUE(d.isVisible()) << errado;
            }
            digita("100,50");
            // With an expense to record, "&Ok" has work to do even without an advance, so it asks
            // the question. With neither of them it just stays open.
            dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The comma is read as the decimal mark: the stored expense grows by exactly 100.50, with the
    // tolerance there for floating point alone.
    EXPECT_NEAR(std::stod(valor("select valor_despesas from trelm_pec.acerto where id_acerto = " + id)), antes + 100.50, 0.001);
}

TEST_F(DescontoAcertoTest, OkDeductsTheAdvanceAndAsksToReimburseTheBalance)
{
    db().adminExec("update trelm_pec.parametros set ressarcimento_automatico = 'P'");
    // The main form loaded its parameters before the update, so without the refresh the dialog
    // could still work with the earlier reimbursement setting.
    principal_->Q_Parametros->refresh();
    adiantamentoOrdem(9931, "COMPRA", 1000, "date '2026-11-02'", "date '2026-11-02'");
    const std::string id = novoAcerto();
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            // Deducting 600 of the 1000 leaves the balance of 400 that the question below must
            // quote.
            escolheValor(d, 9931, 600);
            EXPECT_EQ(d.L_AdiantamentoCompra->text(), "600,00");
            dialogos.yes("O(s) adiantamento(s) selecionado(s) possui(em) um saldo de (R$ 400,00).");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The casts to numeric(15,2) fix the number of decimals, so that the amounts can be compared
    // as text: the 400.00 to reimburse and the 600.00 deducted.
    EXPECT_EQ(valor("select valor_ressarcimento::numeric(15,2) || '/' || adiantamento_compra::numeric(15,2) from trelm_pec.acerto"
                    " where id_acerto = " + id),
              "400.00/600.00");
    // The gross value less the deducted advance and the fund retentions, taken again on it.
    EXPECT_NEAR(std::stod(valor("select valor_liquido + coalesce(valor_fundepec, 0) + coalesce(valor_fundeinfra, 0) +"
                                " coalesce(valor_fundesa, 0) from trelm_pec.acerto where id_acerto = " + id)),
                bruto - 600, 0.011);
    // The save carried the chosen row into the invoice with its refund.
    EXPECT_EQ(valor("select valor::numeric(15,2) || '/' || valor_ressarcimento::numeric(15,2) from trelm_pec.adiantamento_nota_entrada"
                    " where sequencial_nota_entrada = (select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id + ")"),
              "600.00/400.00");
}

// Confirmed again once the chosen advance became a link of the incoming invoice, the settlement's
// advance is that link once, and the net value keeps it off once.
TEST_F(DescontoAcertoTest, ASecondOkCountsTheRecordedAdvanceOnce)
{
    adiantamentoOrdem(9931, "COMPRA", 1000, "date '2026-11-02'", "date '2026-11-02'");
    const std::string id = novoAcerto();
    // Taken before the first confirmation and used for both passes, so a gross value that moved on
    // the second one would show up as well.
    const double bruto = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
    // Adds the fund retentions back to the net value, which leaves the gross value less the
    // advance, whatever the funds took.
    const std::string estado = "select valor_adiantamento::numeric(15,2) || '/' || adiantamento_compra::numeric(15,2) || '/' ||"
                               " (valor_liquido + coalesce(valor_fundepec, 0) + coalesce(valor_fundeinfra, 0) +"
                               " coalesce(valor_fundesa, 0))::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id;
    // The same text is expected after both passes. If the second one counted the link again, it
    // would read 1200.00 and the gross value less 1200.
    const std::string esperado = "600.00/600.00/" + QString::number(bruto - 600, 'f', 2).toStdString();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        test::ScriptedDialogs dialogos;
        comDialogo(
            [&](TF_FaturamentoDetalheDesconto& d) {
                if (vez == 1) {
                    escolheValor(d, 9931, 600);
                } else {
                    // The first confirmation moved the row from the work table to the invoice, so
                    // the second run starts with nothing chosen and must find the 600.00 in the
                    // recorded link.
                    EXPECT_TRUE(d.Q_TempAdiantamentoNotaEntrada->isEmpty()) << "carried into the invoice";
                    // The advance's balance is still offered and nothing is chosen now.
                    dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
                }
                d.B_Ok->click();
                EXPECT_FALSE(d.isVisible());
            },
            dialogos);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(valor(estado), esperado);
    }
}

// A settlement whose batches earned a bonus keeps it in its net value when "&Ok" works the
// settlement out again: the bonus is paid with the settlement, and the payment lines follow.
TEST_F(DescontoAcertoTest, OkKeepsTheStoredBonusesInTheNetValue)
{
    const std::string id = novoAcerto();
    // The net value is raised by the same 500 + 300 = 800 as the bonuses, so the stored row is
    // consistent before the dialog works it out again.
    db().adminExec("update trelm_pec.acerto set valor_bonus_fidelidade = 500, valor_bonus_qualidade = 300,"
                   " valor_liquido = valor_liquido + 800 where id_acerto = " + id);
    // The update went past the header's dataset, so the query is opened again and repositioned for
    // the header to hold the bonuses.
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            // The expense gives "&Ok" something to record, which makes it calculate the settlement
            // again; without it the dialog would just stay open.
            d.E_Despesa->setText(QStringLiteral("100,00"));
            dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Net value and retentions make the gross value and the bonuses; the lines make the net value.
    EXPECT_EQ(valor("select (valor_liquido + coalesce(valor_fundepec, 0) + coalesce(valor_fundeinfra, 0) + coalesce(valor_fundesa, 0)"
                    " - valor_bruto)::numeric(15,2) || '/' || valor_despesas::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id),
              "800.00/100.00");
    // The payment lines must add up to the net value. The join repeats the same settlement for
    // each line, so min() merely picks its single net value next to the sum.
    EXPECT_EQ(valor("select (sum(f.valor) - min(a.valor_liquido))::numeric(15,2) from trelm_pec.acerto_forma_pagamento f"
                    " join trelm_pec.acerto a on a.id_acerto = f.id_acerto where f.id_acerto = " + id),
              "0.00");
}

// "&Ok" recomputes the settlement's own batches at the rate it was made at, with the expense
// spread over the items before the Funrural; an in-state ICMS advance is not spread (it only
// comes off the net value), the ICMS of origin of another state's producer invoices is.
struct CasoOk {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* nome;
    double despesa;
    // Zero means that no ICMS advance is inserted or chosen, and then the question about missing
    // advances is expected.
    double adiantamentoIcms;
    bool outroEstado;
};

// Adds the parameter to the existing fixture. The base is already a test fixture, so
// WithParamInterface is used in place of TestWithParam.
class DescontoOkTest : public DescontoAcertoTest, public ::testing::WithParamInterface<CasoOk> {};

TEST_P(DescontoOkTest, KeepsTheStoredRateAndStoresTheSubtotalOfItsOwnBatches)
{
    const CasoOk c = GetParam();
    db().adminExec("update trelm_pec.parametros set imprime_despesas_acessorias = 1, descontar_fundepec = 1, aliquota_fundepec = 0.2"
                   " where codigo_empresa = 2");
    // The ICMS of origin goes with the other-state case, 500 there and zero in the state. The
    // check after the settlement is made confirms that it was really stored.
    const double icmsOrigem = c.outroEstado ? 500 : 0;
    propriedadeEIcms2002(c.outroEstado ? "79300-000" : "74003-010", icmsOrigem);
    if (c.adiantamentoIcms > 0)
        adiantamentoOrdem(9951, "ICMS COMPRA", c.adiantamentoIcms, "null", "current_date + 1");
    const std::string id = novoAcerto();
    // Reads one column of the settlement afresh at each call, with null taken as zero. The column
    // name is pasted into the SQL, so it must be a plain identifier.
    auto gravado = [&](const char* coluna) {
        return std::stod(valor(std::string("select coalesce(") + coluna + ", 0) from trelm_pec.acerto where id_acerto = " + id));
    };
    const double aliquota = gravado("aliquota_funrural");
    // A rate of zero would make the Funrural zero in all the cases, and the checks on its base
    // would then prove nothing.
    ASSERT_GT(aliquota, 0);
    EXPECT_DOUBLE_EQ(gravado("icms_origem"), icmsOrigem);
    // The rancher's configured rate has changed since the settlement was made.
    db().adminExec("update trelm_pec.parametros set funrural_pessoa_fisica = funrural_pessoa_fisica + 0.7,"
                   " funrural_pessoa_juridica = funrural_pessoa_juridica + 0.7 where codigo_empresa = 2");
    // The rancher's rate moves together with both of the company's, so reading the rate again from
    // any of these places would give a different result from the stored one.
    db().adminExec("update trelm_pec.pecuarista set aliquota_funrural = coalesce(aliquota_funrural, 0) + 0.7");
    // Without the refresh the header could still hold the former rates, and the test would pass
    // even if the dialog did take the rate from the parameters.
    detalhe().Q_Parametros->refresh();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            if (c.adiantamentoIcms > 0) {
                ASSERT_TRUE(escolhe(d, 9951));
            }
            // The field takes a decimal comma, and a dot before two digits is refused, so 100 is
            // typed as "100,00" and 0 as "0,00".
            d.E_Despesa->setText(format::formatFloat(QStringLiteral("0.00"), c.despesa).replace('.', ','));
            if (c.adiantamentoIcms == 0)
                dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // 20 heads at 19 arrobas and 312.00, less the expense, plus the ICMS of origin spread over them.
    const double base = 20 * 19 * 312.00 - c.despesa + icmsOrigem;
    // The base is 118,560 - 100 = 118,460 with the expense, 118,560 with the in-state ICMS
    // advance, which does not enter it, and 118,460 + 500 = 118,960 for the other state. The
    // stored rate is applied to that base.
    const double funrural = Redonda(2, base * aliquota / 100);
    EXPECT_DOUBLE_EQ(gravado("aliquota_funrural"), aliquota);
    EXPECT_NEAR(gravado("valor_funrural"), funrural, 0.0101);
    const double bruto = base - funrural + gravado("valor_incentivo");
    // The tolerance sits just above one cent, which allows a one-cent difference from rounding
    // amounts that were spread over the items.
    EXPECT_NEAR(gravado("valor_bruto"), bruto, 0.0101);
    EXPECT_NEAR(gravado("valor_despesas"), c.despesa, 0.001);
    // The fund retentions are taken again on the new gross value, each once.
    EXPECT_NEAR(gravado("valor_fundepec"), Redonda(2, gravado("valor_bruto") * 0.2 / 100), 0.001);
    const double fundos = gravado("valor_fundepec") + gravado("valor_fundeinfra") + gravado("valor_fundesa");
    // Here the ICMS advance comes off: its 300 is absent from the base and from the gross value,
    // and lowers the net value alone.
    EXPECT_NEAR(gravado("valor_liquido"), bruto - c.adiantamentoIcms - fundos, 0.0101);
}

INSTANTIATE_TEST_SUITE_P(Parametros, DescontoOkTest,
                         ::testing::Values(CasoOk{"Despesa", 100, 0, false}, CasoOk{"AdiantamentoIcmsNoEstado", 0, 300, false},
                                           CasoOk{"OutroEstadoComIcms", 100, 0, true}),
                         [](const ::testing::TestParamInfo<CasoOk>& i) { return std::string(i.param.nome); });

// The header opened again on the order, straight onto "&Parâmetros": the expense reaches the
// settlement's incoming invoice, which keeps agreeing with the settlement's gross value.
TEST_F(DescontoAcertoTest, AnExpenseFromAHeaderOpenedAfreshRewritesTheIncomingInvoice)
{
    const std::string id = novoAcerto();
    const auto bruto = [&] { return std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id)); };
    const auto nota = [&] {
        return std::stod(valor("select n.valor_total from trelm_mat.nota_entrada n join trelm_pec.acerto a"
                               " on a.sequencial_nota_entrada = n.sequencial_nota_entrada where a.id_acerto = " + id));
    };
    const double brutoAntes = bruto();
    // The invoice total need not equal the gross value; the gap between them is measured first and
    // must be the same at the end.
    const double diferenca = nota() - brutoAntes;
    // Opens the header anew on the order, so nothing that the settlement's creation left in the
    // former one can help the dialog to reach the invoice.
    abre(2002);
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            d.E_Despesa->setText(QStringLiteral("100,00"));
            dialogos.yes("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?");
            d.B_Ok->click();
            EXPECT_FALSE(d.isVisible());
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The expense lowers the base by 100 but also the Funrural taken on it, so the gross value
    // falls by a little less: at a rate of 2%, for example, by 98. The margin of 90 leaves room
    // for that.
    EXPECT_LT(bruto(), brutoAntes - 90);
    EXPECT_NEAR(nota(), bruto() + diferenca, 0.011);
}

TEST_F(DescontoAcertoTest, AnAdvanceAboveTheGrossValueIsRefusedBeforeAnyReimbursementIsOffered)
{
    db().adminExec("update trelm_pec.parametros set ressarcimento_automatico = 'P'");
    // The main form has to reload the setting, or the reimbursement question might be absent
    // simply because it was not turned on.
    principal_->Q_Parametros->refresh();
    adiantamentoOrdem(9961, "COMPRA", 900000, "date '2026-11-02'", "date '2026-11-02'");
    const std::string id = novoAcerto();
    const std::string antes = valor("select valor_bruto || '/' || valor_liquido from trelm_pec.acerto where id_acerto = " + id);
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            ASSERT_TRUE(escolhe(d, 9961));
            dataset::Query& t = *d.Q_TempAdiantamentoNotaEntrada;
            ASSERT_TRUE(t.locate("ID_ADIANTAMENTO_COMPRA_GADO", 9961));
            t.edit();
            // 800,000 is within the advance's own 900,000, so the post is accepted, and it leaves
            // a balance of 100,000 that would call for the reimbursement question. It is also far
            // above the gross value, so both conditions meet in one "&Ok".
            t.fieldByName("VALOR").setValue(800000);
            t.post();
            dialogos.ok(") é maior que o Valor Bruto do Acerto (");
            d.B_Ok->click();
            EXPECT_TRUE(d.isVisible());
            d.close();
        },
        dialogos);
    // No question about the balance came before the refusal.
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Looks through all the messages shown, so the question is caught wherever it came in the
    // order.
    for (const auto& r : dialogos.records())
        EXPECT_FALSE(r.text.contains("Deseja gerar um ressarcimento")) << r.text.toStdString();
    EXPECT_EQ(valor("select valor_bruto || '/' || valor_liquido from trelm_pec.acerto where id_acerto = " + id), antes);
}


TEST_F(DescontoAcertoTest, AValueTypedInTheChosenGridIsPostedOnEnterAndTheTotalsFollow)
{
    adiantamentoOrdem(9971, "COMPRA", 1000, "date '2026-11-02'", "date '2026-11-02'");
    novoAcerto();
    test::ScriptedDialogs dialogos;
    comDialogo(
        [&](TF_FaturamentoDetalheDesconto& d) {
            ASSERT_TRUE(escolhe(d, 9971));
            EXPECT_EQ(d.L_AdiantamentoCompra->text(), "1.000,00");
            QTableView* v = d.DBGridEscolhidos->view();
            // Column 2 of the chosen list is the one holding the value; moving the grid's columns
            // would require changing this index.
            const QModelIndex celula = v->model()->index(0, 2);
            v->setFocus();
            v->setCurrentIndex(celula);
            v->edit(celula);
            // The editor exists only after edit() has opened it on the cell. The cast gives null
            // if none was opened or it is not a line edit, hence the check before it is used.
            auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(celula));
            ASSERT_TRUE(editor);
            QApplication::setActiveWindow(&d);
            editor->setFocus();
            // Selects the 1.000,00 that is there, so that the typed 600,00 replaces it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("600,00"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The editor hands its text over, then the post follows.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            // Enter in the expense field closes the dialog, but in the list it must just finish
            // the edit.
            ASSERT_TRUE(d.isVisible()) << "Enter in the list is not the exit";
            // Back in Browse means that the row was posted, not merely changed in the editor; the
            // total shown below follows from that post.
            EXPECT_EQ(d.Q_TempAdiantamentoNotaEntrada->state(), dataset::State::Browse)
                << d.Q_TempAdiantamentoNotaEntrada->fieldByName("VALOR").asString().toStdString();
            EXPECT_EQ(d.L_AdiantamentoCompra->text(), "600,00");
            // Reads the table itself, so the 600 is known to have been written and not just held
            // by the dataset.
            EXPECT_EQ(sessao().execute("SELECT VALOR FROM TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_COMPRA_GADO = 9971")
                          .value(0, 0)
                          .toDouble(),
                      600);
            d.close();
        },
        dialogos);
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
}

} // namespace
