// Payment lines, advances and occurrences of the settlement detail on the demo's settlement 206
// (order 2005, legal entity: each invoice's value is the base of its lines) and on a settlement
// of order 2002 made by the automatic road.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_DetalheAcertoFormaPagamento.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <map>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Tests here share one pattern: SQL through db() prepares the demo data, a form button is clicked
// with its dialogs scripted beforehand, and the outcome is read back from the database with
// valor() and conta(). Invoice 2064 of settlement 206 appears under two keys: 2064 is its
// ID_ACERTO_NOTA_FISCAL and 10004 its sequencial_nota_entrada, so a check on 10004 concerns the
// invoice selected as 2064.
class PagamentosDetalheAcertoTest : public test::ItemDetalheTest {
protected:
    void SetUp() override
    {
        ItemDetalheTest::SetUp();
        // The update has no where clause, so the setting holds for whichever company's order a
        // test opens. Tests that need a setting for one company alone name codigo_empresa = 2
        // themselves.
        db().adminExec("update trelm_pec.parametros set permite_alterar_titulos_fat = 1");
    }
    void TearDown() override
    {
        // The hook is reached through a static function and so outlives the test. Some tests put
        // in a lambda that captures this fixture, and left in place it would be called by a later
        // test with a dead pointer.
        TF_ItemFaturamentoDetalhe::ParametrosAcerto() = nullptr;
        ItemDetalheTest::TearDown();
    }
    // Opens order 2005, stands on settlement 206 and runs `act` inside the detail that
    // B_AlteraAcerto opens. A failed ASSERT returns from this helper only: `act` is then never
    // run, but the calling test goes on to its database checks.
    void com206(const std::function<void(TF_ItemFaturamentoDetalhe&)>& act)
    {
        TF_FaturamentoDetalhe& h = abreFilial(2005);
        ASSERT_TRUE(posicionaAcerto(206));
        comDetalhe(h.B_AlteraAcerto, act);
    }
    // Takes the ID_ACERTO_NOTA_FISCAL key, not the sequencial_nota_entrada used in most SQL
    // checks. Like any ASSERT in a helper, a failure here marks the test as failed without
    // stopping the caller.
    static void vaiPara(TF_ItemFaturamentoDetalhe& d, int idNota)
    {
        ASSERT_TRUE(d.Q_AcertoNotaFiscal->locate("ID_ACERTO_NOTA_FISCAL", idNota)) << idNota;
    }
    // The payment-line editor scripted: `preenche` fills it, then "&Grava"; a refused save is
    // cancelled and the editor closed.
    static void editor(test::ScriptedDialogs& dialogos, const std::function<void(TF_DetalheAcertoFormaPagamento&)>& preenche)
    {
        // This only queues the handler, so it has to be called before the click that opens the
        // editor: that click does not return until the modal window is closed. `preenche` is
        // captured by value because the handler runs after this function has returned. A message
        // raised by the save is queued after this call, since it appears while the handler is
        // running.
        dialogos.modal(
            [preenche](QDialog& janela) {
                auto& e = static_cast<TF_DetalheAcertoFormaPagamento&>(janela);
                preenche(e);
                e.B_Grava->click();
                // A window still visible after "&Grava" is the sign that the save was refused.
                // Without the close here the modal loop would not end and the test would hang in
                // the click that opened it.
                if (e.isVisible()) {
                    e.MainTable->cancel();
                    e.close();
                }
            },
            "F_DetalheAcertoFormaPagamento");
    }
    // Types a percentage without real focus changes, by calling the enter and exit handlers
    // directly. The order matters: entering comes before the change and leaving after it, because
    // the editor compares the two moments to tell whether a percentage was typed. Both the field
    // and the edit's text are set, so that they agree when the exit handler runs.
    static void porcentagem(TF_DetalheAcertoFormaPagamento& e, double valor)
    {
        e.DBEdit3Enter();
        e.Linhas()->fieldByName("PERCENTAGEM").setValue(valor);
        e.DBEdit3->setText(QString::number(valor));
        e.DBEdit3Exit();
    }
    // An advance of `valor` deducted on settlement `id`'s invoice (payable 9003), then removed in
    // the detail through "Exclui Adiantamentos".
    void deduzERemoveAdiantamento(TF_FaturamentoDetalhe& h, const std::string& id, int chave, int valor)
    {
        // `this->` is needed because the parameter `valor` hides the fixture's method of the same
        // name.
        const std::string nota = this->valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
        const std::string v = std::to_string(valor);
        db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                       " sequencial_titulo_pagar, valor, valor_ressarcimento) values (" + std::to_string(chave) + ", " + nota +
                       ", 9003, " + v + ", 0)");
        // The stored totals are made to look as if the advance had been deducted: with 500,
        // valor_adiantamento becomes 500 and the net falls by 500. The advance is overwritten, not
        // added to, so the settlement must have none before the call. A correct removal then
        // brings back the totals the caller read earlier.
        db().adminExec("update trelm_pec.acerto set valor_adiantamento = " + v + ", valor_liquido = valor_liquido - " + v +
                       " where id_acerto = " + id);
        // The rows were changed by SQL behind the open form, so its settlement query is loaded
        // again before the detail is opened on it.
        detalhe().AtivaQueryAcerto();
        ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            test::ScriptedDialogs dialogos;
            dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
            d.SpeedButton8->click();
            EXPECT_TRUE(d.Q_AdiantamentosNotaEntrada->isEmpty());
            EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        });
    }
    // Nets the occurrences of the whole settlement, not of one invoice: a credit of 600 and a
    // debit of 100 give 500, and a type other than C or D counts as zero. The outer coalesce gives
    // 0 when there are no rows, since std::stod throws on an empty string.
    double ocorrencias206()
    {
        return std::stod(valor("select coalesce(sum(case o.tipo when 'C' then oa.valor when 'D' then -oa.valor else 0 end), 0)"
                               " from trelm_pec.ocorrencia_acerto oa join trelm_pec.ocorrencia o using (codigo_ocorrencia)"
                               " where oa.id_acerto = 206"));
    }
};

