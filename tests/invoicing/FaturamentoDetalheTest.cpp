// "Detalhes do Faturamento de Entrada" offscreen over the demo: what it shows when opened from
// the main window, the refusals of the settlement operations, the deletion of a settlement and
// the close check.

#include "framework/login/C_Login.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "invoicing/U_FaturamentoEntradaAtalhos.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <vector>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

using test::DetalheTest;

// Reads the text colour the model gives for the row's first column. If the model gives none, the
// result is an invalid QColor, which equals none of the colours expected here.
QColor corTexto(ui::GridModel& m, int linha)
{
    return m.data(m.index(linha, 0), Qt::ForegroundRole).value<QColor>();
}

// Opens the window as a user does, from the change button of the main window, and checks the list,
// the colours and legends and the buttons from inside the modal handler.
TEST_F(DetalheTest, OpensFromTheMainWindowWithTheSettlementsAndTheirDocuments)
{
    posiciona(1006);
    test::ScriptedDialogs dialogos;
    // Proves that the handler ran; its checks would otherwise be skipped unnoticed if the window
    // did not open.
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& h = dynamic_cast<TF_FaturamentoDetalhe&>(d);
        visto = true;
        EXPECT_EQ(h.windowTitle(), "Detalhes do Faturamento de Entrada");
        EXPECT_EQ(h.Q_Acerto->recordCount(), 2);
        EXPECT_EQ(h.ModeloAcerto->data(h.ModeloAcerto->index(0, 1), Qt::DisplayRole).toString(), "PAULO ROBERTO ALVES");
        // The row colours are compared for a grid without focus, so a highlight of the focused row
        // cannot disturb them.
        h.DBGrid1->view()->clearFocus();
        EXPECT_EQ(corTexto(*h.ModeloAcerto, 0), QColor(Qt::black));
        EXPECT_EQ(corTexto(*h.ModeloAcerto, 1), QColor(0x91, 0x3D, 0x04)); // closed and cancelled
        // The legend has to carry the same colour as the rows it explains.
        EXPECT_EQ(h.L_Cancelados->palette().color(QPalette::WindowText), QColor(0x91, 0x3D, 0x04));
        EXPECT_EQ(h.E_CategoriaEntrada->text(), "1");
        EXPECT_FALSE(h.L_CategoriaEntrada->text().isEmpty());
        // The documents' legend comes from the database.
        EXPECT_EQ(h.L_NaoEmitidas->text(), "* Não Emitidas");
        EXPECT_EQ(h.L_Emitidas->text(), "* Emitidas");
        EXPECT_EQ(h.L_Canceladas->text(), "* Canceladas");
        EXPECT_EQ(h.L_Denegadas->text(), "* Denegadas");
        EXPECT_EQ(h.L_Emitidas->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(h.L_Canceladas->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(h.L_Denegadas->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        EXPECT_GE(h.Q_ExibeNF->recordCount(), 1);
        EXPECT_TRUE(h.B_AlteraAcerto->isEnabled());
        EXPECT_TRUE(h.B_ExcluiAcerto->isEnabled());
        d.reject();
    }, "F_FaturamentoDetalhe");
    principal_->B_Altera->click();
    EXPECT_TRUE(visto);
}

// Shown when no detail window is registered. The refusal cases use it as a marker: an operation
// that ends in this text has passed all the checks before the detail.
const QString kSemDetalhe = QStringLiteral("A janela \"Detalhe do Acerto\" não está registrada.");

// One refusal of the settlement operations: what is set up, the button, and the messages shown
// in order (the last one "Detalhe do Acerto" when the operation went on to the detail).
struct Recusa {
    // Names the case in a failure, since all cases run in one test.
    const char* nome;
    int ordem;
    // Sets the case up after the window is open, so a change it makes in the database reaches the
    // window only where the data is read again.
    std::function<void(test::DetalheTest&, TF_FaturamentoDetalhe&)> prepara;
    TF_FaturamentoDetalhe::Operacao operacao;
    // These are also the answers: the transfer question gets "yes", any other text "ok". Their
    // number must equal the number of texts shown, even where responde gives the answers.
    QStringList mensagens;
    // Replaces the standard answers when a case needs another one, such as "no" to the transfer
    // question. Empty means the standard answers apply.
    std::function<void(TF_FaturamentoDetalhe&, test::ScriptedDialogs&)> responde = {};
};

// The cases receive the fixture as a plain DetalheTest, through which they cannot reach its
// protected db(). They cast it to this class, which the running test derives from, and use the
// public adminExec.
class RecusasTest : public DetalheTest {
public:
    void adminExec(const std::string& sql) { db().adminExec(sql); }
};

// Setting the text from code does not leave the field, so the exit handler is called by hand. That
// handler brings in the category's description and payment code.
void categoria(TF_FaturamentoDetalhe& h, const QString& texto)
{
    h.E_CategoriaEntrada->setText(texto);
    h.E_CategoriaEntradaExit();
}

// The code is looked up in the items' data, not in their visible text. An unknown code gives index
// -1, which leaves the box with nothing selected.
void sefaz(TF_FaturamentoDetalhe& h, const QString& codigo, const QString& descricao)
{
    h.CB_MeioPagamentoSefaz->setCurrentIndex(h.CB_MeioPagamentoSefaz->findData(codigo));
    h.E_DescMeioPagamento->setText(descricao);
}

// The parameters are a result set already read by the open window, so a change in the database is
// seen only after closing and opening it again.
void reabreParametros(TF_FaturamentoDetalhe& h)
{
    h.Q_Parametros->close();
    h.Q_Parametros->open();
}

// Each case opens a fresh window, prepares one obstacle, queues the answers, clicks the
// operation's button and compares what was shown. The database values changed by the cases are
// then put back.
TEST_F(RecusasTest, SettlementOperationsRefuseWithTheirTexts)
{
    // Without the detail window a case that passes every check ends in its "not registered" text.
    Janelas_Acerto().itemFaturamentoDetalhe = nullptr;
    using Op = TF_FaturamentoDetalhe::Operacao;
    const QString transferencia = QStringLiteral("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?");
    // The two values are spliced into the SQL as text, so "null" becomes a real SQL null and "0" a
    // number. The order itself is then marked as a transfer, which is what raises the question.
    auto transfere = [](test::DetalheTest& t, TF_FaturamentoDetalhe& h, const char* especie, const char* empenho) {
        static_cast<RecusasTest&>(t).adminExec(
            std::string("update trelm_pec.parametros set especie_transferencia = ") + especie + ", empenho_transferencia = " + empenho +
            " where codigo_empresa = 1");
        reabreParametros(h);
        h.Principal()->MainTable->edit();
        // The reset at the end of the loop does not clear this mark on the order. The cases that
        // use it stand last in the table, so keep them after the others for order 1006.
        h.Principal()->MainTable->fieldByName("COMPRA_TRANSFERENCIA").setValue(1);
        h.Principal()->MainTable->post();
    };
    // The order of the texts is the order of the checks. An empty description is told twice, a
    // single letter once, and two letters pass. "outras" is refused too, although the message
    // names only "OUTROS". For the CNPJ query 0 lets the operation go on, 1 stops it as inactive
    // and -1 as unanswered, while an unregistered query has a text of its own.
    const std::vector<Recusa> casos = {
        {"categoria 0 sem acerto listado", 1002, [](auto&, auto& h) { categoria(h, "0"); }, Op::Novo,
         {"Atenção! Informe a Categoria de Entrada!"}},
        {"categoria 0", 1006, [](auto&, auto& h) { categoria(h, "0"); }, Op::Altera,
         {"Atenção!\rPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)"}},
        {"categoria desconhecida", 1006, [](auto&, auto& h) { categoria(h, "999"); }, Op::Altera,
         {"Atenção!\rPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)"}},
        {"categoria sem imprime nota", 1006,
         [](auto& t, auto& h) {
             // A null mark has to count as not marked, the same as a zero would.
             static_cast<RecusasTest&>(t).adminExec(
                 "update trelm_mat.categoria_nota_entrada set imprime_nota_devolucao = null where sequencial_categoria_entrada = 3");
             categoria(h, "3");
         },
         Op::Altera, {"A opção Imprime Nota deve estar Marcada. "}},
        {"SEFAZ 99 vazio", 1006, [](auto&, auto& h) { sefaz(h, "99", ""); }, Op::Altera,
         {"é necessário informar a Descrição do Meio de Pagamento na aba NF-e!", "deverá ter no mínimo 2 posições"}},
        {"SEFAZ 99 uma letra", 1006, [](auto&, auto& h) { sefaz(h, "99", "X"); }, Op::Altera, {"deverá ter no mínimo 2 posições"}},
        {"SEFAZ 99 outras", 1006, [](auto&, auto& h) { sefaz(h, "99", "outras"); }, Op::Altera,
         {"A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!"}},
        {"SEFAZ 99 duas letras passa", 1006, [](auto&, auto& h) { sefaz(h, "99", "AB"); }, Op::Altera, {kSemDetalhe}},
        {"ICMS divergente", 1006,
         [](auto& t, auto&) {
             // Adding 1 makes the stored tax differ from what the window works out for the
             // invoice, which is enough to count as a divergence.
             static_cast<RecusasTest&>(t).adminExec(
                 "update trelm_pec.nota_fiscal_produtor set valor_icms = valor_icms + 1 where id_ordem_compra_gado = 1006");
         },
         Op::Altera, {"Essa Ordem de Compra possui Notas do Produtor com divergência de valor na Base e Valor de ICMS!"}},
        {"CNPJ inativo", 1005,
         [](auto&, auto&) { Janelas_Acerto().consultaCNPJ = [](const QString&, const QString&, const QVariant&) { return 1; }; },
         Op::Novo, {"ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente."}},
        {"CNPJ sem resposta", 1005,
         [](auto&, auto&) { Janelas_Acerto().consultaCNPJ = [](const QString&, const QString&, const QVariant&) { return -1; }; },
         Op::Novo, {"ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu."}},
        {"sem gerenciador de documentos", 1005, [](auto&, auto&) { Janelas_Acerto().consultaCNPJ = nullptr; }, Op::Novo,
         {"Não foi possível verificar o status do CNPJ."}},
        {"CNPJ ativo", 1005,
         [](auto&, auto&) { Janelas_Acerto().consultaCNPJ = [](const QString&, const QString&, const QVariant&) { return 0; }; },
         Op::Novo, {kSemDetalhe}},
        {"pecuarista sem fornecedor", 1006, [](auto&, auto&) {}, Op::Novo, {"É necessário cadastrar o Pecuarista como Fornecedor! "}},
        {"transferência: Não", 1006, [&](auto& t, auto& h) { transfere(t, h, "2", "41020006"); }, Op::Altera, {transferencia},
         [](auto&, test::ScriptedDialogs& d) { d.no(); }},
        {"transferência sem espécie", 1006, [&](auto& t, auto& h) { transfere(t, h, "null", "41020006"); }, Op::Altera,
         {transferencia, "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "}},
        {"transferência sem empenho", 1006, [&](auto& t, auto& h) { transfere(t, h, "2", "0"); }, Op::Altera,
         {transferencia, "ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "}},
        {"transferência empenho desconhecido", 1006, [&](auto& t, auto& h) { transfere(t, h, "2", "999"); }, Op::Altera,
         {transferencia, "ATENÇÃO: O Empenho Transferência não Configurado.\rVerique o cadastro de Parâmetro Compra de Gado"}},
        {"transferência empenho de receita", 1006, [&](auto& t, auto& h) { transfere(t, h, "2", "42010001"); }, Op::Altera,
         {transferencia, "não pertence a um Grupo do Tipo 'D'espesa."}},
        {"transferência confirmada", 1006, [&](auto& t, auto& h) { transfere(t, h, "2", "41020006"); }, Op::Altera,
         {transferencia, kSemDetalhe}},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_FaturamentoDetalhe& h = abre(c.ordem);
        c.prepara(*this, h);
        test::ScriptedDialogs dialogos;
        // The answers are queued before the click because the messages appear while it is still
        // running.
        if (c.responde)
            c.responde(h, dialogos);
        else
            for (const QString& m : c.mensagens)
                dialogos.answer(m == transferencia ? ui::mrYes : ui::mrOk, m);
        if (c.operacao == Op::Novo)
            h.B_NovoAcerto->click();
        else if (c.operacao == Op::Altera)
            h.B_AlteraAcerto->click();
        else
            h.B_ExcluiAcerto->click();
        // The two checks complete each other: this one fails if an expected message did not come,
        // the next if the number of texts shown is not the one listed.
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(dialogos.texts().size(), c.mensagens.size()) << dialogos.texts().join(" | ").toStdString();
        // Back to the demo's state for the next case.
        db().adminExec("update trelm_pec.nota_fiscal_produtor set valor_icms = 10870.80 where id_ordem_compra_gado = 1006");
        db().adminExec("update trelm_pec.parametros set especie_transferencia = 2, empenho_transferencia = 41020006");
        // The window goes before the next case, so that nothing read or typed in it is carried
        // over.
        detalhe_.reset();
    }
}

} // namespace

