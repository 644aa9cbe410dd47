// The settlement invoices of the detail window on the demo's legal-entity settlement 206 (order
// 2005 of company 2): the rancher's invoice 2061 (authorised), the complements 2062 (cancelled)
// and 2063 (authorised) and the own invoice 2064 (in typing), each with two payment lines and
// their payables; the producer invoices, the shared guards and the pending-advance close check.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/NotasDevolucao.h"
#include "invoicing/U_ItemFaturamentoDetalheJustificativaAdiantamento.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Fixture that opens the detail window from the header and runs a test's steps while it is open.
// An ASSERT inside a helper or lambda leaves just that function, so the test body goes on after it
// and later expectations may fail as a consequence.
class NotasDetalheAcertoTest : public test::ItemDetalheTest {
protected:
    // The detail of settlement 206 shown through the header's "&Altera".
    void com206(const std::function<void(TF_ItemFaturamentoDetalhe&)>& act, const QStringList& mensagens = {})
    {
        TF_FaturamentoDetalhe& h = abreFilial(2005);
        ASSERT_TRUE(posicionaAcerto(206));
        comDetalhe(h.B_AlteraAcerto, act, mensagens);
    }
    // Moves the list to one invoice; the payment lines, occurrences and advances are then read for
    // that row. The tests call it again after reopening the list before they act on a particular
    // invoice.
    static void vaiPara(TF_ItemFaturamentoDetalhe& d, int idNota)
    {
        ASSERT_TRUE(d.Q_AcertoNotaFiscal->locate("ID_ACERTO_NOTA_FISCAL", idNota)) << idNota;
    }
    // A new row of the invoice list posted as the editor would; false when a check refused it.
    static bool gravaNota(TF_ItemFaturamentoDetalhe& d, const QString& tipo, double valor, const QVariant& categoriaComplemento = {})
    {
        dataset::Query& q = *d.Q_AcertoNotaFiscal;
        q.insert();
        q.fieldByName("TIPO_NOTA").setValue(tipo);
        q.fieldByName("NUMERO_NOTA").setValue(777);
        q.fieldByName("SERIE").setValue("1");
        q.fieldByName("ESPECIE").setValue("NFE");
        q.fieldByName("VALOR").setValue(valor);
        q.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(5);
        q.fieldByName("CATEGORIA_NOTA_PROPRIA").setValue(2);
        q.fieldByName("CATEGORIA_COMPLEMENTO").setValue(categoriaComplemento);
        // A refused post leaves the new row pending, so cancel() drops it and the list can be used
        // for the next attempt. Anything other than Abort is not caught and fails the test, which
        // keeps a database error from passing as a refusal.
        try {
            q.post();
            return true;
        } catch (const platform::Abort&) {
            q.cancel();
            return false;
        }
    }
};

TEST_F(NotasDetalheAcertoTest, TheListShowsGeneratedInvoicesAndItsChildrenFollowTheSelection)
{
    // An occurrence without invoice shows under every invoice.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor, origem)"
                   " values (9210, 206, 1, 15, 'M')");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_TRUE(d.GB_NotaTerceiros->isVisibleTo(&d));
        dataset::Query& q = *d.Q_AcertoNotaFiscal;
        QStringList linhas;
        for (int i = 0; i < q.recordCount(); ++i)
            linhas << q.valueAt(i, "ID_ACERTO_NOTA_FISCAL").toString() + ":" + q.valueAt(i, "TIPO_NOTA_DESCRICAO").toString() + ":" +
                          q.valueAt(i, "SITUACAO").toString();
        EXPECT_EQ(linhas, (QStringList{"2061:Terceiro:Autorizada", "2062:Terceiro Complemento:Cancelada",
                                       "2063:Terceiro Complemento:Autorizada", "2064:Própria:Digitação"}));
        ui::GridModel& m = *d.DBGridNotas->model();
        QStringList titulos;
        for (int c = 0; c < m.columnCount(); ++c)
            titulos << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(titulos, (QStringList{"Tipo Nota", "Nota Fiscal", "Espécie", "Série", "Situação", "% ICMS", "Base de Cálculo",
                                        "Valor Total"}));
        EXPECT_EQ(q.fieldByName("VALOR").displayFormat, "##,###,##0.00");

        // Invoice 2061 has occurrences 201 and 202 of its own, and 9210 joins them because it
        // names no invoice.
        vaiPara(d, 2061);
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 2);
        QStringList ocorrencias;
        for (int i = 0; i < d.Q_OcorrenciaAcerto->recordCount(); ++i)
            ocorrencias << d.Q_OcorrenciaAcerto->valueAt(i, "ID_OCORRENCIA_ACERTO").toString();
        // Sorted as text to make the comparison independent of the query's order; "9210" comes
        // last as text as well as by number.
        ocorrencias.sort();
        EXPECT_EQ(ocorrencias, (QStringList{"201", "202", "9210"}));
        // Moving to the own invoice must swap every child: its payment lines carry key 10004, the
        // advances query gets the same key as parameter, and 9210 is the one occurrence left.
        vaiPara(d, 2064);
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 2);
        EXPECT_EQ(d.Q_FormaPagamento->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 10004);
        EXPECT_EQ(d.Q_OcorrenciaAcerto->recordCount(), 1);
        EXPECT_EQ(d.Q_AdiantamentosNotaEntrada->param("sequencial_nota_entrada").toInt(), 10004);
    });
}