// The limit is tested on the sum of the invoice's lines, by a new line and by a change to an
// existing one. A changed line must be counted with its new percentage in place of the old one,
// otherwise lowering 50 to 49 would be refused as well.
TEST_F(PagamentosDetalheAcertoTest, PaymentLinesKeepTheirInvoiceWithinOneHundredPercent)
{
    // Invoice 2064 (9,096.75) is paid by two lines of 50 %.
    const double base = 9096.75;
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_EQ(d.Q_FormaPagamento->recordCount(), 2);
        test::ScriptedDialogs dialogos;
        // A third line of 0.01 % is refused.
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) {
            // The payment form is set through the field, so the exit handler is called by hand to
            // fill the two description labels checked next.
            e.Linhas()->fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(3);
            e.DBEdit1Exit();
            EXPECT_EQ(e.L_FormaPagamento->text(), "A VISTA");
            EXPECT_EQ(e.L_Empenho->text(), "COMPRA DE GADO A VISTA");
            porcentagem(e, 0.01);
        });
        // 50 + 50 + 0.01 makes 100.01, so the smallest step of two decimals is already too much.
        // The message is queued after the editor because it appears during the save inside it.
        dialogos.ok("Porcentagem não deve ultrapassar a 100% !");
        d.SpeedButton1->click();
        EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where sequencial_nota_entrada = 10004"), 2);
        // 50 % changed to 51 % is refused, to 49 % accepted with its value from the base and the occurrences.
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        // With the other line at 50, 51 would make 101 and is refused; the 49 tried next makes 99
        // and passes.
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) { porcentagem(e, 51); });
        dialogos.ok("Porcentagem não deve ultrapassar a 100% !");
        d.SpeedButton5->click();
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) {
            // The line still starts from 50, which shows that the refused 51 left nothing behind.
            EXPECT_DOUBLE_EQ(e.porcentagem_anterior, 50);
            porcentagem(e, 49);
        });
        d.SpeedButton5->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // The line's value is worked out from the invoice's value plus the net occurrences of
    // settlement 206, rounded to two places. If those occurrences came to zero, 49 % of 9,096.75
    // would be 4,457.4075, stored as 4,457.41.
    EXPECT_EQ(valor("select percentagem::numeric(6,2) || '/' || valor::numeric(15,2) || '/' || sequencial_especie_titulo"
                    " from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 2007"),
              "49.00/" + QString::number(Redonda(2, 49 * (base + ocorrencias206()) / 100), 'f', 2).toStdString() + "/1");
}

// The reverse of the percentage test: the editor gets a value and no typed percentage, so on
// saving the value is kept and the percentage is derived from it.
TEST_F(PagamentosDetalheAcertoTest, ATypedValueSetsItsPercentageAndTheLinesStayWithinTheBase)
{
    db().adminExec("delete from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 2008");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        test::ScriptedDialogs dialogos;
        // 4,548.38 stored; a value past the invoice's 9,096.75 is refused.
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) { e.Linhas()->fieldByName("VALOR").setValue(9096.76); });
        dialogos.ok("Valor ultrapassou o Valor Total da Nota Fiscal! ");
        d.SpeedButton5->click();
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        // 3,032.25 of 9,096.75 is 33.333... %, stored as 33.33. The value must stay as typed:
        // worked out again from the rounded percentage it would be 3,031.95.
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) { e.Linhas()->fieldByName("VALOR").setValue(3032.25); });
        d.SpeedButton5->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    EXPECT_EQ(valor("select percentagem::numeric(6,2) || '/' || valor::numeric(15,2) from trelm_pec.acerto_forma_pagamento"
                    " where id_acerto_forma_pagamento = 2007"),
              "33.33/3032.25");
}

// Entering and leaving the percentage without changing it keeps a typed value: the percentage is
// shown "50,00" and edited "50", the same number.
TEST_F(PagamentosDetalheAcertoTest, AnUntouchedPercentageKeepsTheTypedValue)
{
    db().adminExec("delete from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 2008");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        test::ScriptedDialogs dialogos;
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento& e) {
            e.Linhas()->fieldByName("VALOR").setValue(3000);
            // The text is set before the enter handler runs, so "50,00" is what the editor
            // remembers. Compared as text, "50,00" and "50" differ; the exit handler would take
            // that for a typed percentage and replace the 3,000.00 with half of the invoice,
            // 4,548.38.
            e.DBEdit3->setText(QStringLiteral("50,00"));
            e.DBEdit3Enter();
            e.DBEdit3->setText(QStringLiteral("50"));
            e.DBEdit3Exit();
            // Checked while the editor is still open, because the exit handler is where the typed
            // value could be lost. The save afterwards derives the percentage from it.
            EXPECT_FALSE(e.PorcentagemDigitada());
            EXPECT_DOUBLE_EQ(e.Linhas()->fieldByName("VALOR").asFloat(), 3000);
        });
        d.SpeedButton5->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // 3,000.00 of 9,096.75 is 32.978... %, stored as 32.98. A result of 50.00/4548.38 would mean
    // that the untouched percentage had won over the typed value.
    EXPECT_EQ(valor("select percentagem::numeric(6,2) || '/' || valor::numeric(15,2) from trelm_pec.acerto_forma_pagamento"
                    " where id_acerto_forma_pagamento = 2007"),
              "32.98/3000.00");
}

