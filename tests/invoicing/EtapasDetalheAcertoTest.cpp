// The steps of the settlement detail over the demo settlements of company 2: the guards of adding
// and removing a batch of settlement 204 (advances deducted on its invoice, returns), the payment
// grid after each step that changes the settlement (the automatic road of order 2002, removing
// its only batch, the TFSA of 204), the cash window on the selected line's due date, and the
// header's documents grid opening settlement 207's outgoing return invoice.

#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Drives the settlement detail window through its own buttons and compares what it shows with what
// SQL finds stored. The fixture's helpers render the payment lines twice in one text format, once
// from the window's open query and once from the table, so equal strings mean the grid was
// refreshed after the last change. Modal windows are handled by callbacks queued before the click
// that opens them, and the tests put their checks inside those callbacks while the window still
// exists. What must hold after closing is checked once the click returns.
class EtapasDetalheTest : public test::ItemDetalheTest {
protected:
    // The payment lines the grid shows: "id:value" in the grid's order.
    static std::string grade(TF_ItemFaturamentoDetalhe& d)
    {
        QStringList l;
        dataset::Query& f = *d.Q_FormaPagamento;
        // A query that is not open gives an empty string, the same text the stored side gives for
        // a settlement without lines.
        for (int i = 0; f.isActive() && i < f.recordCount(); ++i)
            l << f.valueAt(i, "ID_ACERTO_FORMA_PAGAMENTO").toString() + ":" + QString::number(f.valueAt(i, "VALOR").toDouble(), 'f', 2);
        // The text comes from the query, so the row count ties it to what the grid's model really
        // holds.
        EXPECT_EQ(d.DBGrid2->model()->rowCount(QModelIndex()), f.isActive() ? f.recordCount() : 0);
        return l.join(",").toStdString();
    }
    // The settlement's stored payment lines, in the grid's order.
    std::string gravadas(const std::string& id)
    {
        return valor("select coalesce(string_agg(id_acerto_forma_pagamento || ':' || valor::numeric(15,2), ','"
                     " order by data, id_acerto_forma_pagamento), '') from trelm_pec.acerto_forma_pagamento"
                     " where situacao_pagamento = 'C' and id_acerto = " + id);
    }
    // Opens settlement `id` of the header's order for change and runs `act` while the detail is shown.
    void altera(TF_FaturamentoDetalhe& h, int id, const std::function<void(TF_ItemFaturamentoDetalhe&)>& act,
                test::ScriptedDialogs& dialogos)
    {
        ASSERT_TRUE(posicionaAcerto(id));
        // Queued before the click below, since the window is handled while that click runs. The
        // lambda holds act by reference, so it must run before this function returns.
        dialogos.modal(
            [&](QDialog& janela) {
                act(static_cast<TF_ItemFaturamentoDetalhe&>(janela));
                // A failed ASSERT inside act leaves only act, so the window is still closed here
                // and the click can return.
                janela.reject();
            },
            "F_ItemFaturamentoDetalhe");
        h.B_AlteraAcerto->click();
    }
};