TEST_F(NotasDetalheAcertoTest, CeilingCountsLiveInvoicesAndSavingGeneratesTheIncomingInvoice)
{
    // Gross 181,935.00; without the own invoice the live others are 145,548.00 + 18,193.50 (the
    // cancelled complement does not count): an own invoice of 18,193.50 exactly meets the gross value.
    db().adminExec("delete from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064");
    // The deletion above runs before the window opens, so the list is loaded without 2064. The
    // live invoices total 163,741.50, which leaves 18,193.50 up to the gross value: one cent more
    // is refused and the exact amount passes, so the limit itself is allowed.
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        dialogos.ok("A somatória dos valores das notas lançadas já atingiu o valor bruto do acerto!");
        EXPECT_FALSE(gravaNota(d, "P", 18193.51));
        EXPECT_EQ(dialogos.records().back().title, "Atenção");
        // Complement category 3 is passed on purpose with kind "P", to have something that saving
        // must clear.
        EXPECT_TRUE(gravaNota(d, "P", 18193.50, 3));
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    ASSERT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto = 206 and tipo_nota = 'P' and valor = 18193.50"), 1);
    // The package wrote the row's incoming invoice; a kind other than "C" keeps no complement category.
    EXPECT_EQ(valor("select (sequencial_nota_entrada is not null)::text || '/' || coalesce(categoria_complemento::text, '-')"
                    " from trelm_pec.acerto_nota_fiscal where id_acerto = 206 and tipo_nota = 'P'"),
              "true/-");
}

TEST_F(NotasDetalheAcertoTest, DeletionRules)
{
    // Used as the tail of a count, so each string holds a table and its condition. Key 10004
    // belongs to invoice 2064 and 10001 to 2061.
    const std::string titulos2064 = "trelm_fin.titulo_pagar where sequencial_nota_entrada = 10004";
    const std::string titulos2061 = "trelm_fin.titulo_pagar where sequencial_nota_entrada = 10001";
    // The steps build on each other: 2061 is refused first for its status and then for the
    // invoices that depend on it. It can go once 2064 has been deleted and 2063 cancelled, 2062
    // being cancelled from the start. Reordering them would change which refusal is met.
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        // An authorised invoice stays.
        vaiPara(d, 2061);
        dialogos.ok("Atenção! Operação não permitida a Nota Fiscal está Autorizada!");
        d.SpeedButton19->click();
        // The rancher's invoice waits for the live complement and own invoices.
        db().adminExec("update trelm_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal ="
                       " (select id_nota_fiscal from trelm_mat.nota_entrada where sequencial_nota_entrada = 10001)");
        // The status was changed in the database behind the open window, so the list is reopened
        // to pick it up, and the row is then located again before the click.
        d.AbreNotasFiscais();
        vaiPara(d, 2061);
        dialogos.ok("Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou Própria!");
        d.SpeedButton19->click();
        EXPECT_EQ(conta(titulos2061), 2);
        // A written-off payable keeps the own invoice with all its payables.
        db().adminExec("update trelm_fin.titulo_pagar set data_baixa = date '2026-12-01' where sequencial_titulo_pagar = 1007");
        vaiPara(d, 2064);
        dialogos.ok("Existem títulos a pagar baixados.");
        d.SpeedButton19->click();
        EXPECT_EQ(conta(titulos2064), 2);
        EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064"), 1);
        EXPECT_EQ(d.Q_AcertoNotaFiscal->recordCount(), 4);
        // Without it the invoice goes with its payables and their payment lines.
        db().adminExec("update trelm_fin.titulo_pagar set data_baixa = null where sequencial_titulo_pagar = 1007");
        vaiPara(d, 2064);
        // The deletion runs through three tables: the invoice, its two payables and its payment
        // lines, the last two found by key 10004. The list drops from four rows to three.
        d.SpeedButton19->click();
        EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064"), 0);
        EXPECT_EQ(conta(titulos2064), 0);
        EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where sequencial_nota_entrada = 10004"), 0);
        EXPECT_EQ(d.Q_AcertoNotaFiscal->recordCount(), 3);
        // Once the complement is cancelled too, the rancher's invoice may go.
        db().adminExec("update trelm_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal ="
                       " (select id_nota_fiscal from trelm_mat.nota_entrada where sequencial_nota_entrada = 10003)");
        d.AbreNotasFiscais();
        vaiPara(d, 2061);
        d.SpeedButton19->click();
        EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2061"), 0);
        EXPECT_EQ(conta(titulos2061), 0);
        EXPECT_EQ(dialogos.remaining(), 0);
    });
}