TEST_F(PagamentosDetalheAcertoTest, CashControlMovesTheDueDateAndMarksExceededLines)
{
    // Company 2 controls its purchase cash: a Saturday due date moves to Monday, and a line over
    // the day's available cash shows "Excedido" in red.
    db().adminExec("update trelm_pec.acerto_forma_pagamento set data = date '2027-01-02' where id_acerto_forma_pagamento = 2007");
    // The cash row is put on Monday, January 4, not on the Saturday first stored, so the line can
    // exceed it only after its date has moved. The upsert gives the same 1,000.00 whether or not
    // the company already has a row for that day.
    db().adminExec("insert into trelm_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_disponivel)"
                   " values (9401, 2, date '2027-01-04', 1000)"
                   " on conflict (codigo_empresa, data) do update set caixa_disponivel = 1000");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        test::ScriptedDialogs dialogos;
        // Nothing is changed in the editor: saving alone has to move the date.
        editor(dialogos, [](TF_DetalheAcertoFormaPagamento&) {});
        d.SpeedButton5->click();
        ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
        EXPECT_EQ(d.Q_FormaPagamento->fieldByName("DATA").asDateTime().date(), QDate(2027, 1, 4));
        // The line is still half of the invoice, 4,548.38, against 1,000.00 of available cash on
        // its new day.
        EXPECT_EQ(d.Q_FormaPagamento->fieldByName("STATUS_CX").asString(), "Excedido");
        ui::GridModel& m = *d.DBGrid2->model();
        // The record number is used directly as the model's row, and column 0 is enough to read
        // the text colour there.
        EXPECT_EQ(m.data(m.index(d.Q_FormaPagamento->recNo(), 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_FALSE(d.DBGrid2->view()->isColumnHidden(m.columnOf("STATUS_CX")));
    });
}

// With the unified chart on, the line's CODIGO_EMPENHO holds an account of the chart, which the
// label "Conta Contábil" confirms. The parent is tried first and the accepted account second, so
// the stored 41020006 shows both that 4102 was not saved and that its refusal does not block the
// next save.
TEST_F(PagamentosDetalheAcertoTest, TheUnifiedChartTakesAHeadCompanysAccountAndRefusesAParent)
{
    db().adminExec("update trelm.config_trelm set plano_contas_unificado = 1");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        test::ScriptedDialogs dialogos;
        // The loop variable `conta` hides the fixture's conta() method, which therefore cannot be
        // called inside this loop.
        for (const int conta : {4102, 41020006}) {
            ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", 2007));
            editor(dialogos, [conta](TF_DetalheAcertoFormaPagamento& e) {
                EXPECT_EQ(e.L_Conta->text(), "Conta Contábil");
                e.Linhas()->fieldByName("CODIGO_EMPENHO").setValue(conta);
            });
            // A message is queued for the refused account alone. The final check that nothing
            // remains in the script then shows that it appeared.
            if (conta == 4102)
                dialogos.ok("Conta Contábil inválida ou não visível no Módulo Financeiro!");
            d.SpeedButton5->click();
        }
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    EXPECT_EQ(valor("select codigo_empenho from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 2007"), "41020006");
}

// Runs the occurrence grid through its refusals in one open detail. Later steps depend on the two
// rows made earlier, the credit with code 2 and the debit with code 1, so the order of the steps
// cannot be changed freely.
TEST_F(PagamentosDetalheAcertoTest, OccurrencesNetCheckTfsaAndIva)
{
    // Invoice 2064 of 9,096.75 without occurrences of its own.
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        test::ScriptedDialogs dialogos;
        dataset::Query& o = *d.Q_OcorrenciaAcerto;
        // Adds an occurrence as a user would: the button opens a row that already has origin M and
        // the selected invoice, and the rest is filled before the post. A refused post raises
        // Abort; it is caught and the row cancelled, so that the next call does not start on a row
        // still being edited. The caller queues any expected message beforehand.
        auto lanca = [&](int codigo, double v) {
            d.SpeedButton7->click();
            EXPECT_EQ(o.fieldByName("ORIGEM").asString(), "M");
            EXPECT_EQ(o.fieldByName("ID_ACERTO_NOTA_FISCAL").asInteger(), 2064);
            o.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 10), QTime()));
            o.fieldByName("CODIGO_OCORRENCIA").setValue(codigo);
            o.fieldByName("OBSERVACAO").setValue("teste");
            o.fieldByName("VALOR").setValue(v);
            try {
                o.post();
            } catch (const platform::Abort&) {
                o.cancel();
            }
        };
        dialogos.ok("O Valor da Nota menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!");
        // Code 1 is a debit: 9,096.75 - 9,596.75 = -500.00, below zero, so it is refused.
        lanca(1, 9596.75);
        EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 2064"), 0);
        // The credit goes in first and makes room for the same debit: 9,096.75 + 600.00 - 9,596.75
        // = 100.00. The check therefore looks at the net of the invoice's occurrences and not at
        // the debit by itself.
        lanca(2, 600);
        lanca(1, 9596.75);
        EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 2064"), 2);
        EXPECT_EQ(valor("select tipo from trelm_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 2064 and codigo_ocorrencia = 1"), "D");
        // An unknown code is named; a blank row goes away silently.
        dialogos.ok("Código da Ocorrência não cadastrado!");
        lanca(99, 10);
        d.SpeedButton7->click();
        // No message is queued for the blank row, so the post has to abort without one; the count
        // of 2 shows that it was not written.
        EXPECT_THROW(o.post(), platform::Abort);
        EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 2064"), 2);
        // A TFSA occurrence stays with its warning.
        db().adminExec("update trelm_pec.ocorrencia_acerto set origem = 'A' where id_acerto_nota_fiscal = 2064 and codigo_ocorrencia = 2");
        // The origin was changed by SQL, so the occurrences are opened again; the grid would
        // otherwise still hold origin M. The same is done below after the withholding mark is set.
        d.AbreOcorrencias();
        ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", 2));
        dialogos.ok("deve ser excluído através do \"Desfazer TFSA\"");
        // No confirmation is queued here because the refusal by origin comes before the question.
        // The withholding case below is different: the user confirms first and is refused
        // afterwards.
        d.SpeedButton10->click();
        // In Paraguay an IVA withholding occurrence cannot be deleted.
        db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
        db().adminExec("update trelm_pec.ocorrencia_acerto set id_retencao_iva = 1 where id_acerto_nota_fiscal = 2064 and codigo_ocorrencia = 1");
        d.AbreOcorrencias();
        ASSERT_TRUE(o.locate("CODIGO_OCORRENCIA", 1));
        dialogos.yes("Confirma a exclusão desta Ocorrência?");
        dialogos.ok("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!");
        d.SpeedButton10->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // Both refused deletions left their rows in place.
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto_nota_fiscal = 2064"), 2);
}

