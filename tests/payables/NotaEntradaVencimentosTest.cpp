// The invoice editor's "&Vencimentos" offscreen, with a recording payable editor in place of the
// real one: the header checks, the advance offer and its selection message, the new payable for
// the uncovered remainder (tax-line payables left out) numbered by the database, a covered invoice
// that opens nothing, change and delete through the payables list's visibility, the unlinking of
// advances and contracts, and the entry-date lock.
#include "tests/payables/TituloPagarFixture.h"

#include "framework/Registro.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalheCompraReferente.h"
#include "payables/U_NotaEntradaDetalheTituloAdiantamento.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Renderer.h"
#include "platform/dataset/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace trelm::test {
namespace {

// Stands in for the payable editor and opens no window: each overridden call appends one entry to
// a shared list, so a test can compare both which entry points the invoice editor used and in what
// order. Only MostraNovo touches the database. The class itself holds nothing, as the log belongs
// to the fixture and must outlive every editor the factory makes.
struct EditorGravador : payables::TituloPagarDetalhe {
    explicit EditorGravador(QStringList& registro) : chamadas(registro) {}
    // A reference, because the factory builds a new editor each time it is called while the log
    // has to run on across all of them.
    QStringList& chamadas;
    void NovoRegistro(dataset::Query&) override { chamadas << QStringLiteral("novo"); }
    void AlteraRegistro(dataset::Query& q) override
    {
        // The key is read from the row the query stands on, so the entry also proves which payable
        // was current when the caller asked for the change.
        chamadas << QStringLiteral("altera ") + q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asString();
    }
    void Visualiza(dataset::Query&) override { chamadas << QStringLiteral("visualiza"); }
    void ExcluiRegistro(dataset::Query& q) override
    {
        chamadas << QStringLiteral("exclui ") + q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asString();
    }
    void restringeNovo() override { chamadas << QStringLiteral("restringeNovo"); }
    void fixaOrigem() override { chamadas << QStringLiteral("fixaOrigem"); }
    // Saves the new payable as the editor's save does.
    void MostraNovo(dataset::Query& q) override
    {
        // Logged before the save, so the call shows in the list even if the database refuses the
        // row.
        chamadas << QStringLiteral("mostraNovo");
        // Posting and applying run inside one transaction. commitUpdates comes last, after the
        // database has committed, so the query does not treat its pending changes as settled when
        // the commit throws.
        db::TransactionScope t(*q.session());
        q.post();
        q.applyUpdates();
        t.commit();
        q.commitUpdates();
    }
};

// Opens the real invoice list over a prepared database and lets each test work inside the modal
// invoice editor. What SetUp replaces globally (the payable editor factory and the window table)
// is saved first and put back in TearDown, so that other tests in the same process see the
// originals.
class NotaEntradaVencimentosTest : public TituloPagarTest {
protected:
    void SetUp() override
    {
        // The base comes first: the script below already needs the test database and the user name
        // in usuario_.
        TituloPagarTest::SetUp();
        // Invoice 123 (501) of 100,000 with its two payables; invoice 601 of 350 paid through
        // VENCIMENTOS_NOTA by a payable of 100 and an advance of 80 tied to a tax line, with a
        // contract payable and a payable of a species the user does not see; an open advance of
        // 500 and a paid one of the same supplier.
        db().adminExec(
            "update trelm_fin.titulo_pagar set usuario_criacao = '" + usuario_ + "';"
            "insert into trelm_mat.parametro_materiais (codigo_empresa, complemento_titulo) values (1, 'NF');"
            "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
            "  serie, especie, origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice, "
            "  valor_total, total_produtos, acerto_pessoa_juridica) values (601, 1, 10, '350', '1', 'NFE', 'F', 'F', "
            "  date '2026-03-20', date '2026-03-20', 4, 1, 350, 350, 1);"
            "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
            "  codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, origem, "
            "  sequencial_nota_entrada, sequencial_tributacao_entrada, data_vencimento, usuario_criacao, situacao_aprovacao) "
            "values (3101, 1, 1, 10, 'NF350-1', 1, 1, 100, 'M', null, null, date '2026-04-20', '" + usuario_ + "', 'N'),"
            "       (3102, 1, 1, 10, 'AD-80', 1, 1, 80, 'A', null, 1, date '2026-04-21', '" + usuario_ + "', 'N'),"
            "       (3103, 1, 1, 10, 'AD-500', 1, 1, 500, 'A', null, null, date '2026-04-22', '" + usuario_ + "', 'N'),"
            "       (3104, 1, 1, 10, 'CT-9', 1, 1, 40, 'T', 601, null, date '2026-04-23', '" + usuario_ + "', 'N'),"
            "       (3105, 1, 1, 10, 'SEM-DIREITO', 3, 1, 10, 'M', 601, null, date '2026-04-24', 'OUTRO', 'N');"
            "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, codigo_fornecedor, sequencial_nota_entrada, "
            "  sequencial_titulo_pagar, valor_pago) values (1, 10, 601, 3101, 100), (2, 10, 601, 3102, 80);"
            "select setval('trelm_fin.sq_titulo_pagar', 5000);");
        // Selects company 1, the one all the rows above belong to, on the session before the list
        // window is created.
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;"),
                         db::Params().set(QStringLiteral("empresa"), 1));
        // Registering returns the factory that was in force, which TearDown needs to restore it.
        // The lambda captures this, so it must not stay registered after the fixture is gone.
        anteriorEditor_ = payables::RegistraTituloPagarDetalhe([this](TF_Titulo_Pagar&) {
            return std::make_unique<EditorGravador>(chamadas_);
        });
        // A copy by value, taken before the list exists, so whatever a test changes in the table
        // is undone by one assignment.
        anteriores_ = payables::Janelas_NotaEntrada();
        // The window is created through its menu path, as the application would do it. If the path
        // gave another kind of window, the cast would yield null and the assertion below would
        // stop the test before its body; TearDown still runs.
        lista_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(lista_);
        lista_->show();
    }
    void TearDown() override
    {
        // The list goes first, while the database, the pick lists and the registered factories it
        // may use are still there. The base TearDown comes last for the same reason.
        lista_.reset();
        LiberaPesquisas(); // the shared pick lists go before the application object
        payables::Janelas_NotaEntrada() = anteriores_;
        payables::RegistraTituloPagarDetalhe(anteriorEditor_);
        TituloPagarTest::TearDown();
    }
    // Finds an invoice by its number, opens it with the change button and runs act inside the
    // modal editor. The script is queued before the click because the click returns only when the
    // dialog has closed. A fatal assertion inside act leaves only act, so the editor is still
    // closed and the test carries on after abre.
    void abre(const char* numero, std::function<void(TF_NotaEntradaDetalhe&)> act)
    {
        // Searches again each time, so that changes a test has just written straight to the
        // database reach the list before the row is located.
        lista_->Pesquisa();
        ASSERT_TRUE(lista_->MainTable->locate(QStringLiteral("NOTA_ENTRADA"), QString::fromLatin1(numero)));
        d_.modal(
            [&](QDialog& w) {
                // A reference cast: a dialog of any other class throws here instead of being used
                // as the invoice editor.
                act(dynamic_cast<TF_NotaEntradaDetalhe&>(w));
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalhe"));
        lista_->B_Altera->click();
    }
    // Moves the payables list to the given key and tells whether it is there. The tests use it
    // both to choose the row a button acts on and to check that a payable is, or is no longer,
    // listed.
    static bool posiciona(TF_NotaEntradaDetalhe& e, int chave)
    {
        return e.Q_Titulo_Pagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave);
    }

    ScriptedDialogs d_;
    // The shared log of all recording editors made during one test, in call order.
    QStringList chamadas_;
    std::unique_ptr<TF_NotaEntrada> lista_;
    payables::JanelasNotaEntrada anteriores_;
    payables::FabricaTituloPagarDetalhe anteriorEditor_;
};

// Invoice 601 should list four payables: 3101 and 3102 come through their instalment rows, 3104
// and 3105 through their own invoice column. 3103 has neither link and stays out. The second half
// opens an invoice without payables to show the opposite state of the entry date.
TEST_F(NotaEntradaVencimentosTest, ListaOsDoisConjuntosETravaAEntrada)
{
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        dataset::Query& t = *e.Q_Titulo_Pagar;
        // Its own payables without instalment rows, and the parts paid through the rows.
        EXPECT_EQ(t.recordCount(), 4);
        ASSERT_TRUE(posiciona(e, 3101));
        EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_TITULO").asFloat(), 100);
        // The grid's "Valor" is what each payable pays of this invoice: the advance of 80 pays 80.
        ASSERT_TRUE(posiciona(e, 3102));
        ui::GridModel& grade = *e.DS_TituloPagar;
        // columnOf gives -1 for a field the grid does not show, so the index is checked before it
        // is used to ask for the header.
        const int valor = grade.columnOf(QStringLiteral("VALOR_TITULO"));
        ASSERT_GE(valor, 0);
        EXPECT_EQ(grade.headerData(valor, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valor"));
        EXPECT_EQ(grade.headerData(grade.columnOf(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), Qt::Horizontal,
                                   Qt::DisplayRole).toString(), QStringLiteral("Número"));
        EXPECT_DOUBLE_EQ(t.fieldByName("VALOR_TITULO").asFloat(), 80);
        EXPECT_EQ(grade.columnOf(QStringLiteral("VALOR")), -1) << "not the payable's whole value";
        ASSERT_TRUE(posiciona(e, 3104));
        EXPECT_EQ(t.fieldByName("CGC_FORNECEDOR").asString(), QStringLiteral("123.456.789-09"));
        // The counterpart is invoice 124 below, whose payables list is empty and whose entry date
        // can therefore be edited.
        EXPECT_FALSE(e.E_DataEntrada->isEnabled()) << "the invoice has payables";
        EXPECT_TRUE(e.B_NotaPromissoria->isEnabled());
    });
    abre("124", [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_TRUE(e.Q_Titulo_Pagar->isEmpty());
        EXPECT_TRUE(e.E_DataEntrada->isEnabled());
    });
}

// Walks the whole path of a new instalment: the refusal without a total, the offer of open
// advances, the linking of one, and the new payable for the rest. Of the total of 350 only the 100
// paid by 3101 is deducted, so the payable expected from the database is 250, dated as the invoice
// was issued.
TEST_F(NotaEntradaVencimentosTest, IncluiOfereceAdiantamentosECriaORestante)
{
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        // The list's own table is changed, and the open editor sees it: both work on the same
        // current row.
        dataset::Query& n = *lista_->MainTable;
        n.fieldByName("VALOR_TOTAL").setValue(0);
        d_.ok(QStringLiteral("É necessário informar o Valor da Nota!"));
        // The handler is called directly, not through the button, so that the exception reaches
        // the assertion without passing through Qt's signal delivery.
        EXPECT_THROW(e.IncluiVencimento(), platform::Abort);
        // The total goes back to 350, since the remainder worked out by the button further down
        // depends on it.
        n.fieldByName("VALOR_TOTAL").setValue(350);
        d_.modal(
            [&](QDialog& w) {
                auto& a = dynamic_cast<TF_NotaEntradaDetalheTituloAdiantamento&>(w);
                dataset::Query& q = *a.Q_Titulo_Adiantamento;
                // The open advance and the contract that pays nothing through instalment rows yet;
                // not the advance already used up.
                ASSERT_EQ(q.recordCount(), 2);
                // valueAt reads a row by its zero-based index without moving the cursor, so the
                // fieldByName calls that follow still read the first row, the advance AD-500.
                EXPECT_EQ(q.valueAt(1, "NUMERO_TITULO").toString(), QStringLiteral("CT-9"));
                EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), QStringLiteral("AD-500"));
                EXPECT_EQ(q.fieldByName("ORIGEM_TITULO").asString(), QStringLiteral("Adiantamento"));
                // No instalment row uses any part of this advance yet, so its full 500 is open.
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ABERTO").asFloat(), 500);
                // The first click comes with nothing selected and must be answered by this
                // message; the reply has to be queued before it. Only then is row 0, the advance
                // 3103, selected and added by the second click.
                d_.ok(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
                a.B_Adiciona->click();
                a.DBGrid1->view()->selectRow(0);
                a.B_Adiciona->click();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheTituloAdiantamento"));
        e.B_IncluiVencimento->click();
        // Both calls must come in this order, and restringeNovo must not appear; the change of an
        // existing payable does record it.
        EXPECT_EQ(chamadas_, (QStringList{"fixaOrigem", "mostraNovo"})) << "a new payable keeps \"&Novo\"";
        EXPECT_TRUE(posiciona(e, 3103)) << "the linked advance is listed";
    });
    // The advance of 80 tied to a tax line does not cover the invoice: 350 - 100.
    EXPECT_EQ(admin("select numero_titulo || ' ' || valor || ' ' || origem || ' ' || numero_titulo_banco || ' ' || "
                    "to_char(data_emissao, 'DD/MM/YYYY') from trelm_fin.titulo_pagar where sequencial_titulo_pagar > 5000"),
              "NF350-1 250 M . 20/03/2026");
    // The column was null in SetUp, so the value 601 can only come from the advance chosen in the
    // dialog.
    EXPECT_EQ(admin("select sequencial_nota_entrada from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 3103"), "601");
}