namespace {

using test::DetalheTest;

using test::CapturaErro;

// Looks at a closed settlement in two ways: already closed when the list is read, and closed by
// someone else after it was read.
TEST_F(DetalheTest, ClosedSettlementIsGreenAndASettlementClosedMeanwhileIsReadAgain)
{
    TF_FaturamentoDetalhe& h = abre(1004);
    h.DBGrid1->view()->clearFocus();
    ASSERT_EQ(h.Q_Acerto->recordCount(), 1);
    EXPECT_EQ(corTexto(*h.ModeloAcerto, 0), QColor(0, 128, 0));
    // The same button closes an open settlement and releases a closed one, so its caption follows
    // the current row.
    EXPECT_EQ(h.B_Encerrar->text(), "&Liberar");
    detalhe_.reset();

    // Listed as open; closed in the database (and its batch removed) before the delete.
    TF_FaturamentoDetalhe& d = abre(1006);
    ASSERT_TRUE(posicionaAcerto(6));
    // The window's copy says open, which is what makes the change below go unnoticed until the
    // delete looks again.
    EXPECT_EQ(d.Q_Acerto->fieldByName("ENCERRADO").asInteger(), 0);
    db().adminExec("update trelm_pec.acerto set encerrado = 1 where id_acerto = 6");
    // With batches left, the delete would first ask for them to be removed. Without them it goes
    // straight to the check of the closed state.
    db().adminExec("delete from trelm_pec.acerto_lote where id_acerto = 6");
    test::ScriptedDialogs dialogos;
    dialogos.ok("Exclusão não permitida! Nota já impressa!");
    d.B_ExcluiAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    // After the refusal the window stands on the same settlement, now with its new state, and the
    // settlement is still stored.
    EXPECT_EQ(d.Q_Acerto->fieldByName("ID_ACERTO").asInteger(), 6);
    EXPECT_EQ(d.Q_Acerto->fieldByName("ENCERRADO").asInteger(), 1);
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 6"), 1);
}

// The document model has two sources. The electronic document's own model wins, and the category's
// is used only when the document has none.
TEST_F(DetalheTest, TheDocumentsModelIsTheElectronicDocumentsElseTheCategorys)
{
    // Settlement 6's incoming invoice 5006 (category 1) and its electronic document 1005, without a model.
    db().adminExec("update trelm_mat.categoria_nota_entrada set id_modelo_documento_efd = 6 where sequencial_categoria_entrada = 1;"
                   "update trelm_nfe.nota_fiscal set id_modelo_documento_efd = null where id_nota_fiscal = 1005");
    TF_FaturamentoDetalhe& h = abre(1006);
    // Finds the incoming invoice among the listed documents and returns its model as displayed.
    // The fixed text for no match makes a failure readable and keeps it apart from an empty model.
    const auto modelo = [&h]() -> std::string {
        ui::GridModel& m = *h.ModeloNF;
        const int coluna = m.columnOf("MODELO_DOCUMENTO");
        for (int i = 0; i < h.Q_ExibeNF->recordCount(); ++i)
            if (h.Q_ExibeNF->valueAt(i, "TIPO_NOTA").toString() == "F" && h.Q_ExibeNF->valueAt(i, "ENTRADASAIDA").toString() == "E")
                return m.data(m.index(i, coluna), Qt::DisplayRole).toString().toStdString();
        return "no invoice row";
    };
    ASSERT_TRUE(posicionaAcerto(6));
    // The documents are read again after each change, since the list does not follow the database
    // by itself.
    h.AbreNotasFiscais();
    // The tables hold model ids, not the codes shown: id 6 appears as "01" and id 5, set below, as
    // "55".
    EXPECT_EQ(modelo(), "01") << "the category's";
    db().adminExec("update trelm_nfe.nota_fiscal set id_modelo_documento_efd = 5 where id_nota_fiscal = 1005");
    h.AbreNotasFiscais();
    EXPECT_EQ(modelo(), "55") << "the electronic document's";
}

// A stand-in of the settlement detail: a bare record editor that the tests drive.
void registraDetalheFalso()
{
    Janelas_Acerto().itemFaturamentoDetalhe = [](QWidget* dono) -> TF_DetailGrid5* {
        auto* d = new TF_DetailGrid5(dono);
        // The dialog scripts recognise the window by this object name, so it has to match the one
        // they wait for.
        d->setObjectName("F_ItemFaturamentoDetalhe");
        return d;
    };
}

// Deletes settlement 6 twice: first with an error forced in the middle, to see that nothing is
// lost, then for real, to see that nothing of it is left.
TEST_F(DetalheTest, DeletingAnOpenSettlementTakesItsInvoiceAndDependants)
{
    int aberturas = 0;
    registraDetalheFalso();
    // What hangs on the settlement and its invoice.
    db().adminExec("insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor) values (9901, 6, 1, 10)");
    db().adminExec("insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada) values (9901, 5006)");
    db().adminExec("insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada) values (9901, 5006)");
    db().adminExec("insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
                   " values (9901, 5006, 10)");
    // A payable of the invoice that belongs to none of the payment lines. It is there to show that
    // such a payable is kept and only loses its link.
    db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, valor)"
                   " values (9901, 1, 5006, 10)");
    TF_FaturamentoDetalhe& h = abre(1006);
    ASSERT_TRUE(posicionaAcerto(6));

    // A failing statement leaves everything.
    db().adminExec("create function pg_temp_falha() returns trigger language plpgsql as $$ begin raise exception 'falha simulada'; end $$");
    // Makes the deletion of the invoice fail for any row, so the operation breaks off with part of
    // its work still to be undone.
    db().adminExec("create trigger falha before delete on trelm_mat.nota_entrada for each row execute function pg_temp_falha()");
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Antes de Excluir este Acerto é necessário excluir os Lotes Abatidos");
        dialogos.modal([&](QDialog& d) {
            ++aberturas;
            // Does what the user would do in the detail window. With the batches gone, the delete
            // goes on after the window closes, even though it closes with a reject.
            db().adminExec("delete from trelm_pec.acerto_lote where id_acerto = 6");
            d.reject();
        }, "F_ItemFaturamentoDetalhe");
        // Collects the error text shown for the failure, so it can be compared after the click.
        CapturaErro erro;
        h.B_ExcluiAcerto->click();
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_TRUE(CapturaErro::texto.startsWith("Erro ao excluir o acerto \r")) << CapturaErro::texto.toStdString();
        EXPECT_TRUE(CapturaErro::texto.contains("falha simulada"));
    }
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 6"), 1);
    // The payment lines and payables are back because the failed deletion is undone as a whole.
    // The three payables are the two of the payment lines and the added 9901.
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = 6"), 2);
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_nota_entrada = 5006"), 3);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 5006"), 1);

    db().adminExec("drop trigger falha on trelm_mat.nota_entrada");
    {
        // No answers are queued this time. The batches were removed by a separate statement that
        // the undone deletion did not touch, so neither the message nor the detail window comes
        // again.
        test::ScriptedDialogs dialogos;
        h.B_ExcluiAcerto->click();
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 6"), 0);
    EXPECT_EQ(conta("trelm_pec.acerto_forma_pagamento where id_acerto = 6"), 0);
    EXPECT_EQ(conta("trelm_pec.ocorrencia_acerto where id_acerto = 6"), 0);
    EXPECT_EQ(conta("trelm_mat.nota_entrada where sequencial_nota_entrada = 5006"), 0);
    EXPECT_EQ(conta("trelm_mat.vencimentos_nota where sequencial_nota_entrada = 5006"), 0);
    EXPECT_EQ(conta("trelm_pec.item_especie_nota where sequencial_nota_entrada = 5006"), 0);
    EXPECT_EQ(conta("trelm_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 5006"), 0);
    // The payables of its payment lines are gone; any other payable only lost the invoice.
    EXPECT_EQ(conta("trelm_fin.titulo_pagar where sequencial_titulo_pagar in (7, 8)"), 0);
    // A plain null could not be told from a missing row in text form, so it is turned into a word.
    // The row must exist and have no invoice.
    EXPECT_EQ(valor("select coalesce(sequencial_nota_entrada::text, 'null') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 9901"),
              "null");
    // The list follows: settlement 7 is left.
    ASSERT_EQ(h.Q_Acerto->recordCount(), 1);
    EXPECT_EQ(h.Q_Acerto->fieldByName("ID_ACERTO").asInteger(), 7);
}