// Deleting an invoice's last typed occurrence also deletes its payables and payment lines. The
// later test of a refused or failed deletion covers the other side: they must survive when the
// occurrence does.
TEST_F(PagamentosDetalheAcertoTest, DeletingTheLastTypedOccurrenceTakesTheInvoicesPayables)
{
    // Origin M is what makes this a typed occurrence. It is the invoice's only one, which the
    // record count below confirms before the deletion.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, id_acerto_nota_fiscal, codigo_ocorrencia,"
                   " data, valor, observacao, origem) values (9501, 206, 2064, 2, date '2026-12-10', 50, 'x', 'M')");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_EQ(d.Q_OcorrenciaAcerto->recordCount(), 1);
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a exclusão desta Ocorrência?");
        d.SpeedButton10->click();
        EXPECT_TRUE(d.Q_OcorrenciaAcerto->isEmpty());
    });
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_ocorrencia_acerto = 9501"), 0);
    // The payables and the payment lines hang on the invoice by its entry number 10004, while the
    // occurrence is tied to it by 2064.
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_nota_entrada = 10004"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where sequencial_nota_entrada = 10004"), 0);
}

// The first click fails and must undo the links and clear the pending rows; the second, with the
// cause removed, must link both advances. Of the two, only the one with a payable enters the
// settlement's total: 2,500.00 already there plus 1,000.00 gives 3,500.00, with the 300.00 left
// out.
TEST_F(PagamentosDetalheAcertoTest, LegalEntityAdvancesGoToTheInvoiceAndAFailureLeavesNothing)
{
    // The advance window records the choice as the order's pending rows: the financial advance
    // payable 9003 (8,000.00, 500.00 of it refunded) and an order advance without payable.
    auto escolhe = [this](const std::string& segundo) {
        // The hook stands in for the advance window, so no dialog has to be scripted for it.
        // `segundo` is captured by value because the hook is called long after this lambda has
        // returned.
        TF_ItemFaturamentoDetalhe::ParametrosAcerto() = [this, segundo](TF_ItemFaturamentoDetalhe&) {
            // The two rows differ in what they point to: this one names a payable and no order
            // advance, the next an order advance and no payable. Both belong to order 2005, the
            // key by which the pending rows are counted after the failure.
            sessao().execute(QString::fromStdString(
                "INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR,"
                " VALOR_RESSARCIMENTO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_COMPRA_GADO, TIPO) VALUES"
                " (2005, 41020004, 1000, 500, 1, 9003, NULL, 'FINANCEIRO')"));
            sessao().execute(QString::fromStdString(
                "INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR,"
                " VALOR_RESSARCIMENTO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_COMPRA_GADO, TIPO) VALUES"
                " (2005, 41020004, 300, 0, 0, NULL, " + segundo + ", 'COMPRA')"));
            return true;
        };
    };
    // The order advance that the second pending row refers to.
    db().adminExec("insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo, valor,"
                   " codigo_empenho, codigo_banco) values (9601, 2005, 'COMPRA', 300, 41020004, 1)");
    // A second row with a key that already exists makes the insert fail.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
                   " select nextval('trelm_pec.sq_adiantamento_nota_entrada') + 1, 10009, 1");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        // The row planted above sits one ahead of the sequence: if nextval gave 50 it was stored
        // as 51, the key the sequence hands out next. It belongs to invoice 10009, so it does not
        // disturb the counts on 10004.
        vaiPara(d, 2064);
        test::ScriptedDialogs dialogos;
        escolhe("9601");
        dialogos.ok("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r");
        d.SpeedButton3->click();
        EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 10004"), 0);
        // The pending rows must go after a failure too. The next click runs the hook again and
        // writes them anew, and leftovers would link the same advances twice.
        EXPECT_EQ(conta("trelm_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = 2005"), 0);
        // Removes the colliding row; the hook is still set, so the second click repeats the same
        // choice.
        db().adminExec("delete from trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 10009");
        d.SpeedButton3->click();
        EXPECT_EQ(d.Q_AdiantamentosNotaEntrada->recordCount(), 2);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // A row without a payable is written as "a" and its order advance's id, so the text shows
    // which kind each row is. Ordering by value puts the 300.00 before the 1,000.00.
    EXPECT_EQ(valor("select string_agg(coalesce(sequencial_titulo_pagar::text, 'a' || id_adiantamento_compra_gado) || ':' || valor::numeric(15,2),"
                    " ',' order by valor) from trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 10004"),
              "a9601:300.00,9003:1000.00");
    // The payable itself must also point to the invoice, not just the advance row.
    EXPECT_EQ(valor("select sequencial_nota_entrada from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9003"), "10004");
    // The settlement's advances: the payable rows of its invoices (the demo's 2,500.00 on the rancher's invoice too).
    EXPECT_EQ(valor("select valor_adiantamento::numeric(15,2) || '/' || valor_ressarcimento::numeric(15,2) from trelm_pec.acerto"
                    " where id_acerto = 206"),
              "3500.00/500.00");
}