// With 350 paid of 350 nothing remains, so the include button must end without asking the payable
// editor for anything.
TEST_F(NotaEntradaVencimentosTest, NotaCobertaNaoAbreEditor)
{
    // Payable 3101 and its instalment row are raised together, so both figures say 350 whichever
    // one is read. Setting data_baixa on 3103 takes away the open advance that the test above is
    // offered.
    db().adminExec("update trelm_mat.vencimentos_nota set valor_pago = 350 where id_vencimentos_nota = 1;"
                   "update trelm_fin.titulo_pagar set valor = 350 where sequencial_titulo_pagar = 3101;"
                   "update trelm_fin.titulo_pagar set data_baixa = date '2026-01-01' where sequencial_titulo_pagar = 3103;");
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        e.B_IncluiVencimento->click();
        EXPECT_TRUE(chamadas_.isEmpty());
    });
    // SetUp puts the sequence at 5000, so a payable numbered by the database would have a key
    // above it. None may exist.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where sequencial_titulo_pagar > 5000"), "0");
}

// Covers the three outcomes of the change and delete buttons: passed on to the payable editor
// (3101), refused with a message (3105), and unlinked without the editor (3104 and 3102). The row
// is located again before every click, so the checks do not depend on where a handler leaves the
// cursor.
TEST_F(NotaEntradaVencimentosTest, ModificaEExcluiPelosDireitosEDesligaAdiantamentos)
{
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        ASSERT_TRUE(posiciona(e, 3101));
        e.B_ModificaVencimento->click();
        ASSERT_TRUE(posiciona(e, 3101));
        e.B_ExcluiVencimento->click();
        // This payable was created by another user and has a species the current user may not see.
        // It is listed all the same, and the refusal comes only when a button is pressed.
        ASSERT_TRUE(posiciona(e, 3105));
        d_.ok(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
        e.B_ModificaVencimento->click();
        ASSERT_TRUE(posiciona(e, 3105));
        d_.ok(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
        e.B_ExcluiVencimento->click();
        // Advances and contracts are unlinked, never deleted.
        ASSERT_TRUE(posiciona(e, 3104));
        e.B_ExcluiVencimento->click();
        ASSERT_TRUE(posiciona(e, 3102));
        e.B_ExcluiVencimento->click();
        // Checked in the same editor, so the list must have been brought up to date by the
        // unlinking itself, not by opening the invoice again.
        EXPECT_FALSE(posiciona(e, 3104));
        EXPECT_FALSE(posiciona(e, 3102));
    });
    // Nothing about 3105, 3104 or 3102 may appear here: the refusals and the unlinking both end
    // before the payable editor is called.
    EXPECT_EQ(chamadas_, (QStringList{"restringeNovo", "altera 3101", "exclui 3101"}));
    // count(*) counts rows and count(column) only those not null, so 2/0 means that both payables
    // still exist and neither points to an invoice. The column was null for 3102 from the start;
    // its unlinking shows in the next check.
    EXPECT_EQ(admin("select count(*) || '/' || count(sequencial_nota_entrada) from trelm_fin.titulo_pagar "
                    "where sequencial_titulo_pagar in (3102, 3104)"),
              "2/0");
    // The instalment row of 3102 is gone. That of 3101 stays although its delete was passed on,
    // because the recording editor deletes nothing.
    EXPECT_EQ(admin("select string_agg(sequencial_titulo_pagar::text, ',') from trelm_mat.vencimentos_nota"), "3101");
}