// Each case stores one blocking row, opens the settlement, clicks add or remove and expects the
// refusal message, the tab holding the blocking entries and an unchanged settlement.
TEST_F(EtapasDetalheTest, BatchChangesWaitForTheAdvancesAndReturnsOfTheSettlement)
{
    // The remove flag picks the button to click, and abaDevolucoes picks the tab expected in front
    // afterwards: returns when true, advances when false.
    const struct {
        const char* caso;
        bool remove;
        const char* lancamento;
        const char* mensagem;
        bool abaDevolucoes;
    } casos[] = {
        {"add, advance deducted", false,
         "insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho,"
         " valor, sequencial_titulo_pagar) values (9951, 6204, 41020004, 100, 9003)",
         "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.", false},
        {"remove, advance deducted", true,
         "insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho,"
         " valor, sequencial_titulo_pagar) values (9951, 6204, 41020004, 100, 9003)",
         "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.", false},
        {"remove, animals returned", true,
         "insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, tipo, valor_unitario,"
         " valor_total) values (9952, 204, 2, 1, 'C', 2450, 2450)",
         "Operação não Permitida!\rPara Prosseguir Exclua as Devoluções Lançadas neste Acerto.", true},
    };
    // Joins batch count, gross value, net value and the batch's integral column into one string,
    // so a single comparison catches a partial change to either the settlement or its batch.
    const std::string estado = "select (select count(*) from trelm_pec.acerto_lote where id_acerto = 204) || '/' || valor_bruto || '/'"
                               " || valor_liquido || '/' || (select integral from trelm_pec.lote_abate where id_lote_abate = 20041)"
                               " from trelm_pec.acerto where id_acerto = 204";
    // Read once before the first case, so a change left behind by one case also shows in those
    // after it.
    const std::string antes = valor(estado);
    TF_FaturamentoDetalhe& h = abreFilial(2004);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The blocking row goes in before the detail opens, so it is already stored when the
        // window loads the settlement.
        db().adminExec(c.lancamento);
        test::ScriptedDialogs dialogos;
        altera(h, 204,
               [&](TF_ItemFaturamentoDetalhe& d) {
                   ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
                   // The answer has to be waiting before the click, because the message appears
                   // while the click is being handled.
                   dialogos.answer(ui::mrOk, QString::fromUtf8(c.mensagem));
                   (c.remove ? d.SpeedButton6 : d.SpeedButton4)->click();
                   // Starting from one batch, a count still at one rules out both an added and a
                   // removed batch.
                   EXPECT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
                   EXPECT_EQ(d.PageControl2->currentWidget(), c.abaDevolucoes ? d.TS_Devolucoes : d.TS_Adiantamentos);
               },
               dialogos);
        // Nothing left in the queue proves that both the window and the refusal message appeared.
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(valor(estado), antes);
        // Both deletes run after every case; the one whose row was not inserted removes nothing.
        // The second case inserts advance 9951 again, and the third must meet its return alone.
        db().adminExec("delete from trelm_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 9951");
        db().adminExec("delete from trelm_pec.acerto_devolucao where id_acerto_devolucao = 9952");
    }
}

TEST_F(EtapasDetalheTest, ThePaymentGridShowsTheSettlementAfterItsBatchComesAndGoes)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    std::string id;
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        // The automatic road computed and saved the settlement: its two instalments show at once.
        ASSERT_EQ(d.Q_LotesAbatidos->recordCount(), 1);
        // The window creates the settlement itself, so its id is only known by looking it up from
        // the batch.
        id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where situacao_pagamento = 'C' and id_acerto = " + id), 2);
        EXPECT_EQ(grade(d), gravadas(id));
        // Without its only batch the grid holds what the settlement keeps, not the old instalments.
        const std::string comLote = grade(d);
        // The text with the batch had to be taken before this click, which reloads the grid.
        d.SpeedButton6->click();
        EXPECT_TRUE(d.Q_LotesAbatidos->isEmpty());
        // Two checks are needed: equality with the table shows the grid is current, and the
        // difference from the earlier text shows that the removal really changed the lines.
        EXPECT_EQ(grade(d), gravadas(id));
        EXPECT_NE(grade(d), comLote);
    });
    // The emptied settlement goes when the window closes.
    QCoreApplication::processEvents();
}

TEST_F(EtapasDetalheTest, ThePaymentGridsColumnsShowTheirTitlesAndRowsAndShareItsWidth)
{
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    comDetalhe(h.B_NovoAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
        ASSERT_EQ(d.Q_FormaPagamento->recordCount(), 2);
        QTableView* v = d.DBGrid2->view();
        const QFontMetrics fm(v->horizontalHeader()->font());
        // Wide, then narrower than its columns need: never a column cut below its title or rows.
        for (const int largura : {1200, 700}) {
            SCOPED_TRACE(largura);
            // The new size reaches the columns through layout and resize events, so these are
            // processed before any width is measured.
            d.resize(largura, d.height());
            QCoreApplication::processEvents();
            int soma = 0;
            for (int c = 0; c < d.DBGrid2->model()->columnCount(); ++c) {
                if (v->isColumnHidden(c))
                    continue;
                const QString titulo = d.DBGrid2->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // The extra letter A asks for a little room beyond the bare title text.
                EXPECT_GE(v->columnWidth(c), fm.horizontalAdvance(titulo + QLatin1Char('A'))) << titulo.toStdString();
                // QTableView makes sizeHintForColumn protected while QAbstractItemView has it
                // public, hence the cast.
                EXPECT_GE(v->columnWidth(c), static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c)) << titulo.toStdString();
                soma += v->columnWidth(c);
            }
            // Eight pixels of slack are allowed: with a viewport of 1000, visible columns adding
            // up to 992 still pass.
            if (largura == 1200)
                EXPECT_GE(soma + 8, v->viewport()->width()) << "the columns share the grid's width";
        }
    });
}