// The removal is checked against three stored figures: the advance falls to zero, the refund falls
// by the removed rows' share alone, and the net returns to what it was before the deduction.
TEST_F(PagamentosDetalheAcertoTest, RemovingTheAdvancesLowersTheRefundAndRecomputesTheSettlement)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The new settlement gets its batches when the detail opens, so the test just checks that
    // there are some. The id is then found through batch 20021.
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty());
    // The net is read before any advance is deducted; it is the figure that the removal has to
    // restore.
    const std::string liquido = valor("select valor_liquido::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id);
    // Two advance rows of 500.00 on the invoice, one with a refund of 100.00.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " sequencial_titulo_pagar, valor, valor_ressarcimento) values (9701, " + nota + ", 9003, 500, 100),"
                   " (9702, " + nota + ", 9001, 500, 0)");
    // The refund is set to 250.00 although the linked rows account for 100.00, so that lowering it
    // can be told from clearing it: 250 - 100 = 150. The advance of 1,000.00 is the two rows of
    // 500.00 together.
    db().adminExec("update trelm_pec.acerto set valor_adiantamento = 1000, valor_ressarcimento = 250,"
                   " valor_liquido = valor_liquido - 1000 where id_acerto = " + id);
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(d.Q_AdiantamentosNotaEntrada->recordCount(), 2);
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
        d.SpeedButton8->click();
        EXPECT_TRUE(d.Q_AdiantamentosNotaEntrada->isEmpty());
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = " + nota), 0);
    EXPECT_EQ(valor("select valor_adiantamento::numeric(15,2) || '/' || valor_ressarcimento::numeric(15,2) || '/' ||"
                    " valor_liquido::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id),
              "0.00/150.00/" + liquido);
}

// Compares the open panel with the stored row, since correct figures in the database do not prove
// that the labels were refreshed after the recomputation.
TEST_F(PagamentosDetalheAcertoTest, AfterTheAdvancesAreRemovedThePanelShowsTheRetentionAndNetTheyStored)
{
    // FUNDEPEC is given back before the recomputation and taken again after it: the panel must
    // show the second, as the stored net and the payment lines have it.
    db().adminExec("update trelm_pec.parametros set descontar_fundepec = 1, aliquota_fundepec = 0.2 where codigo_empresa = 2");
    // The retention was switched on before the settlement is made, so the settlement already
    // carries it when the advance is added and removed.
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty());
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " sequencial_titulo_pagar, valor, valor_ressarcimento) values (9711, " + nota + ", 9003, 500, 0)");
    db().adminExec("update trelm_pec.acerto set valor_adiantamento = 500, valor_liquido = valor_liquido - 500 where id_acerto = " + id);
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    // The labels belong to the detail and are read while it is open; their texts are kept here for
    // the comparison after it closes.
    std::map<std::string, QString> painel;
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
        d.SpeedButton8->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        // Each label names the field it shows in its "campo" property, which serves as the key.
        for (QLabel* l : d.ValoresTotais)
            painel[l->property("campo").toString().toStdString()] = l->text();
    });
    const std::string gravado = valor("select to_char(valor_fundepec, 'FM999G990D00') || '/' || to_char(valor_liquido, 'FM999G990D00')"
                                      " from trelm_pec.acerto where id_acerto = " + id);
    // Makes sure that a retention was really taken. With zero on both sides the comparison below
    // would pass without testing anything.
    EXPECT_NE(gravado.substr(0, gravado.find('/')), "0.00");
    // A name missing from the panel gives an empty text here, which then fails the comparison. The
    // separators are swapped through "#", because changing points to commas directly would mix
    // them with the commas already there: "110.071,22" becomes "110#071,22", then "110#071.22",
    // then "110,071.22".
    QString fundepec = painel["VALOR_FUNDEPEC"], pagar = painel["VALOR_LIQUIDO_TELA"];
    // The panel writes "110.071,22", the database "110,071.22".
    for (QString* t : {&fundepec, &pagar})
        *t = t->replace(QLatin1Char('.'), QLatin1Char('#')).replace(QLatin1Char(','), QLatin1Char('.')).replace(QLatin1Char('#'), QLatin1Char(','));
    EXPECT_EQ((fundepec + QLatin1Char('/') + pagar).toStdString(), gravado);
}

// The recomputation must use the rate stored on the settlement, not the one configured today. The
// rate is raised in the company's settings and on the ranchers, so reading it from either place
// would change the Funrural and the net.
TEST_F(PagamentosDetalheAcertoTest, RemovingTheAdvancesKeepsTheRateTheSettlementWasMadeAt)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    ASSERT_FALSE(nota.empty());
    const std::string totais = "select aliquota_funrural::numeric(7,4) || '/' || valor_funrural::numeric(15,2) || '/' ||"
                               " valor_bruto::numeric(15,2) || '/' || valor_liquido::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id;
    // Read before the rates change and before the advance, so it holds the figures of the original
    // calculation.
    const std::string antes = valor(totais);
    // The rancher's configured rate has changed since.
    db().adminExec("update trelm_pec.parametros set funrural_pessoa_fisica = funrural_pessoa_fisica + 0.8,"
                   " funrural_pessoa_juridica = funrural_pessoa_juridica + 0.8 where codigo_empresa = 2");
    db().adminExec("update trelm_pec.pecuarista set aliquota_funrural = coalesce(aliquota_funrural, 0) + 0.8");
    // The form keeps its settings in an open query. Without this refresh it could go on using the
    // old rate, and the test would pass for the wrong reason.
    detalhe().Q_Parametros->refresh();
    deduzERemoveAdiantamento(h, id, 9711, 500);
    EXPECT_EQ(valor(totais), antes) << "the stored rate, its Funrural and the net value before the advance";
}