// Plain text rules, with no database or window. Days run from 1 to 31; the neighbours 0 and 32
// must give an empty text.
TEST(NotaPromissoriaRegras, DiaPorExtenso)
{
    const std::pair<int, const char*> casos[] = {{1, "Um"}, {14, "Quatorze"}, {21, "Vinte e Um"}, {23, "Vinte e Três"},
                                                 {31, "Trinta e Um"}, {0, ""}, {32, ""}};
    for (const auto& [dia, texto] : casos)
        EXPECT_EQ(payables::DiaExtenso(dia), QString::fromUtf8(texto)) << dia;
    // The fixed wording, including "mes" without its accent, is compared exactly as it will stand
    // on the printed note.
    EXPECT_EQ(payables::VencimentoPorExtenso(QDate(2026, 4, 21)), QStringLiteral("Vinte e Um dia(s) do mes de ABRIL de 2026"));
}

// Both notes on the page model: the texts of both copies, one PDF each; a cancelled issuer pick
// prints nothing.
TEST_F(NotaEntradaVencimentosTest, NotasPromissorias)
{
    // Gives 3104, a payable of 40, the dates the notes print, and adds one entity as the only
    // issuer to pick. The species lines hold 30 and 10 head, which the rural note must add up to
    // 40; that this equals the payable's value is a coincidence of the data.
    db().adminExec("update trelm_fin.titulo_pagar set data_vencimento = date '2026-04-21', data_emissao = date '2026-03-20' "
                   "where sequencial_titulo_pagar = 3104;"
                   "insert into trelm_pec.especie_gado (id_especie_gado, descricao) values (1, 'BOI');"
                   "insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, "
                   "  quantidade) values (601, 601, 1, 30), (602, 601, 1, 10);"
                   "insert into trelm_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade) values (70, 7);"
                   "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, endereco, numero) values "
                   "  (77, 77, 'AVALISTA DA SILVA', '98765432100', 'RUA DO AVAL', '7');"
                   "insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (77, 70);");
    // Holds the written PDFs and removes them with the directory when the test ends.
    QTemporaryDir pasta;
    int pdfs = 0;
    QStringList paginas;
    // Queues the handling of one preview. It has to be called before each print that is expected
    // to reach the preview, and after queuing any dialog that appears earlier. The counter gives
    // each PDF its own name, nota1.pdf and then nota2.pdf.
    const auto previa = [&] {
        d_.modal(
            [&](QDialog& w) {
                auto& p = static_cast<TF_Preview&>(w);
                ASSERT_EQ(p.document().pageCount(), 1) << "two copies on one page";
                paginas << p.document().pages[0].plainText();
                const QString pdf = pasta.filePath(QStringLiteral("nota%1.pdf").arg(++pdfs));
                report::writePdf(p.document(), pdf);
                // A file of more than 1000 bytes shows that something was really written, without
                // fixing the exact output.
                EXPECT_GT(QFileInfo(pdf).size(), 1000);
                w.close();
            },
            QStringLiteral("F_Preview"));
    };
    lista_->RadioButton2->click(); // "Automática": the invoice has species lines
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        ASSERT_TRUE(posiciona(e, 3104));
        // The rural note asks for the purchase reference before it shows the preview, so this
        // script is queued ahead of previa().
        d_.modal(
            [&](QDialog& w) {
                auto& r = dynamic_cast<TF_NotaEntradaDetalheCompraReferente&>(w);
                EXPECT_EQ(r.Edit1->text(), QStringLiteral("Bovinos para Abate"));
                // Clearing the suggested text leaves the sentence on the page with nothing between
                // its two blanks, which is what the "de  conforme" check below looks for.
                r.Edit1->clear();
                w.close();
            },
            QStringLiteral("F_NotaEntradaDetalheCompraReferente"));
        previa();
        e.B_NotaPromissoriaRural->click();
        // The plain note: nothing without an issuer; then the issuer's.
        d_.modal([](QDialog& w) { w.reject(); }, QStringLiteral("F_PesquisaGlobal5"));
        e.B_NotaPromissoria->click();
        d_.modal(
            [&](QDialog&) {
                // The pick list is one shared window reached through its accessor, so the dialog
                // argument is not needed.
                dataset::Query& q = F_PesquisaGlobal5().Query;
                ASSERT_EQ(q.recordCount(), 1);
                F_PesquisaGlobal5().B_Ok->click();
            },
            QStringLiteral("F_PesquisaGlobal5"));
        previa();
        e.B_NotaPromissoria->click();
    });
    // One page from each successful print, in click order: index 0 is the rural note, index 1 the
    // plain one.
    ASSERT_EQ(paginas.size(), 2);
    // The note prints the amount in words with an opening bracket in place of the first character,
    // so the expected text is built the same way from the function's result for 40.
    const QString extenso = QStringLiteral("(") + payables::ValorExtensoNota(sessao(), 40).mid(1);
    EXPECT_TRUE(extenso.contains(QStringLiteral("QUARENTA REAIS"))) << extenso.toStdString();
    for (const QString& p : paginas) {
        EXPECT_TRUE(p.contains(QStringLiteral("Vinte e Um dia(s) do mes de ABRIL de 2026"))) << p.toStdString();
        EXPECT_EQ(p.count(extenso), 2) << "the words on both copies";
        EXPECT_TRUE(p.contains(QString::fromUtf8("1º Via")) && p.contains(QString::fromUtf8("2º Via")));
        EXPECT_TRUE(p.contains(QString::fromUtf8("Cópia")));
    }
    EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("40 Cabeça(s)")));
    EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("de  conforme Nota(s) Fiscal(is)"))) << "an empty reference";
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("AVALISTA DA SILVA")));
    EXPECT_TRUE(paginas[1].contains(QString::fromUtf8("Não Negociável")));
}