// A round trip on one producer invoice: unlinking empties its settlement column and keeps the
// record, which makes it eligible for the pick list, and choosing it there writes settlement 206
// back.
TEST_F(NotasDetalheAcertoTest, ProducerInvoicesAreUnlinkedAndLinkedFromThePickList)
{
    const std::string nfp = valor("select id_nota_fiscal_produtor from trelm_pec.nota_fiscal_produtor where id_acerto = 206");
    ASSERT_FALSE(nfp.empty());
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(d.Q_NotaFiscalProdutor->recordCount(), 1);
        EXPECT_EQ(d.Q_NotaFiscalProdutor->fieldByName("VALOR_TOTAL").displayFormat, "#,##0.00");
        d.SpeedButton20->click();
        EXPECT_TRUE(d.Q_NotaFiscalProdutor->isEmpty());
        // The coalesce tells an emptied link from a vanished record: "-" can come back just when
        // the row is still there with a null settlement.
        EXPECT_EQ(valor("select coalesce(id_acerto::text, '-') from trelm_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = " + nfp),
                  "-");
        test::ScriptedDialogs dialogos;
        // The answer to the pick list is registered before SpeedButton18 is clicked, because the
        // click runs the modal window and does not return until that window has closed.
        dialogos.modal(
            [&](QDialog&) {
                dataset::Query& lista = F_PesquisaGlobal5().Query;
                // Exactly one candidate, the invoice just released, so confirming without moving
                // the selection picks the right record.
                ASSERT_EQ(lista.recordCount(), 1);
                EXPECT_EQ(lista.fieldByName("Chave").value().toString().toStdString(), nfp);
                F_PesquisaGlobal5().B_Ok->click();
            },
            "F_PesquisaGlobal5");
        d.SpeedButton18->click();
        EXPECT_EQ(d.Q_NotaFiscalProdutor->recordCount(), 1);
    });
    EXPECT_EQ(valor("select id_acerto from trelm_pec.nota_fiscal_produtor where id_nota_fiscal_produtor = " + nfp), "206");
}

TEST_F(NotasDetalheAcertoTest, ANaturalPersonSettlementWithBatchesKeepsItsProducerInvoices)
{
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    ASSERT_TRUE(posicionaAcerto(207));
    comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty());
        // Starting on the documents page gives the later page check its meaning: a refusal has to
        // bring the batches page forward.
        d.PageControl1->setCurrentWidget(d.TS_Documentos);
        test::ScriptedDialogs dialogos;
        // The two refusals differ in capitals and final punctuation, so the script also fixes
        // their order: SpeedButton20 gives the first and SpeedButton18 the second.
        dialogos.ok("Operação não permitida! \rExistem Lotes abatidos para este acerto.");
        dialogos.ok("Operação não permitida! \rExistem Lotes Abatidos para este acerto!");
        d.SpeedButton20->click();
        d.SpeedButton18->click();
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TS_Lotes);
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_EQ(conta("trelm_pec.nota_fiscal_produtor where id_acerto = 207"), 1);
}

