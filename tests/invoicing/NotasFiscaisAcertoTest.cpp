// The documents of a settlement ("Notas Fiscais" of the settlement header) and the deletion of
// its return invoices, on the demo's settlement 207 (order 2006 of company 2): the authorised
// outgoing return invoice 7207, the printed incoming return invoice 6307 and its own invoice.

#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoPesquisa.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QTableView>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

using test::DetalheTest;

// Checks the documents grid of a settlement's header and the functions that delete its return
// invoices, working on database rows. A test puts settlement 207 into the wanted state with direct
// SQL, then opens the header through abreFilial or calls a deletion, and reads back the query, the
// grid model or the tables. Rows have to be changed before the header opens, or its query run
// again, for the grid to show them. Deletions are judged by the settlement's two pointers and by
// the invoice rows that remain.
class NotasFiscaisAcertoTest : public DetalheTest {
protected:
    // The header on an order of company 2, whatever its slaughter date.
    TF_FaturamentoDetalhe& abreFilial(int ordem)
    {
        // The company is found by its stored value 2, not by its position in the list. Setting the
        // index in code opens no popup, so the close-up handler is called by hand below.
        principal_->DBLookupComboBox1->setCurrentIndex(principal_->DBLookupComboBox1->findData(2));
        principal_->F_FaturamentoPesquisa->CB_SelecionarData->click();
        principal_->DBLookupComboBox1CloseUp();
        return abre(ordem);
    }
    std::string ponteiros()
    {
        // Puts both pointers in one text, outgoing first, with a dash for null: "7207/-" means
        // only the incoming one was cleared. The cast to text lets coalesce mix the key with the
        // dash.
        return valor("select coalesce(seq_nota_saida_devolucao::text, '-') || '/' || coalesce(seq_nota_entrada_devolucao::text, '-')"
                     " from trelm_pec.acerto where id_acerto = 207");
    }
    // Runs a deletion; true when it ended with the silent abort.
    template <typename F>
    static bool abortou(F f)
    {
        // Only the silent abort is caught. Another exception type leaves the helper and fails the
        // test, and a normal return gives false.
        try {
            f();
            return false;
        } catch (const platform::Abort&) {
            return true;
        }
    }
};

TEST_F(NotasFiscaisAcertoTest, GridListsTheDocumentsInTheirLegendColours)
{
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    ASSERT_EQ(h.Q_Acerto->fieldByName("ID_ACERTO").asInteger(), 207);
    dataset::Query& nf = *h.Q_ExibeNF;
    ASSERT_EQ(nf.recordCount(), 3);
    ui::GridModel& m = *h.ModeloNF;
    // A focused grid paints its selected cell white, which would hide the legend colour compared
    // in the loop.
    h.DBGridDevolucoes->view()->clearFocus();
    QStringList linhas;
    for (int i = 0; i < nf.recordCount(); ++i) {
        // Direction and type are joined first, so an outgoing return numbered 501 and in situation
        // A reads "SD:501:A:Próprio".
        linhas << nf.valueAt(i, "ENTRADASAIDA").toString() + nf.valueAt(i, "TIPO_NOTA").toString() + ":" +
                      nf.valueAt(i, "NOTA").toString() + ":" + nf.valueAt(i, "SITUACAO").toString() + ":" +
                      nf.valueAt(i, "EMITENTE").toString();
        const QString situacao = nf.valueAt(i, "SITUACAO").toString();
        // Two legends are enough here because the three rows are expected in situations A, A and
        // D.
        const QLabel* legenda = situacao == "A" ? h.L_Emitidas : h.L_NaoEmitidas;
        EXPECT_EQ(m.data(m.index(i, 0), Qt::ForegroundRole).value<QColor>(), legenda->palette().color(QPalette::WindowText)) << i;
    }
    // The numbers of the second and third rows come from the query itself, so for them the check
    // covers order, direction, type, situation and issuer.
    EXPECT_EQ(linhas, (QStringList{"SD:501:A:Próprio", "ED:" + nf.valueAt(1, "NOTA").toString() + ":A:Próprio",
                                   "EF:" + nf.valueAt(2, "NOTA").toString() + ":D:Próprio"}));
    EXPECT_EQ(m.headerData(m.columnOf("NOTA"), Qt::Horizontal, Qt::DisplayRole).toString(), "Documento");
    // The query has this field, as the loop above reads it, but the grid gives it no column.
    EXPECT_EQ(m.columnOf("TIPO_NOTA"), -1);
    EXPECT_EQ(nf.fieldByName("VALOR_TOTAL").displayFormat, "##,###,##0.00");
    EXPECT_TRUE(nf.fieldByName("NOTA").editMask.isEmpty());
    // With the grid focused only its selected cell is drawn in white, over the highlight.
    QTableView* v = h.DBGridDevolucoes->view();
    h.activateWindow();
    v->setFocus();
    // Focus changes arrive through the event loop. Without focus on the view the white cell below
    // could not be expected, hence the assertion that follows.
    QCoreApplication::processEvents();
    ASSERT_TRUE(v->hasFocus());
    // Keeps the query's current record on the same row as the cell selected next.
    nf.first();
    v->setCurrentIndex(m.index(0, 2));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // Another cell of the same row keeps its legend colour, so the white belongs to the cell and
    // not to the row.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), h.L_Emitidas->palette().color(QPalette::WindowText));
}