// A recomputation that counted a single batch would halve the gross. The settlement therefore gets
// its second batch before the advance is deducted, and the totals with both batches are the
// reference.
TEST_F(PagamentosDetalheAcertoTest, RemovingTheAdvancesOfATwoBatchSettlementGivesBackItsWholeGrossAndNet)
{
    // A second batch like the first, added through "Inclui Item": gross and net count both.
    segundoLote();
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    std::string id;
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        // With two batches in the order the new settlement may open empty. Batch 20021 is then
        // picked from the search window, so that both ways lead to a settlement with that one
        // batch.
        if (d.Q_LotesAbatidos->isEmpty()) {
            test::ScriptedDialogs lista;
            lista.modal(
                [](QDialog&) {
                    // The ASSERT leaves this handler only; if the batch is not found, Ok is not
                    // clicked and the checks after the window fail.
                    ASSERT_TRUE(F_PesquisaGlobal5().Query.locate("Lote", 20021));
                    F_PesquisaGlobal5().B_Ok->click();
                },
                "F_PesquisaGlobal5");
            d.SpeedButton4->click();
        }
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
    });
    id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    const std::string totais = "select valor_bruto::numeric(15,2) || '/' || valor_liquido::numeric(15,2) || '/' ||"
                               " valor_adiantamento::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id;
    // The gross with one batch, read before the second is added, is the yardstick for the doubled
    // gross below.
    const double umLote = std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id));
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        adicionaLote(d, 20029);
        EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 2);
    });
    // The reference is taken after the second batch and before the advance.
    const std::string doisLotes = valor(totais);
    // The second batch repeats the first, so the gross has to double; the tolerance of 0.02 leaves
    // room for rounding by batch.
    EXPECT_NEAR(std::stod(valor("select valor_bruto from trelm_pec.acerto where id_acerto = " + id)), 2 * umLote, 0.02);
    // An advance of 700.00 deducted on the invoice, then removed in the detail.
    deduzERemoveAdiantamento(h, id, 9721, 700);
    EXPECT_EQ(valor(totais), doisLotes) << "both batches, as before the advance";
}

TEST_F(PagamentosDetalheAcertoTest, RemovingTheAdvancesOfAnOtherStateSettlementKeepsItsFreightIcms)
{
    // The property in another state; its producer invoices carry 1,234.56 of ICMS and 200.00 of
    // ICMS on freight, spread over the items.
    db().adminExec("update trelm_pec.parametros set imprime_despesas_acessorias = 1 where codigo_empresa = 2");
    // The property and the invoices' ICMS are prepared before the settlement is made, so that its
    // first calculation already includes them.
    propriedadeEIcms2002("79300-000", 1234.56);
    // The lowest id picks a single producer invoice of the order, so the freight ICMS of the whole
    // order is 200.00 and not 200.00 for each invoice.
    db().adminExec("update trelm_pec.nota_fiscal_produtor set valor_icms_frete_rec_origem = 200 where id_nota_fiscal_produtor ="
                   " (select min(id_nota_fiscal_produtor) from trelm_pec.nota_fiscal_produtor where id_ordem_compra_gado = 2002)");
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    ASSERT_FALSE(id.empty());
    // The sum of the invoice's items is compared along with the header, because the freight ICMS
    // is spread over them: a header that is right could still hide items written without it.
    const std::string totais =
        "select icms_origem_frete::numeric(15,2) || '/' || valor_bruto::numeric(15,2) || '/' || valor_liquido::numeric(15,2) || '/' ||"
        " (select sum(i.valor_total)::numeric(15,2) from trelm_pec.item_especie_nota i where i.sequencial_nota_entrada = a.sequencial_nota_entrada)"
        " from trelm_pec.acerto a where id_acerto = " + id;
    const std::string antes = valor(totais);
    // Confirms that the freight ICMS reached the settlement in the first place; had it been zero,
    // equal totals afterwards would say nothing about keeping it.
    ASSERT_EQ(antes.substr(0, 7), "200.00/") << antes;
    deduzERemoveAdiantamento(h, id, 9741, 500);
    EXPECT_EQ(valor(totais), antes) << "freight ICMS, gross, net and the invoice's items as before the advance";
}

// Advances are linked by invoice but totalled on the settlement, so removing one invoice's rows
// must subtract their share alone: 3,500.00 - 1,000.00 = 2,500.00.
TEST_F(PagamentosDetalheAcertoTest, RemovingOneInvoicesAdvancesKeepsTheOtherInvoicesAdvanceOffTheNet)
{
    // Settlement 206: the rancher's invoice 2061 deducts 2,500.00 of the financial advance; the
    // invoice 2064 deducts 1,000.00 more. The order has no advance of its own that says to deduct.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " codigo_empenho, sequencial_titulo_pagar, valor, valor_ressarcimento) values (9731, 10004, 41020004, 9003, 1000, 0)");
    // The total is set to what the two invoices now deduct, 2,500.00 + 1,000.00. The net is left
    // alone, because the check at the end works from the recomputed figures and not from the
    // earlier net.
    db().adminExec("update trelm_pec.acerto set valor_adiantamento = 3500 where id_acerto = 206");
    // Rules out a second source of deductions: with no order advance marked to be deducted, the
    // 2,500.00 still taken off can only come from the other invoice's link.
    ASSERT_EQ(conta("trelm_pec.adiantamento_compra_gado where id_ordem_compra_gado = 2005 and deduz_acerto_final <> 0"), 0);
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        // The scroll handler is called explicitly so that the advances shown are those of the
        // selected invoice; the single row confirms it before the deletion.
        d.Q_AcertoNotaFiscalAfterScroll();
        ASSERT_EQ(d.Q_AdiantamentosNotaEntrada->recordCount(), 1);
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
        d.SpeedButton8->click();
        EXPECT_TRUE(d.Q_AdiantamentosNotaEntrada->isEmpty());
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // Row 2701 is the link on the rancher's invoice and must survive. The query that follows adds
    // the bonuses to the gross and takes off the three funds and the net; what remains is the
    // advance actually deducted, and it has to equal the stored valor_adiantamento. Funds or
    // bonuses that are null count as zero.
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 2701"), 1);
    // What is left of the advances stays deducted: the net is the recomputed value, less the
    // retentions worked out again, less 2,500.00.
    EXPECT_EQ(valor("select valor_adiantamento::numeric(15,2) || '/' || (valor_bruto + coalesce(valor_bonus_fidelidade, 0)"
                    " + coalesce(valor_bonus_qualidade, 0) - coalesce(valor_fundepec, 0) - coalesce(valor_fundeinfra, 0)"
                    " - coalesce(valor_fundesa, 0) - valor_liquido)::numeric(15,2) from trelm_pec.acerto where id_acerto = 206"),
              "2500.00/2500.00");
}