// A closed invoice (here: cancelled) can only be looked at and printed: its payables stay listed
// and selectable, the two notes print the selected one, and nothing opens a payable.
TEST_F(NotaEntradaVencimentosTest, NotaFechadaImprimeAsPromissorias)
{
    // Status C closes the invoice. The rest gives payable 3104 its dates and provides one issuer
    // to pick, as the plain note requires.
    db().adminExec("update trelm_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = 601;"
                   "update trelm_fin.titulo_pagar set data_vencimento = date '2026-04-21', data_emissao = date '2026-03-20' "
                   "where sequencial_titulo_pagar = 3104;"
                   "insert into trelm_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade) values (70, 7);"
                   "insert into trelm_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, endereco, numero) values "
                   "  (77, 77, 'AVALISTA DA SILVA', '98765432100', 'RUA DO AVAL', '7');"
                   "insert into trelm_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (77, 70);");
    QStringList paginas;
    // Queues one preview that only keeps the text of the first page; like the dialogs before it,
    // it must be queued before the print button is clicked.
    const auto previa = [&] {
        d_.modal(
            [&](QDialog& w) {
                paginas << static_cast<TF_Preview&>(w).document().pages.at(0).plainText();
                w.close();
            },
            QStringLiteral("F_Preview"));
    };
    // A cancelled invoice appears only under this filter, and abre must find it in the list.
    lista_->RadioButton3->click(); // "Canceladas"
    abre("350", [&](TF_NotaEntradaDetalhe& e) {
        EXPECT_TRUE(e.servico_impressa);
        for (QWidget* w : std::initializer_list<QWidget*>{e.B_IncluiVencimento, e.B_ModificaVencimento, e.B_ExcluiVencimento,
                                                          e.B_Grava})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.B_NotaPromissoria->isEnabled());
        EXPECT_TRUE(e.B_NotaPromissoriaRural->isEnabled());
        EXPECT_TRUE(e.DBGridTitulos->view()->isEnabled()) << "the payable to print is chosen in the list";
        // A double click changes nothing on a closed invoice.
        ASSERT_TRUE(posiciona(e, 3101));
        // The signal is emitted directly with the current row, so the test needs no mouse position
        // and still runs whatever is connected to a double click.
        emit e.DBGridTitulos->view()->doubleClicked(e.DBGridTitulos->view()->currentIndex());
        EXPECT_TRUE(chamadas_.isEmpty());

        ASSERT_TRUE(posiciona(e, 3104));
        // The reference dialog is closed with its suggested text unchanged; it still comes before
        // the preview.
        d_.modal([](QDialog& w) { w.close(); }, QStringLiteral("F_NotaEntradaDetalheCompraReferente"));
        previa();
        e.B_NotaPromissoriaRural->click();
        d_.modal([](QDialog&) { F_PesquisaGlobal5().B_Ok->click(); }, QStringLiteral("F_PesquisaGlobal5"));
        previa();
        e.B_NotaPromissoria->click();
    });
    ASSERT_EQ(paginas.size(), 2);
    for (const QString& p : paginas)
        EXPECT_TRUE(p.contains(QStringLiteral("Vinte e Um dia(s) do mes de ABRIL de 2026"))) << p.toStdString();
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("AVALISTA DA SILVA")));
    // Checked again at the end, so that printing is covered as well as the double click.
    EXPECT_TRUE(chamadas_.isEmpty());
}