TEST_F(NotasFiscaisAcertoTest, ADeniedReturnInvoiceIsDrawnAsDenied)
{
    // The outgoing return invoice without its electronic document, in each of its own situations.
    const struct {
        // The value stored in the invoice row; the next field is what the query shows for it, for
        // example a stored "R" shown as "G".
        const char* situacao;
        const char* exibida;
        // A pointer to member lets the table be built before the header exists; it is resolved
        // with h.*c.legenda inside the loop.
        QLabel* TF_FaturamentoDetalhe::*legenda;
    } casos[] = {
        {"I", "A", &TF_FaturamentoDetalhe::L_Emitidas},
        {"R", "G", &TF_FaturamentoDetalhe::L_Denegadas},
        {"C", "D", &TF_FaturamentoDetalhe::L_NaoEmitidas},
    };
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    h.DBGridDevolucoes->view()->clearFocus();
    // If both legends had the same colour, the "R" and "C" cases could not be told apart.
    ASSERT_NE(h.L_Denegadas->palette().color(QPalette::WindowText), h.L_NaoEmitidas->palette().color(QPalette::WindowText));
    for (const auto& c : casos) {
        db().adminExec(std::string("update trelm_mat.nota_saida set id_nota_fiscal = null, situacao = '") + c.situacao +
                       "' where sequencial_nota_saida = 7207");
        // The header is already open, so the query must run again to pick up the row just updated.
        h.AbreNotasFiscais();
        dataset::Query& nf = *h.Q_ExibeNF;
        // Type comes before direction here, so "DS" is the same document that the first test
        // writes as "SD".
        ASSERT_EQ(nf.valueAt(0, "TIPO_NOTA").toString() + nf.valueAt(0, "ENTRADASAIDA").toString(), "DS") << c.situacao;
        EXPECT_EQ(nf.valueAt(0, "SITUACAO").toString(), c.exibida) << c.situacao;
        const ui::GridModel& m = *h.ModeloNF;
        EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), (h.*c.legenda)->palette().color(QPalette::WindowText))
            << c.situacao;
    }
}

TEST_F(NotasFiscaisAcertoTest, AComplementOfAPlainInvoiceIsListed)
{
    // The settlement's own invoice completes nothing itself; a later invoice of the company
    // points at it by number and series.
    const std::string nota = valor("select a.sequencial_nota_entrada from trelm_pec.acerto a where a.id_acerto = 207");
    // Confirms the starting point: the dash stands for null, so the invoice completes no other.
    ASSERT_EQ(valor("select coalesce(nota_complemento::text, '-') from trelm_mat.nota_entrada where sequencial_nota_entrada = " + nota), "-");
    // Copies the whole row through JSON, so no column list is needed. The right-hand object wins
    // in the merge, which gives the copy its own key and number, no electronic document, and the
    // original's number and series as the ones it completes.
    db().adminExec("insert into trelm_mat.nota_entrada select (jsonb_populate_record(null::trelm_mat.nota_entrada, to_jsonb(n)"
                   " || jsonb_build_object('sequencial_nota_entrada', 99207, 'nota_entrada', '99207', 'id_nota_fiscal', null,"
                   " 'nota_complemento', n.nota_entrada::numeric, 'serie_complemento', n.serie))).*"
                   " from trelm_mat.nota_entrada n where n.sequencial_nota_entrada = " + nota);
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    dataset::Query& nf = *h.Q_ExibeNF;
    QStringList complementos;
    for (int i = 0; i < nf.recordCount(); ++i)
        if (nf.valueAt(i, "TIPO_NOTA").toString() == "C")
            complementos << nf.valueAt(i, "NOTA").toString();
    // Comparing the whole list also catches a complement listed twice, wherever it stands in the
    // grid.
    EXPECT_EQ(complementos, QStringList{"99207"});
}