// A failed recomputation must be undone in two places: the rows in the database and the working
// values held in the main form, which a database rollback does not touch.
TEST_F(PagamentosDetalheAcertoTest, AFailingAdvanceRemovalRestoresTheHeadersValues)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [](TF_ItemFaturamentoDetalhe& d) { ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty()); });
    const std::string id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
    const std::string nota = valor("select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = " + id);
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " sequencial_titulo_pagar, valor, valor_ressarcimento) values (9711, " + nota + ", 9003, 500, 0)");
    // 30 and 500 are distinct non-zero figures, so the form's values can be recognised after the
    // failure and not confused with cleared ones.
    db().adminExec("update trelm_pec.acerto set valor_adiantamento = 500, valor_despesas = 30 where id_acerto = " + id);
    // The figures are read without rounding, so even a small change to the stored settlement would
    // show.
    const std::string antes = valor("select valor_bruto || '/' || valor_liquido || '/' || valor_adiantamento from trelm_pec.acerto"
                                    " where id_acerto = " + id);
    // Writing the recomputed settlement fails.
    db().adminExec("create function trelm_pec.falha_acerto() returns trigger language plpgsql as $$ begin"
                   " if new.valor_adiantamento = 0 then raise exception 'falha simulada'; end if; return new; end $$");
    // The function raises its error only when the advance is being written as zero, which is what
    // the removal does. Other updates of the settlement pass, so the failure strikes at that write
    // and not earlier.
    db().adminExec("create trigger falha_acerto before update on trelm_pec.acerto for each row execute function trelm_pec.falha_acerto()");
    detalhe().AtivaQueryAcerto();
    ASSERT_TRUE(posicionaAcerto(std::stoi(id)));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a Exclusão dos Adiantamentos deste Acerto?");
        dialogos.ok("falha simulada");
        d.SpeedButton8->click();
        // The advance is shown again in the grid, so the deletion was undone and the list agrees
        // with the database.
        EXPECT_EQ(d.Q_AdiantamentosNotaEntrada->recordCount(), 1);
        // Both have to match the stored settlement again: its expenses of 30 and its advance of
        // 500. Left at the values used during the recomputation, they could enter the next
        // calculation.
        EXPECT_DOUBLE_EQ(h.desconto_pf, 30);
        EXPECT_DOUBLE_EQ(h.adiantamento, 500);
        // The flag set while a settlement is being generated must also come down on the failing
        // path.
        EXPECT_FALSE(h.gerando_acerto);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 9711"), 1);
    EXPECT_EQ(valor("select valor_bruto || '/' || valor_liquido || '/' || valor_adiantamento from trelm_pec.acerto where id_acerto = " + id),
              antes);
}

// Deleting the last typed occurrence takes the invoice's payables with it, so both ways of not
// deleting it are tried: a refusal by rule and an error from the database. In both, the payables
// and the payment lines must still be there.
TEST_F(PagamentosDetalheAcertoTest, ARefusedOrFailedOccurrenceDeletionKeepsTheInvoicesPayables)
{
    // The invoice's only typed occurrence, which in Paraguay came from the IVA withholding.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, id_acerto_nota_fiscal, codigo_ocorrencia,"
                   " data, valor, observacao, origem, id_retencao_iva) values (9501, 206, 2064, 2, date '2026-12-10', 50, 'x', 'M', 1)");
    db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
    // The counts are taken before the detail is opened and compared as text. The ASSERT that
    // follows makes sure there are payables to lose.
    const std::string titulos = valor("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 10004");
    const std::string linhas = valor("select count(*) from trelm_pec.acerto_forma_pagamento where sequencial_nota_entrada = 10004");
    ASSERT_NE(titulos, "0");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        ASSERT_EQ(d.Q_OcorrenciaAcerto->recordCount(), 1);
        test::ScriptedDialogs dialogos;
        dialogos.yes("Confirma a exclusão desta Ocorrência?");
        dialogos.ok("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!");
        d.SpeedButton10->click();
        // Checked before the second attempt, so that a loss can be traced to the refusal and not
        // to the database error.
        EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 10004"), titulos);
        // An ordinary occurrence whose deletion fails to be written.
        db().adminExec("update trelm_pec.ocorrencia_acerto set id_retencao_iva = null where id_ocorrencia_acerto = 9501");
        db().adminExec("create function trelm_pec.falha_ocorrencia() returns trigger language plpgsql as $$ begin"
                       " raise exception 'falha simulada'; end $$");
        // The trigger fires for any deletion from the table, so the failure comes from the
        // database after the form's own checks have passed.
        db().adminExec("create trigger falha_ocorrencia before delete on trelm_pec.ocorrencia_acerto for each row"
                       " execute function trelm_pec.falha_ocorrencia()");
        // The withholding mark was cleared by SQL; the reload lets the form see an ordinary
        // occurrence, and its rule no longer refuses the deletion.
        d.AbreOcorrencias();
        dialogos.yes("Confirma a exclusão desta Ocorrência?");
        dialogos.ok("falha simulada");
        d.SpeedButton10->click();
        // The occurrence is still listed after the error, as it is in the table.
        EXPECT_EQ(d.Q_OcorrenciaAcerto->recordCount(), 1);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_ocorrencia_acerto = 9501"), 1);
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 10004"), titulos);
    EXPECT_EQ(valor("select count(*) from trelm_pec.acerto_forma_pagamento where sequencial_nota_entrada = 10004"), linhas);
}