// Several guards are exercised in one window and the database is changed between them, so the
// order matters. Closing the settlement comes last because from then on the buttons refuse to
// work.
TEST_F(NotasDetalheAcertoTest, SharedGuards)
{
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
                   " values (9301, 10001, 500), (9302, 10003, 300), (9303, 99999, 50)");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        test::ScriptedDialogs dialogos;
        // The demo already deducts 2,500.00 on the rancher's invoice.
        EXPECT_DOUBLE_EQ(d.valorAdiantamentoNotaFiscalPessoaJuridica(0, 206), 3300);
        EXPECT_DOUBLE_EQ(d.valorAdiantamentoNotaFiscalPessoaJuridica(10001, 206), 3000);
        EXPECT_DOUBLE_EQ(d.valorAdiantamentoNotaFiscalPessoaJuridica(10003, 206), 300);
        EXPECT_DOUBLE_EQ(d.valorAdiantamentoNotaFiscalPessoaJuridica(0, 207), 0);
        // Returns: settlement 207 has them.
        EXPECT_FALSE(d.ExisteDevolucao(206));
        // The check shows its own message when it finds returns, so an answer is queued for
        // settlement 207 and none for 206.
        dialogos.ok("existe devolução lançada neste acerto");
        EXPECT_TRUE(d.ExisteDevolucao(207));
        // The invoice's payment lines against the order's two term forms.
        vaiPara(d, 2061);
        EXPECT_FALSE(d.FormaPagamentoDivergente());
        db().adminExec("delete from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 2004");
        d.AbreNotasFiscais();
        EXPECT_TRUE(d.FormaPagamentoDivergente());
        dialogos.ok("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra.");
        d.B_Sair->click();
        EXPECT_TRUE(d.isVisible());
        // Closed from another station: the buttons stop at once.
        db().adminExec("update trelm_pec.acerto set encerrado = 1 where id_acerto = 206");
        dialogos.ok("Atenção! Acerto já foi encerrado. Por favor, verifique!");
        d.SpeedButton19->click();
        EXPECT_EQ(dialogos.remaining(), 0);
    });
    EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto = 206"), 4);
}

TEST_F(NotasDetalheAcertoTest, PaymentButtonsFollowTheCompanyParameter)
{
    TF_FaturamentoDetalhe& h = abreFilial(2005);
    // The values are pasted into the statement as SQL text, so "null" stands for a parameter never
    // filled in. It must behave as not permitted and disable SpeedButton1, while the other two
    // buttons stay enabled in both passes.
    for (const char* permite : {"null", "1"}) {
        db().adminExec(std::string("update trelm_pec.parametros set permite_alterar_titulos_fat = ") + permite +
                       " where codigo_empresa = 2");
        // The header was opened before the update, so its parameters are read again; otherwise the
        // detail would be opened from the previous setting.
        h.Q_Parametros->refresh();
        ASSERT_TRUE(posicionaAcerto(206));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            EXPECT_EQ(d.SpeedButton1->isEnabled(), std::string(permite) == "1") << permite;
            EXPECT_TRUE(d.SpeedButton17->isEnabled());
            EXPECT_TRUE(d.SpeedButton7->isEnabled());
        });
    }
}

// The country and the mask are both set before the window opens. The mask comes from the company's
// incoming-invoice parameters, and it must reach the producer invoices' number field as well,
// unchanged and with its trailing ";0;_" part.
TEST_F(NotasDetalheAcertoTest, NumbersTakeTheCompanyMaskInParaguay)
{
    db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
    db().adminExec("update trelm_mat.nota_entrada_parametros set mascara_numero_documento = '000-000-0000000;0;_' where codigo_empresa = 2");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        EXPECT_EQ(d.Q_AcertoNotaFiscal->fieldByName("NUMERO_NOTA").displayFormat, "000-000-0000000;0;_");
        EXPECT_EQ(d.Q_NotaFiscalProdutor->fieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").displayFormat, "000-000-0000000;0;_");
    });
}