// The counterpart of the deletion above: the detail window is closed without removing the batches,
// so the delete has to stop.
TEST_F(DetalheTest, SettlementWithBatchesLeftIsNotDeleted)
{
    registraDetalheFalso();
    TF_FaturamentoDetalhe& h = abre(1006);
    ASSERT_TRUE(posicionaAcerto(6));
    test::ScriptedDialogs dialogos;
    dialogos.ok("Antes de Excluir este Acerto é necessário excluir os Lotes Abatidos");
    // Closes the detail with result 0 and leaves the batches as they are.
    dialogos.modalResult(0, "F_ItemFaturamentoDetalhe");
    h.B_ExcluiAcerto->click();
    EXPECT_EQ(dialogos.remaining(), 0);
    // The window is back in the state it has between operations, so the abandoned delete does not
    // block the next one.
    EXPECT_EQ(h.situacao_acerto, "A");
    EXPECT_EQ(conta("trelm_pec.acerto where id_acerto = 6"), 1);
}

} // namespace

namespace {

using test::DetalheTest;

// With no settlement in the list, only the operations that need none stay enabled. The payment
// code can still be changed, and it follows the category.
TEST_F(DetalheTest, OrderWithoutSettlementsOnlyCreatesAndItsSefazFollowsTheCategory)
{
    TF_FaturamentoDetalhe& h = abre(1002);
    EXPECT_TRUE(h.Q_Acerto->isEmpty());
    EXPECT_TRUE(h.B_NovoAcerto->isEnabled());
    for (QToolButton* b : {h.B_AlteraAcerto, h.B_ExcluiAcerto, h.B_DocumentosFinanceiros})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(h.B_Bonus->isEnabled());
    EXPECT_TRUE(h.CB_MeioPagamentoSefaz->isEnabled());
    // The code at opening, before the category is changed. Category 3 then turns it into 99 with
    // the description "OUTROS", and the description becomes editable only with that change.
    EXPECT_EQ(h.CodigoSefaz(), "15");
    EXPECT_TRUE(h.E_DescMeioPagamento->isReadOnly());
    h.E_CategoriaEntrada->setText("3");
    h.E_CategoriaEntradaExit();
    EXPECT_EQ(h.L_CategoriaEntrada->text(), "COMPLEMENTO DE PRECO DE GADO");
    EXPECT_EQ(h.CodigoSefaz(), "99");
    EXPECT_EQ(h.DescricaoSefaz(), "OUTROS");
    EXPECT_FALSE(h.E_DescMeioPagamento->isReadOnly());
    EXPECT_EQ(h.Q_CodSEFAZ->fieldByName("COD_SEFAZ").asString(), "99");
}

TEST_F(DetalheTest, EntryDateFollowsTheIssueDateOneDayEarlierWhenConfigured)
{
    // Set before the window is opened, because the window works out the entry date while opening.
    db().adminExec("update trelm_pec.parametros set data_entrada_inferior_saida = 1 where codigo_empresa = 1");
    TF_FaturamentoDetalhe& h = abre(1006);
    EXPECT_EQ(h.E_DataEntrada->date(), h.E_DataEmissao->date().addDays(-1));
    // Setting the date does not leave the field, so the exit handler is called to carry it over.
    // The first of December is chosen so that the day before lies in another month: 30 November.
    h.E_DataEmissao->setDate(QDate(2026, 12, 1));
    h.E_DataEmissaoExit();
    EXPECT_EQ(h.E_DataEntrada->date(), QDate(2026, 11, 30));
}

// Each window that is not registered must answer with its own text and do nothing else. The
// answers are queued in the order of the three clicks.
TEST_F(DetalheTest, WindowsOfLaterWorkSayTheyAreNotAvailableYet)
{
    Janelas_Acerto().abreOrdemCompra = nullptr;
    Janelas_Acerto().rFaturamentoEntrada = nullptr;
    Janelas_Acerto().relatorioAcertoEmail = nullptr;
    TF_FaturamentoDetalhe& h = abre(1006);
    test::ScriptedDialogs dialogos;
    dialogos.ok("\"Detalhe das Ordens de Compra de Matéria Prima\" não está registrada.");
    dialogos.ok("\"Imprime Documentos Financeiros\" não está registrada.");
    dialogos.ok("\"Relatório de Acerto\" não está registrada.");
    h.B_Detalhes->click();
    h.B_DocumentosFinanceiros->click();
    h.B_Email->click();
    EXPECT_EQ(dialogos.remaining(), 0);

    // The order editor receives the order it is asked for.
    QVariantList pedido;
    // Registered while the window is already open, which works because the window looks the entry
    // up at the click. The click that only gave a message before now reaches it.
    Janelas_Acerto().abreOrdemCompra = [&](QWidget*, const QVariant& empresa, const QVariant& linha, const QVariant& ordem) {
        pedido = {empresa, linha, ordem};
    };
    h.B_Detalhes->click();
    // Checked before the values are read by index: the list stays empty if the entry was not
    // called.
    ASSERT_EQ(pedido.size(), 3);
    EXPECT_EQ(pedido[0].toInt(), 1);
    EXPECT_EQ(pedido[2].toInt(), 1006);
}

// The user of the tests does not have the right, so the click must end in the refusal. The button
// itself is enabled; the right is checked only when it is used.
TEST_F(DetalheTest, BonusNeedsTheUsersRight)
{
    TF_FaturamentoDetalhe& h = abre(1002);
    test::ScriptedDialogs dialogos;
    dialogos.ok("Funcionário sem permissão para esta Operação!");
    h.B_Bonus->click();
    EXPECT_EQ(dialogos.remaining(), 0);
}

// The menu entry asks for a login first and then shows the shortcuts window, in which the four
// buttons checked here are disabled.
TEST_F(DetalheTest, HiddenShortcutsEntryOpensTheShortcutsWithNoButton)
{
    TF_FaturamentoDetalhe& h = abre(1006);
    EXPECT_EQ(h.Atalhos1->shortcut(), QKeySequence("Ctrl+F12"));
    test::ScriptedDialogs dialogos;
    dialogos.modal([](QDialog& d) {
        auto& login = dynamic_cast<TCF_Login&>(d);
        login.Edit2->setText(QString::fromStdString(test::setting("TRELM_TEST_PASSWORD")));
        login.B_Ok->click();
        // A refused password leaves the login open. It is closed here so that the trigger returns
        // and the test fails on its checks, not by hanging.
        if (login.isVisible())
            login.reject();
    });
    h.Atalhos1->trigger();
    TF_FaturamentoEntradaAtalhos& atalhos = *principal_->F_FaturamentoEntradaAtalhos;
    EXPECT_TRUE(atalhos.isVisible());
    for (QPushButton* b : {atalhos.B_VisualizaTodos, atalhos.B_AcertoReal, atalhos.B_RecalculaPauta, atalhos.B_AliquotaDesconto})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

} // namespace

namespace {

using test::DetalheTest;

// Covers the pick list of categories: which ones it offers, and that a picked category has the
// same effects as a typed one.
TEST_F(DetalheTest, CategoryPickListOffersOnlyPrintingCategories)
{
    // Category 2 loses its print mark before the list is read, so only 1 and 3 may be offered.
    db().adminExec("update trelm_mat.categoria_nota_entrada set imprime_nota_devolucao = 0 where sequencial_categoria_entrada = 2");
    TF_FaturamentoDetalhe& h = abre(1002);
    test::ScriptedDialogs dialogos;
    dialogos.modal([](QDialog&) {
        dataset::Query& q = F_PesquisaGlobal5().Query;
        QStringList codigos;
        for (int i = 0; i < q.recordCount(); ++i)
            codigos << q.valueAt(i, "Código").toString();
        EXPECT_EQ(codigos, (QStringList{"1", "3"}));
        // The row found becomes the current one, and that is the one the OK button takes over.
        ASSERT_TRUE(q.locate("Código", 3));
        F_PesquisaGlobal5().B_Ok->click();
    }, "F_PesquisaGlobal5");
    h.B_CategoriaEntrada->click();
    // Picking fills in the code, the description and the payment code 99, with no separate call of
    // the field's exit handler by the test.
    EXPECT_EQ(h.E_CategoriaEntrada->text(), "3");
    EXPECT_EQ(h.L_CategoriaEntrada->text(), "COMPLEMENTO DE PRECO DE GADO");
    EXPECT_EQ(h.CodigoSefaz(), "99");
}

} // namespace