// Two modal windows are nested here: the detail's callback clicks the button that opens the
// deduction window, whose own callback runs before that click returns.
TEST_F(EtapasDetalheTest, AnAdvanceDeductedInTheDetailKeepsTheFundRetentions)
{
    // Company 2 retains FUNDEPEC and FUNDEINFRA from the net value; the rancher of order 2002 holds
    // the financial advance payable 9003.
    TF_FaturamentoDetalhe& h = abreFilial(2002);
    double deduzido = 0;
    std::string id, antes;
    test::ScriptedDialogs dialogos;
    dialogos.modal(
        [&](QDialog& janela) {
            auto& d = static_cast<TF_ItemFaturamentoDetalhe&>(janela);
            id = valor("select id_acerto from trelm_pec.acerto_lote where id_lote_abate = 20021");
            ASSERT_FALSE(id.empty());
            // Net value and retention are kept as one string, taken before the advance is
            // deducted, and split again at the slash after the windows close.
            antes = valor("select valor_liquido::numeric(15,2) || '/' || valor_fundeinfra::numeric(15,2) from trelm_pec.acerto"
                          " where id_acerto = " + id);
            // With a retention of zero, the later check that it was kept would prove nothing.
            ASSERT_GT(std::stod(valor("select valor_fundeinfra from trelm_pec.acerto where id_acerto = " + id)), 0);
            d.SpeedButton3->click();
            // The grid holds what is stored: the lines add up to the net value.
            double soma = 0;
            for (int i = 0; i < d.Q_FormaPagamento->recordCount(); ++i)
                soma += d.Q_FormaPagamento->valueAt(i, "VALOR").toDouble();
            // Half a cent of tolerance absorbs floating-point error in the sum without hiding a
            // difference of one cent.
            EXPECT_NEAR(soma, std::stod(valor("select valor_liquido from trelm_pec.acerto where id_acerto = " + id)), 0.005);
            janela.reject();
        },
        "F_ItemFaturamentoDetalhe");
    dialogos.modal(
        [&](QDialog& janela) {
            auto& p = static_cast<TF_FaturamentoDetalheDesconto&>(janela);
            ASSERT_TRUE(p.Q_Adiantamento->locate("CHAVE", 9003));
            // The query's position serves as the view's row number, which needs the grid to show
            // the records in query order.
            p.DBGridDisponiveis->view()->selectRow(p.Q_Adiantamento->recNo());
            p.B_Adiciona->click();
            ASSERT_EQ(p.Q_TempAdiantamentoNotaEntrada->recordCount(), 1);
            // Read before OK closes the window; the outer variable carries the amount to the
            // checks at the end.
            deduzido = p.Q_TempAdiantamentoNotaEntrada->fieldByName("VALOR").asFloat();
            p.B_Ok->click();
            EXPECT_FALSE(p.isVisible());
        },
        "F_FaturamentoDetalheDesconto");
    h.B_NovoAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    // Also fails if the deduction callback never ran, since the amount starts at zero.
    ASSERT_GT(deduzido, 0);
    // The net value lost the advance and kept the retentions it had.
    const double liquidoAntes = std::stod(antes.substr(0, antes.find('/')));
    // For a stored text of 1000.00/25.50 and an advance of 100, the net value must now be 900.00
    // and the retention still 25.50.
    EXPECT_NEAR(std::stod(valor("select valor_liquido from trelm_pec.acerto where id_acerto = " + id)), liquidoAntes - deduzido, 0.005);
    EXPECT_EQ(valor("select valor_fundeinfra::numeric(15,2) from trelm_pec.acerto where id_acerto = " + id), antes.substr(antes.find('/') + 1));
}