// "Modifica Vencimento" with the real payable editor: the payable of a cancelled, closed or
// denied invoice opens with its header and pages locked but the cost lines' and payment
// methods' "Modifica"; that of an open invoice as its own rules say.
class NotaEntradaTitulosTravadosTest : public NotaEntradaVencimentosTest {
protected:
    void SetUp() override
    {
        // The base registers its recording factory, so the real editor can only be registered
        // after it. The value returned here is therefore the recorder, kept to be put back.
        NotaEntradaVencimentosTest::SetUp();
        gravador_ = payables::RegistraTituloPagarDetalhe([](TF_Titulo_Pagar& lista) -> std::unique_ptr<payables::TituloPagarDetalhe> {
            return std::make_unique<TF_Titulo_Pagar_Detalhe>(lista, &lista);
        });
    }
    void TearDown() override
    {
        // Undone in reverse order: the recorder returns first, then the base restores the factory
        // that was there before both.
        payables::RegistraTituloPagarDetalhe(gravador_);
        NotaEntradaVencimentosTest::TearDown();
    }
    payables::FabricaTituloPagarDetalhe gravador_;
};

// Runs one invoice through seven statuses in the same list window. A and D leave the payable open
// for change; F, FE, C, CA and R must lock it. Each round writes the status, chooses the filter
// that shows the invoice, and opens payable 3101 from it.
TEST_F(NotaEntradaTitulosTravadosTest, SituacaoDaNotaTravaOTitulo)
{
    const struct {
        const char* situacao;
        bool travado;
    } casos[] = {{"A", false}, {"F", true}, {"FE", true}, {"C", true}, {"CA", true}, {"R", true}, {"D", false}};
    for (const auto& c : casos) {
        // Adds the status to every failure message of this round, since all rounds share the same
        // assertions.
        SCOPED_TRACE(c.situacao);
        db().adminExec(std::string("update trelm_mat.nota_entrada set situacao = '") + c.situacao +
                       "' where sequencial_nota_entrada = 601");
        // The list shows cancelled and denied invoices under their own filters.
        (c.situacao == std::string("C") ? lista_->RadioButton3 : c.situacao == std::string("R") ? lista_->RbDenegadas
                                                                                                 : lista_->RadioButton1)
            ->click();
        // The checks live inside the queued dialog script, so an editor that never opened would
        // skip them silently. This flag turns that into a failure.
        bool abriu = false;
        abre("350", [&](TF_NotaEntradaDetalhe& e) {
            ASSERT_TRUE(posiciona(e, 3101));
            d_.modal(
                [&](QDialog& w) {
                    abriu = true;
                    auto& t = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
                    EXPECT_EQ(t.v_nota_entrada_fechado, c.travado);
                    // Looks a control up by its object name in the opened window and reports the
                    // name when it is missing.
                    const auto controle = [&](const char* nome) {
                        QWidget* x = t.findChild<QWidget*>(QString::fromLatin1(nome));
                        EXPECT_NE(x, nullptr) << nome;
                        return x;
                    };
                    const auto* valor = qobject_cast<QLineEdit*>(controle("DBEdit7"));
                    ASSERT_NE(valor, nullptr);
                    // A field counts as locked when it is read-only or disabled, because either
                    // one keeps the user from changing it.
                    EXPECT_EQ(valor->isReadOnly() || !valor->isEnabled(), c.travado) << "value";
                    EXPECT_EQ(!controle("DBDateEdit3")->isEnabled(), c.travado) << "due date";
                    EXPECT_EQ(!controle("b_adiciona")->isEnabled(), c.travado) << "new cost line";
                    // Expected in every round: a locked payable still lets its existing cost lines
                    // be changed, though no new one can be added.
                    EXPECT_TRUE(controle("b_modifica")->isEnabled()) << "cost line change";
                    // The invoice's payable starts no other one: "&Novo" stays in sight, greyed,
                    // its menu item goes; its origin stays.
                    EXPECT_TRUE(t.B_Novo->isVisible());
                    // These button, menu and origin checks do not depend on the status; they hold
                    // for any payable opened from an invoice.
                    EXPECT_FALSE(t.B_Novo->isEnabled());
                    EXPECT_FALSE(t.Novo1->isVisible());
                    EXPECT_FALSE(t.Novo1->isEnabled());
                    EXPECT_FALSE(t.RG_Origem->isEnabled());
                    w.close();
                },
                QStringLiteral("F_Titulo_Pagar_Detalhe"));
            // The button where the invoice editor is open for change; the handler itself where
            // the invoice is closed for editing (cancelled, denied) and the button is off.
            if (e.B_ModificaVencimento->isEnabled())
                e.B_ModificaVencimento->click();
            else
                e.ModificaVencimento();
        });
        EXPECT_TRUE(abriu);
    }
}

} // namespace
} // namespace trelm::test