TEST_F(NotasDetalheAcertoTest, PendingAdvancesAskForAJustificationBeforeClosing)
{
    // Order 2002's rancher holds a written-off financial advance of 8,000.00 that no settlement used.
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    // The whole conversation is queued before B_NovoAcerto is clicked, since that click returns
    // after the detail has closed. The order is the detail, "no", "yes", the justification window,
    // and then the message shown while that window is still open.
    test::ScriptedDialogs dialogos;
    const QString pergunta = QStringLiteral("Existem adiantamentos pendentes que não foram incluídos no acerto. Deseja continuar?");
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            ASSERT_FALSE(d.Q_LotesAbatidos->isEmpty());
            // The first close meets "no" and leaves the window open; the second meets "yes" and
            // goes on through the justification window before the detail disappears.
            d.close();
            EXPECT_TRUE(d.isVisible());
            d.close();
            EXPECT_FALSE(d.isVisible());
        },
        "F_ItemFaturamentoDetalhe");
    dialogos.no(pergunta);
    dialogos.yes(pergunta);
    dialogos.modal(
        [&](QDialog& janela) {
            auto& j = static_cast<TF_ItemFaturamentoDetalheJustificativaAdiantamento&>(janela);
            // Two characters fall one short of the minimum of three, so the window stays open;
            // "ok." has exactly three and is accepted.
            j.M_Justificativa->setPlainText("ok");
            j.b_Confirmar->click();
            EXPECT_TRUE(j.isVisible());
            j.M_Justificativa->setPlainText("ok.");
            j.b_Confirmar->click();
        },
        "F_ItemFaturamentoDetalheJustificativaAdiantamento");
    dialogos.ok("É necessário informar uma justificativa contendo ao menos 3 caracteres.");
    h.B_NovoAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // The new settlement's key is not known in advance, so it is looked up through batch 20021,
    // which the new settlement took in.
    EXPECT_EQ(valor("select justificativa from trelm_pec.log_adiantamento where id_acerto ="
                    " (select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021)"),
              "ok.");
}

// With values at zero and documents cancelled, a guard that added up values or counted live
// invoices would let the batches change. The refusal must therefore rest on the rows being present
// at all.
TEST_F(NotasDetalheAcertoTest, ALegalEntitySettlementWithAnyInvoiceKeepsItsBatches)
{
    // Every invoice of settlement 206 worth nothing and its electronic document cancelled: they
    // are still in the list, so the batches stay as they are.
    db().adminExec("update trelm_pec.acerto_nota_fiscal set valor = 0 where id_acerto = 206");
    // The status lives on the electronic document, which is reached from the settlement's invoice
    // through the incoming invoice, hence the join.
    db().adminExec("update trelm_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal in (select ne.id_nota_fiscal"
                   " from trelm_mat.nota_entrada ne join trelm_pec.acerto_nota_fiscal anf"
                   " on anf.sequencial_nota_entrada = ne.sequencial_nota_entrada where anf.id_acerto = 206)");
    const QString aviso =
        QStringLiteral("Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas relacionadas no grupo NF PJ / NFe.");
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        test::ScriptedDialogs dialogos;
        // One answer for each of the two buttons, which give the same message. The batch count is
        // checked in the window and again in the table, so neither a display change nor a stored
        // one goes unnoticed.
        dialogos.ok(aviso).ok(aviso);
        d.SpeedButton6->click();
        d.SpeedButton4->click();
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
    });
    EXPECT_EQ(conta("trelm_pec.acerto_lote where id_acerto = 206"), 1);
}

TEST_F(NotasDetalheAcertoTest, TheHeaderReadsTheLegalEntityInvoiceTypedInTheDetail)
{
    // The value return's remark looks the producer invoice up by the number and series typed here.
    com206([&](TF_ItemFaturamentoDetalhe& d) {
        d.E_NotaEntrada->setText("4521");
        d.E_SerieNota->setText("2");
        // The context is built while the detail is still open and nothing has been saved, so it
        // has to take the number and series from what was typed into the edit fields.
        const ContextoDevolucao c = ContextoDevolucaoDe(detalhe());
        EXPECT_EQ(c.notaPJ, "4521");
        EXPECT_EQ(c.seriePJ, "2");
    });
}

} // namespace