TEST_F(EtapasDetalheTest, TheCashWindowStartsOnTheSelectedLinesDueDate)
{
    QVariant empresa;
    QDate data;
    int chamadas = 0;
    // Replaces the hook that opens the cash window with a recorder of its arguments. It writes to
    // this test's locals by reference, so it is usable only while they exist.
    Janelas_Acerto().disponibilidadeCaixa = [&](QWidget*, const QVariant& e, const QDate& d) {
        empresa = e;
        data = d;
        ++chamadas;
    };
    test::ScriptedDialogs dialogos;
    altera(abreFilial(2004), 204,
           [&](TF_ItemFaturamentoDetalhe& d) {
               ASSERT_TRUE(d.btnDisponibilidadeCaixa->isVisibleTo(&d));
               // Two lines are tried in turn so that the date has to follow the selection.
               for (const int linha : {2001, 2002}) {
                   ASSERT_TRUE(d.Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", linha));
                   d.btnDisponibilidadeCaixa->click();
                   EXPECT_EQ(data.toString(Qt::ISODate).toStdString(),
                             valor("select to_char(data, 'YYYY-MM-DD') from trelm_pec.acerto_forma_pagamento"
                                   " where id_acerto_forma_pagamento = " + std::to_string(linha)));
               }
           },
           dialogos);
    // One call for each click; the company checked next is the one passed by the last call.
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(empresa.toInt(), 2);
}

TEST_F(EtapasDetalheTest, TheDocumentsGridOpensTheReturnNoteOnly)
{
    TF_FaturamentoDetalhe& h = abreFilial(2006);
    ASSERT_TRUE(posicionaAcerto(207));
    h.AbreNotasFiscais();
    dataset::Query& notas = *h.Q_ExibeNF;
    const std::string devolucao = valor("select seq_nota_saida_devolucao from trelm_pec.acerto where id_acerto = 207");
    // Emitting the signal does not move the current cell as a real double click would, so the
    // index is made current first.
    auto duploClique = [&](int linha) {
        QTableView* v = h.DBGridDevolucoes->view();
        const QModelIndex i = v->model()->index(linha, 0);
        v->setCurrentIndex(i);
        emit v->doubleClicked(i);
    };
    // Minus one stands for not found, and the assertions after the loop stop the test before such
    // a row is used.
    int saida = -1, entrada = -1;
    for (int i = 0; i < notas.recordCount(); ++i) {
        const QString lado = notas.valueAt(i, "ENTRADASAIDA").toString(), tipo = notas.valueAt(i, "TIPO_NOTA").toString();
        if (lado == "S" && tipo == "D")
            saida = i;
        else if (lado == "E" && tipo == "F")
            entrada = i;
    }
    ASSERT_GE(saida, 0);
    ASSERT_GE(entrada, 0);
    {
        // The outgoing return invoice opens in the manual-note editor on that very note.
        test::ScriptedDialogs dialogos;
        QString aberta;
        dialogos.modal(
            [&](QDialog& editor) {
                // The note is read from a query found by object name under the editor's parent.
                // Without a parent or query the text stays empty and the comparison with the
                // stored number fails.
                if (auto* q = editor.parentWidget() ? editor.parentWidget()->findChild<dataset::Query*>("Q_Nota_Saida") : nullptr)
                    aberta = q->fieldByName("SEQUENCIAL_NOTA_SAIDA").asString();
                editor.reject();
            },
            "F_Nota_Avulsa_Detalhe");
        duploClique(saida);
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        EXPECT_EQ(aberta.toStdString(), devolucao);
    }
    // The settlement's own invoice is not a manual note: nothing opens.
    test::ScriptedDialogs nada;
    duploClique(entrada);
    // No dialog was scripted for this double click, so an empty record means that none appeared at
    // all.
    EXPECT_TRUE(nada.records().empty());
}

} // namespace