// Here the invoice has an advance before the failing attempt. Undoing the attempt must take back
// the new link alone; clearing the invoice's advances altogether would also lose row 9801.
TEST_F(PagamentosDetalheAcertoTest, AFailingAdvanceKeepsTheAdvancesLinkedBefore)
{
    // An advance linked to the invoice earlier, with its payable.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada,"
                   " sequencial_titulo_pagar, valor) values (9801, 10004, 9001, 700)");
    // The earlier link is built on both sides, the advance row and its payable, because both are
    // checked after the failure.
    db().adminExec("update trelm_fin.titulo_pagar set sequencial_nota_entrada = 10004 where sequencial_titulo_pagar = 9001");
    // The next advance row's key already exists: its insert fails.
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
                   " select nextval('trelm_pec.sq_adiantamento_nota_entrada') + 1, 10009, 1");
    // The choice is a single financial advance on payable 9003. The key it would get was taken by
    // the row inserted above, one ahead of the sequence, so the failure comes on this row.
    TF_ItemFaturamentoDetalhe::ParametrosAcerto() = [this](TF_ItemFaturamentoDetalhe&) {
        sessao().execute(QStringLiteral("INSERT INTO TRELM_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR,"
                                        " VALOR_RESSARCIMENTO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_COMPRA_GADO, TIPO)"
                                        " VALUES (2005, 41020004, 1000, 0, 1, 9003, NULL, 'FINANCEIRO')"));
        return true;
    };
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        test::ScriptedDialogs dialogos;
        dialogos.ok("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r");
        d.SpeedButton3->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // The aggregate lists the rows left on the invoice, so an extra one would show as surely as a
    // missing one.
    EXPECT_EQ(valor("select string_agg(id_adiantamento_nota_entrada::text, ',') from trelm_pec.adiantamento_nota_entrada"
                    " where sequencial_nota_entrada = 10004"),
              "9801");
    EXPECT_EQ(valor("select sequencial_nota_entrada from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), "10004");
    // The dash stands for null: payable 9003 must not stay tied to an invoice whose advance row
    // was never written.
    EXPECT_EQ(valor("select coalesce(sequencial_nota_entrada::text, '-') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9003"),
              "-");
    EXPECT_EQ(conta("trelm_pec.temp_adiantamento_nota_entrada where id_ordem_compra_gado = 2005"), 0);
}

TEST_F(PagamentosDetalheAcertoTest, ALegalEntitySettlementTakesNoFundesa)
{
    // FUNDESA is taken only from the settlement's own invoice: not from one typed from others'.
    db().adminExec("update trelm_pec.parametros set fundesa_calcular = 1 where codigo_empresa = 2");
    // The hook accepts without recording a choice, so the button goes through its calculation with
    // no pending advance.
    TF_ItemFaturamentoDetalhe::ParametrosAcerto() = [](TF_ItemFaturamentoDetalhe&) { return true; };
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        // Without batches there would be nothing to work FUNDESA out on, and a zero at the end
        // would prove little.
        ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty());
        d.SpeedButton3->click();
    });
    // Null and zero both count as not taken.
    EXPECT_EQ(valor("select coalesce(valor_fundesa, 0)::numeric(15,2) from trelm_pec.acerto where id_acerto = 206"), "0.00");
}

TEST_F(PagamentosDetalheAcertoTest, TheHighlightedFunruralCountsATypedInvoiceButNotADeniedOne)
{
    // The highlighting mode and a recognisable Funrural of 123.45 are stored first, so the
    // function's result can be traced to the settlement's own field.
    db().adminExec("update trelm_pec.parametros set destaca_funrural_nota = 2 where codigo_empresa = 2");
    db().adminExec("update trelm_pec.acerto set valor_funrural = 123.45 where id_acerto = 206");
    // Changes the status of the electronic invoices behind settlement 206, reached through their
    // entry invoices. All of them get the same status, so none in another state can affect the
    // result.
    auto situacao = [this](const std::string& s) {
        db().adminExec("update trelm_nfe.nota_fiscal set situacao = '" + s + "' where id_nota_fiscal in (select ne.id_nota_fiscal"
                       " from trelm_mat.nota_entrada ne join trelm_pec.acerto_nota_fiscal a"
                       " on a.sequencial_nota_entrada = ne.sequencial_nota_entrada where a.id_acerto = 206)");
    };
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        situacao("D");
        EXPECT_DOUBLE_EQ(d.ValorFunruralDestacado(), 123.45) << "an invoice being typed counts";
        // The status changes while the detail stays open and nothing is reloaded, so the function
        // has to read it from the database at each call.
        situacao("G");
        EXPECT_DOUBLE_EQ(d.ValorFunruralDestacado(), 0) << "a denied one does not";
    });
}

// Calculates TFSA with invoice 2064 selected and checks it from three sides: the discount is on
// its entry invoice, no other invoice of the settlement has one, and one occurrence of origin A
// was added to it.
TEST_F(PagamentosDetalheAcertoTest, TfsaGoesOnTheSelectedInvoice)
{
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        vaiPara(d, 2064);
        // Visibility is asked relative to the detail, so the answer depends on the button and the
        // widgets between them, not on whether the detail itself is on screen.
        ASSERT_TRUE(d.B_CalcularTFSA->isVisibleTo(&d));
        ASSERT_TRUE(d.B_CalcularTFSA->isEnabled());
        test::ScriptedDialogs dialogos;
        dialogos.yes("Deseja calcular o Desconto TFSA");
        d.B_CalcularTFSA->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // The test asks for an amount above zero and fixes no figure, so it checks where the discount
    // goes and not its rate.
    EXPECT_GT(std::stod(valor("select coalesce(desconto_tfsa, 0) from trelm_mat.nota_entrada where sequencial_nota_entrada = 10004")), 0);
    EXPECT_EQ(conta("trelm_mat.nota_entrada ne join trelm_pec.acerto_nota_fiscal a on a.sequencial_nota_entrada = ne.sequencial_nota_entrada"
                    " where a.id_acerto = 206 and a.id_acerto_nota_fiscal <> 2064 and coalesce(ne.desconto_tfsa, 0) > 0"),
              0);
    // Origin A is the one that the occurrence grid refuses to delete, so this row is removed
    // through "Desfazer TFSA" and not by hand.
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto = 206 and origem = 'A' and id_acerto_nota_fiscal = 2064"), 1);
}

} // namespace