TEST_F(NotasFiscaisAcertoTest, DocumentNumbersTakeTheCompanyMaskInParaguay)
{
    db().adminExec("update trelm.config_trelm set codigo_pais_empresa = 5860");
    db().adminExec("update trelm_mat.nota_entrada_parametros set mascara_numero_documento = '000-000-0000000;0;_'"
                   " where codigo_empresa = 2");
    // The mask takes 3 + 3 + 7 = 13 digits and this number has exactly 13, so it splits into 100,
    // 200 and 0000501.
    db().adminExec("update trelm_mat.nota_saida set nota_saida = 1002000000501 where sequencial_nota_saida = 7207");
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    EXPECT_EQ(h.Q_ExibeNF->fieldByName("NOTA").editMask, "000-000-0000000;0;_");
    h.Q_ExibeNF->first();
    EXPECT_EQ(h.Q_ExibeNF->fieldByName("NOTA").displayText(), "100-200-0000501");
}

TEST_F(NotasFiscaisAcertoTest, PrintedReturnInvoiceBlocksBothDeletions)
{
    test::ScriptedDialogs dialogos;
    // The message quotes the document number 501, not the key 7207.
    dialogos.ok("A NF de Devolução (501) já foi impressa, portanto não pode ser excluída.\rCaso deseje excluí-la, por favor "
                "cancele-a primeiro");
    EXPECT_TRUE(abortou([] { ExcluiNotaDevolucao(207); }));
    // The abort leaves both pointers and both rows in place, the incoming invoice included.
    EXPECT_EQ(ponteiros(), "7207/6307");
    EXPECT_EQ(conta("trelm_mat.nota_saida where sequencial_nota_saida = 7207"), 1);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 6307"), 1);
}

TEST_F(NotasFiscaisAcertoTest, CancelledOrRefusedReturnInvoicesAreKeptWithoutThePointer)
{
    db().adminExec("update trelm_mat.nota_saida set situacao = 'C' where sequencial_nota_saida = 7207");
    db().adminExec("update trelm_mat.nota_entrada set situacao = 'R' where sequencial_nota_entrada = 6307");
    test::ScriptedDialogs nenhum;
    // Neither call has a dialog scripted. The pointers are cleared while the rows stay, unlike the
    // unprinted invoice of the next test, whose row goes too.
    ExcluiNotaDevolucaoSaida(207);
    ExcluiNotaDevolucaoEntrada(207);
    EXPECT_EQ(ponteiros(), "-/-");
    EXPECT_EQ(conta("trelm_mat.nota_saida where sequencial_nota_saida = 7207"), 1);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 6307"), 1);
}

TEST_F(NotasFiscaisAcertoTest, PrintedIncomingReturnIsRefusedAndAnUnprintedOneDeleted)
{
    {
        // Each script lives in its own block, so it ends before the next one starts.
        test::ScriptedDialogs dialogos;
        dialogos.ok("Atenção! A Nota de Devolução (Entrada) está impressa, portanto não pode ser excluída!.\rPara prosseguir, "
                    "cancele e depois exclua a Nota de Devolução (Entrada) do Acerto.");
        EXPECT_TRUE(abortou([] { ExcluiNotaDevolucaoEntrada(207); }));
        EXPECT_EQ(ponteiros(), "7207/6307");
    }
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Atenção! A Nota de Devolução (Saída) está impressa, portanto não poderá ser excluída!.\rPara prosseguir, "
                    "cancele e depois exclua a Nota de Devolução (Saída) do Acerto.");
        EXPECT_TRUE(abortou([] { ExcluiNotaDevolucaoSaida(207); }));
    }
    // Clearing this column is what makes the invoice count as unprinted: the call refused above
    // now deletes it.
    db().adminExec("update trelm_mat.nota_entrada set uso_interno = null where sequencial_nota_entrada = 6307");
    // Gives the invoice a dependent row, so that the zero count below shows the deletion removed
    // it.
    db().adminExec("insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada)"
                   " values (99001, 6307)");
    test::ScriptedDialogs nenhum;
    ExcluiNotaDevolucaoEntrada(207);
    EXPECT_EQ(ponteiros(), "7207/-");
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 6307"), 0);
    EXPECT_EQ(conta("trelm_mat.tributacao_entrada where sequencial_nota_entrada = 6307"), 0);
    EXPECT_EQ(conta("trelm_pec.item_descricao_nota where sequencial_nota_entrada = 6307"), 0);
}

TEST_F(NotasFiscaisAcertoTest, SettlementWithoutReturnsLosesNothing)
{
    const int notas = conta("trelm_mat.nota_entrada");
    test::ScriptedDialogs nenhum;
    ExcluiNotaDevolucao(204);
    EXPECT_EQ(conta("trelm_mat.nota_entrada"), notas);
    // One count checks two things: the settlement still exists and both its pointers are null.
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 204 and seq_nota_saida_devolucao is null"
                    " and seq_nota_entrada_devolucao is null"),
              1);
}

} // namespace
