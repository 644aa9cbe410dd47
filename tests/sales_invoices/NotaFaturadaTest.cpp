// The invoiced notes of a loading: the commands a note allows as a table, and the window driven
// offscreen over a loading of the slaughterhouse company (1, "FRIG") and one of company 2
// ("OUTR"): the employee row, release, undo, the deletion in one transaction, a note added by hand,
// the save refusals, the cancellation paths, the remark dialog and the duplicate printout.
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include "framework/trelm/Faturamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasNotaFaturada.h"
#include "sales_invoices/RegrasNotaFaturada.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/U_AtualizaObservacaoNota.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "sales_invoices/U_Nota_Faturada_Volumes.h"
#include "sales_invoices/U_Nota_Fiscal_Cancela.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using sales_invoices::BotoesNotaFaturada;
using sales_invoices::NotaFaturadaAtual;

// ---- The commands after a move ----

TEST(BotoesNotaFaturadaTest, SeguemSituacaoRamoDireitosEFormulario)
{
    // Each row pairs one note state with the eleven flags expected after moving onto it. The whole
    // set is compared, so a rule that switches an unrelated command by accident fails the row too.
    struct Caso {
        const char* nome;
        NotaFaturadaAtual nota;
        // obs, desfazer, adiciona, liberar, cancela, modifica, exclui, notaFiscal, notaFiscalMenu, duplicata, receituario
        std::array<bool, 11> esperado;
    };
    // The baseline is a note the user may change and cancel, in a list of three rows, with a
    // duplicate to print. A row of the table then alters just the condition it is about, so a
    // differing flag can be traced to that condition.
    auto nota = [](const char* situacao, const char* ramo) {
        NotaFaturadaAtual n;
        n.situacao = QString::fromLatin1(situacao);
        n.ramo = QString::fromLatin1(ramo);
        n.alterarNotaSaida = 1;
        n.permiteCancelar = true;
        n.linhas = 3;
        n.duplicata = QStringLiteral("Sim");
        return n;
    };
    // Takes the note by value and returns the altered copy, which lets a table row change the
    // baseline inside an initializer without affecting the other rows.
    auto com = [](NotaFaturadaAtual n, auto muda) { muda(n); return n; };
    const Caso casos[] = {
        {"G FRIG highest", com(nota("G", "FRIG"), [](auto& n) { n.maiorNota = true; }),
         {true, true, true, false, false, true, true, true, true, true, false}},
        {"G order with a cancelled note", com(nota("G", "FRIG"), [](auto& n) { n.pedidoComCancelada = true; }),
         {true, false, true, false, false, true, false, true, true, true, false}},
        {"G without the right to change", com(nota("G", "FRIG"), [](auto& n) { n.alterarNotaSaida = 0; }),
         {true, false, false, false, false, false, false, true, true, true, false}},
        {"G invoicing window forbids adding", com(nota("G", "FRIG"), [](auto& n) { n.bloqueiaInclusao = true; }),
         {true, false, false, false, false, true, true, true, true, true, false}},
        {"G distributed loading without lots", com(nota("G", "FRIG"), [](auto& n) { n.bloqueiaInclusao = true; n.revendaOuDistribuida = true; n.loteDistribuidoAberto = true; }),
         {true, false, true, false, false, true, true, true, true, true, false}},
        {"I printed, forms not controlled", com(nota("I", "FRIG"), [](auto& n) { n.maiorNota = true; }),
         {false, false, true, true, true, false, false, true, true, true, false}},
        {"I printed, controlled forms", com(nota("I", "FRIG"), [](auto& n) { n.controlaFormulario = 1; }),
         {false, false, true, true, true, false, false, false, true, true, false}},
        {"I without the right to cancel", com(nota("I", "FRIG"), [](auto& n) { n.permiteCancelar = false; }),
         {false, false, true, true, false, false, false, true, true, true, false}},
        {"C", nota("C", "FRIG"), {false, false, true, false, false, false, false, false, false, true, false}},
        {"R", nota("R", "OUTR"), {false, false, true, false, false, false, false, false, false, true, false}},
        {"G OUTR without duplicate", com(nota("G", "OUTR"), [](auto& n) { n.duplicata = QString::fromUtf8("Não"); }),
         {true, false, true, false, false, true, true, true, true, false, false}},
        {"I AGRI sale", nota("I", "AGRI"), {false, false, true, false, true, false, false, true, true, true, true}},
        {"I AGRI shipment", com(nota("I", "AGRI"), [](auto& n) { n.operacaoPedido = QStringLiteral("R"); }),
         {false, false, true, false, true, false, false, true, true, true, false}},
        {"empty situation AGRI", nota("", "AGRI"), {false, false, true, false, false, false, false, false, false, true, true}},
        {"no notes", com(nota("G", "FRIG"), [](auto& n) { n.linhas = 0; }),
         {true, false, true, false, false, true, true, false, true, true, false}},
    };
    for (const Caso& c : casos) {
        // The second argument is the button state before the move. Starting from a default one
        // keeps the rows independent of each other.
        const BotoesNotaFaturada b = sales_invoices::BotoesAposMover(c.nota, BotoesNotaFaturada{});
        // The order must match the list above esperado, since the arrays are compared position by
        // position. A new command has to be added at the same place here, in that list and in each
        // row.
        const std::array<bool, 11> obtido{b.alterarObs, b.desfazer, b.adiciona, b.liberar, b.cancela, b.modifica,
                                          b.exclui, b.notaFiscal, b.notaFiscalMenu, b.duplicata, b.receituario};
        EXPECT_EQ(obtido, c.esperado) << c.nome;
    }
    // The freight button follows the situation only while it is shown; the seal is typed on notes
    // not printed.
    NotaFaturadaAtual n = nota("C", "FRIG");
    n.freteVisivel = true;
    n.utilizaSelo = true;
    BotoesNotaFaturada b = sales_invoices::BotoesAposMover(n, BotoesNotaFaturada{.frete = true});
    EXPECT_FALSE(b.frete);
    EXPECT_FALSE(b.gradeSomenteLeitura);
    n.situacao = QStringLiteral("I");
    EXPECT_TRUE(sales_invoices::BotoesAposMover(n, {}).gradeSomenteLeitura);
    // With the freight button hidden, the frete value passed in comes back unchanged: true goes in
    // and true comes out, although the note is an I.
    n.freteVisivel = false;
    EXPECT_TRUE(sales_invoices::BotoesAposMover(n, BotoesNotaFaturada{.frete = true}).frete);
}

// ---- The window ----

TEST_F(NotaFaturadaTest, ListaNotasDoRomaneioComTotaisELegenda)
{
    // The expected values come from the fixture's loading 77. Label3 counts all four listed notes,
    // while the amount in Label4 skips the cancelled ones, so the two labels do not cover the same
    // set.
    TF_Nota_Faturada& j = abre();
    EXPECT_EQ(numeros(), (QList<int>{14, 15, 16, 17}));
    EXPECT_EQ(notas().fieldByName("MAIOR_NOTA").asInteger(), 17);
    EXPECT_EQ(j.Label3->text(), "4");
    EXPECT_EQ(j.Label4->text(), "1.100,00"); // cancelled notes left out
    EXPECT_EQ(j.DBText1->text(), "100,500");
    EXPECT_EQ(j.windowTitle(), "Notas Faturadas  -  Romaneio: 77");
    EXPECT_TRUE(j.B_Desfazer->isVisible());
    EXPECT_TRUE(j.SpeedButton1->isVisible()); // FRIG with controlled forms and no NF-e
    EXPECT_EQ(j.CorSituacao("R"), QColor(29, 158, 165));
    EXPECT_TRUE(j.Legenda->text().startsWith("  Legenda:"));
    // "&Desfazer" only on the highest note, never on a printed one.
    vaiPara(17);
    EXPECT_TRUE(j.B_Desfazer->isEnabled());
    vaiPara(16);
    EXPECT_FALSE(j.B_Desfazer->isEnabled());
    EXPECT_FALSE(j.b_imprime_nota->isEnabled()); // printed under controlled forms
    // A user without an employee row sees nothing and cannot print.
    db().adminExec("delete from trelm_rh.funcionario");
    abre();
    EXPECT_TRUE(numeros().isEmpty());
    EXPECT_FALSE(janela_->b_imprime_nota->isEnabled());
}

// On show the window's own steps have the last word over the first note's pass: an "AGRI" note
// still being generated shows no prescriptions until the user moves, and a dealer's loading whose
// lots are distributed keeps "&Exclui" when the invoicing module allows it.
TEST_F(NotaFaturadaTest, AoMostrarOsPassosDaJanelaValemSobreOPrimeiroMovimento)
{
    // The line of business is changed before abre(), so that the window opens with it. Company 2
    // is used because loading 90 belongs to it.
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 2");
    faturamento_.atual = {.SEQUENCIAL_ROMANEIO = 90, .CODIGO_EMPRESA = 2, .MARCHANT = 0, .DISTRIBUIR = QVariant(), .FRETE = 0};
    TF_Nota_Faturada& j = abre();
    ASSERT_EQ(numeros(), (QList<int>{5, 6}));
    EXPECT_FALSE(j.b_receituario->isVisible()) << "a generated note on show";
    // Note 5 is seen twice: as the row the window opens on, where the button is hidden, and after
    // going to 6 and back, where the ordinary move rule applies and shows it.
    vaiPara(6);
    EXPECT_TRUE(j.b_receituario->isVisible());
    vaiPara(5);
    EXPECT_TRUE(j.b_receituario->isVisible()) << "moving shows it for any note not cancelled";

    // Second scenario: loading 77 of company 1 opened with MARCHANT 2, with the invoicing module's
    // permission switched on before the window is shown, because the buttons are settled during
    // opening.
    faturamento_.atual = {.SEQUENCIAL_ROMANEIO = 77, .CODIGO_EMPRESA = 1, .MARCHANT = 2, .DISTRIBUIR = QVariant(), .FRETE = 0};
    FaturamentoPermiteExcluirDistribuido() = 1;
    abre();
    EXPECT_TRUE(janela_->b_excluir->isEnabled());
    // The permission is held outside the window and the fixture object, so it is put back by hand
    // for the tests that follow. The check before it is an EXPECT, which continues after a
    // failure, so a wrong button does not skip this reset.
    FaturamentoPermiteExcluirDistribuido() = 0;
}

// Without manual invoicing, add, change and delete leave the pop-up menu with their buttons.
TEST_F(NotaFaturadaTest, SemFaturamentoManualSemIncluirAlterarExcluir)
{
    // The pass with 1 proves that the buttons and menu entries do appear under this setup, so
    // their absence in the pass with 0 can be put down to the setting. The window is reopened in
    // each pass to take up the new value.
    for (const int manual : {1, 0}) {
        db().adminExec("update trelm.config_trelm set faturamento_manual = " + std::to_string(manual));
        TF_Nota_Faturada& j = abre();
        for (QToolButton* b : {j.b_Adiciona, j.b_modifica, j.b_excluir})
            EXPECT_EQ(b->isVisible(), manual == 1) << b->objectName().toStdString();
        for (QAction* a : {j.Adiciona1, j.Modifica1, j.Exclui2})
            EXPECT_EQ(a->isVisible(), manual == 1) << a->objectName().toStdString();
    }
}

// "Selecionar Todos" from the last row keeps every note selected and returns to the first.
TEST_F(NotaFaturadaTest, SelecionarTodosDeQualquerLinha)
{
    TF_Nota_Faturada& j = abre();
    // Starts once from the last row and once from the first. Returning to the first row must not
    // collapse the selection, which is why the four selected rows are counted after the click as
    // well as the position being checked.
    for (int numero : {17, 14}) {
        vaiPara(numero);
        j.b_Selecionar->click();
        EXPECT_EQ(j.DBGrid1->view()->selectionModel()->selectedRows().size(), 4) << numero;
        EXPECT_EQ(notas().fieldByName("NOTA_SAIDA").asInteger(), 14) << numero;
        // The dataset's current record and the view's current index are checked separately,
        // because a cursor moved on one side could leave the other behind.
        EXPECT_EQ(j.DBGrid1->view()->currentIndex().row(), 0) << numero;
    }
}

// Undo removes a generated note for good, while release keeps printed notes and makes them
// printable again. Undo runs first, on note 17 (key 203, order 501), and release then works on
// notes 15 and 16 (keys 201 and 202) of the shortened list.
TEST_F(NotaFaturadaTest, DesfazerELiberarNotas)
{
    TF_Nota_Faturada& j = abre();
    ScriptedDialogs d;
    // The same question is answered no and then yes, so the two clicks below cover both branches:
    // after the first the note must still exist, and only the second ends with the completion
    // message.
    d.no(QStringLiteral("Deseja desfazer faturamento?"))
        .yes(QStringLiteral("Deseja desfazer faturamento?"))
        .ok(QString::fromUtf8("Processamento Concluído!"));
    vaiPara(17);
    j.B_Desfazer->click();
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_saida where sequencial_nota_saida = 203"), "1");
    j.B_Desfazer->click();
    // The order's generated note goes with its receivable, and the order is approved again.
    EXPECT_EQ(valor("select count(*) from trelm_mat.nota_saida where sequencial_nota_saida = 203"), "0");
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 900"), "0");
    EXPECT_EQ(valor("select situacao from trelm_ven.pedido where sequencial_pedido = 501"), "A");
    EXPECT_EQ(j.Label3->text(), "3");
    EXPECT_EQ(notas().fieldByName("NOTA_SAIDA").asInteger(), 16); // on the last note

    d.ok(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"))
        .yes(QString::fromUtf8("Deseja liberar as Notas Selecionadas para uma nova impressão? "))
        .ok(QString::fromUtf8("Processo concluído com sucesso!"));
    vaiPara(15);
    // With no selection the current row is not taken as a substitute: the click gives the message
    // asking for a selection and releases nothing.
    j.SpeedButton1->click(); // nothing selected
    vaiPara(15);
    seleciona({15, 16});
    j.SpeedButton1->click();
    // Number and situation are joined, so 1015G means number 1015 with situation G. Release
    // therefore does two things to the printed notes: 15 and 16 receive new numbers, and their
    // situation returns to G.
    EXPECT_EQ(valor("select string_agg(nota_saida || situacao, ',' order by nota_saida) from trelm_mat.nota_saida"
                    " where sequencial_nota_saida in (201, 202)"),
              "1015G,1016G");
    EXPECT_EQ(d.remaining(), 0);
}

// Deletes the same note twice, first with a database trigger that breaks a late step and then
// without it. The first run must change nothing and the second must clear the note, its
// receivable, its loading items and its lot link.
TEST_F(NotaFaturadaTest, ExclusaoEmUmaTransacao)
{
    // Marks the loading as distributed, the setup in which deleting the note also releases its
    // lots. That update is the step the trigger makes fail.
    faturamento_.atual.DISTRIBUIR = QStringLiteral("C");
    // A failure after the note is gone (releasing its lots) leaves everything as it was.
    db().adminExec("create function trelm_ven.falha_lote() returns trigger language plpgsql as $$ begin raise exception 'lote travado'; end $$;"
                   "create trigger falha before update on trelm_ven.item_pedido_lote for each row execute function trelm_ven.falha_lote();");
    TF_Nota_Faturada& j = abre();
    ScriptedDialogs d;
    d.yes(QStringLiteral("Deseja excluir registro?")).ok(QStringLiteral("lote travado"));
    vaiPara(17);
    // An ASSERT, because a click on a disabled button does nothing, and the unchanged tables would
    // then look like a successful rollback.
    ASSERT_TRUE(j.b_excluir->isEnabled());
    j.b_excluir->click();
    // Packs the four affected places into one string: note count, receivable count, loading item
    // count, then the lot as distribuido:id. Before deletion it reads 1|1|1|1:1. The coalesce
    // keeps a null id from turning the whole string null. The last subquery works only while the
    // lot table holds a single row.
    const char* estado = "select (select count(*) from trelm_mat.nota_saida where sequencial_nota_saida = 203) || '|' ||"
                         " (select count(*) from trelm_fin.titulo_receber where sequencial_titulo_receber = 900) || '|' ||"
                         " (select count(*) from trelm_ven.item_romaneio where sequencial_nota_saida = 203) || '|' ||"
                         " (select distribuido || ':' || coalesce(id_item_saida_produto, 0) from trelm_ven.item_pedido_lote)";
    EXPECT_EQ(valor(estado), "1|1|1|1:1");
    // The window must agree with the database after the failure: note 17 is still listed.
    EXPECT_EQ(numeros(), (QList<int>{14, 15, 16, 17}));
    // Removing the trigger is the only change before the retry, so the second result shows that
    // the failed attempt left the session able to delete. Success shows no message, hence the
    // single scripted answer.
    db().adminExec("drop trigger falha on trelm_ven.item_pedido_lote");
    d.yes(QStringLiteral("Deseja excluir registro?"));
    vaiPara(17);
    j.b_excluir->click();
    EXPECT_EQ(valor(estado), "0|0|0|0:0");
    EXPECT_EQ(d.remaining(), 0);
}

// Covers what a new note is filled with and two refusals when an existing one is saved. The
// dataset is driven directly, so these rules are exercised at append() and post() rather than
// through the buttons.
TEST_F(NotaFaturadaTest, NotaAdicionadaERecusasAoGravar)
{
    // Prepares both halves of the test: series 44 and carrier 1 are the defaults the new note
    // should pick up, and seal 123 is placed on note 15 so that giving it to note 17 later is a
    // duplicate.
    db().adminExec("update trelm_ven.parametros set serie = '44', sequencial_transportadora = 1, utiliza_selo_fiscal = 1 where codigo_empresa = 1;"
                   "update trelm_mat.nota_saida set selo_fiscal = '123' where sequencial_nota_saida = 201");
    TF_Nota_Faturada& j = abre();
    dataset::Query& q = notas();
    // Without "&Adiciona" the insert is refused silently.
    EXPECT_ANY_THROW(q.append());
    // Leaves whatever insert state the refused append() may have started, so that the next
    // append() begins from a browsing dataset.
    q.cancel();
    // This flag is what lets append() through. Setting it by hand takes the place of the add
    // command.
    j.novo_registro = 1;
    q.append();
    EXPECT_EQ(q.fieldByName("NOTA_SAIDA").asInteger(), 1); // an empty series starts at 1
    EXPECT_EQ(q.fieldByName("SERIE").asString(), "44");
    EXPECT_EQ(q.fieldByName("SITUACAO").asString(), "G");
    EXPECT_EQ(q.fieldByName("ESPECIE_VOLUMES").asString(), "CARNE BOVINA");
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), 1);
    q.cancel();

    ScriptedDialogs d;
    d.ok(QString::fromUtf8("O Pedido digitado não consta no Romaneio a ser Faturado !"))
        .ok(QString::fromUtf8("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "));
    vaiPara(17);
    q.edit();
    // Order 502 is not part of loading 77, so post() shows the first scripted message and throws.
    q.fieldByName("SEQUENCIAL_PEDIDO").setValue(502);
    EXPECT_ANY_THROW(q.post());
    // Drops the rejected order number before the second attempt. Otherwise the next post() would
    // carry two errors, and the seal check might not be the one refusing it.
    q.cancel();
    q.edit();
    q.fieldByName("SELO_FISCAL").setValue("123");
    EXPECT_ANY_THROW(q.post());
    q.cancel();
    EXPECT_EQ(d.remaining(), 0);
}

// Calls the cancellation directly, without a window, once per combination of line of business,
// method, distribution and re-issue, and checks the note, its order and the lot after each.
TEST_F(NotaFaturadaTest, CancelamentoPorCaminho)
{
    struct Caso {
        const char* nome;
        const char* ramo;
        const char* metodo;
        // Only whether this is null matters here: it becomes the revendaOuDistribuida flag, and
        // the letter itself is not passed on.
        const char* distribuir;
        bool reimprimir;
        int nota;          // 202: its order keeps note 201 printed; 203: the order's last active note
        const char* nota_; // the note's situation afterwards
        // Situation and reimprimir_nota joined by a bar. F|0 is an order left invoiced with
        // re-issue refused, while F| is one whose reimprimir_nota is still null, meaning the
        // cancellation did not touch the order.
        const char* pedido;
        const char* lote;
    };
    // For FRIG, order 500 stays F when note 202 goes, because note 201 is still active, whereas
    // order 501 becomes C with its last note. Lots go back to 0 only for a dealer without
    // re-issue. The last two OUTR rows leave the note at I: the first still writes C|1 on the
    // order, the second writes nothing there while another note remains.
    const Caso casos[] = {
        {"FRIG, another note left", "FRIG", nullptr, nullptr, false, 202, "C", "F|0", "1"},
        {"FRIG, last note", "FRIG", nullptr, nullptr, true, 203, "C", "C|1", "1"},
        {"FRIG dealer releases lots", "FRIG", nullptr, "C", false, 203, "C", "C|0", "0"},
        {"FRIG dealer re-issue keeps lots", "FRIG", nullptr, "C", true, 203, "C", "C|1", "1"},
        {"SOAP", "SOAP", nullptr, nullptr, false, 203, "C", "C|0", "1"},
        {"AGRI", "AGRI", nullptr, nullptr, false, 202, "C", "F|0", "1"},
        {"OUTR METODO_B calls the package", "OUTR", "METODO_B", nullptr, false, 203, "C", "C|0", "1"},
        {"OUTR writes the order at once", "OUTR", nullptr, nullptr, true, 202, "I", "C|1", "1"},
        {"OUTR dealer waits for the last note", "OUTR", nullptr, "C", false, 202, "I", "F|", "1"},
    };
    for (const Caso& c : casos) {
        // Every case works on the same rows, so notes, orders, lots and configuration are set back
        // before each one. A case that relies on another column must add it here, or it will
        // inherit the value left by the previous row.
        db().adminExec("update trelm_mat.nota_saida set situacao = 'I', observacoes_livros_fiscais = null where sequencial_nota_saida in (201, 202, 203);"
                       "update trelm_ven.pedido set situacao = 'F', reimprimir_nota = null;"
                       "update trelm_ven.item_pedido_lote set distribuido = 1, id_item_saida_produto = 1;"
                       "update trelm_fis.empresa set ramo_atividade = '" + std::string(c.ramo) + "' where codigo_empresa = 1;"
                       "update trelm.config_trelm set calculo_faturamento = " + (c.metodo ? "'" + std::string(c.metodo) + "'" : "null"));
        // Line of business and method are passed as arguments besides being stored in the tables,
        // and both must agree. A null metodo becomes a null QString here and an SQL null above.
        // Note 202 belongs to order 500 and note 203 to order 501.
        sales_invoices::CancelaNotaFaturada(sessao(), {.nota = c.nota,
                                                       .pedido = c.nota == 202 ? 500 : 501,
                                                       .motivo = QStringLiteral("CLIENTE DESISTIU DA COMPRA E PEDIU NOVA NOTA FISCAL"),
                                                       .reimprimir = c.reimprimir,
                                                       .revendaOuDistribuida = c.distribuir != nullptr,
                                                       .ramo = QString::fromLatin1(c.ramo),
                                                       .calculoFaturamento = QString::fromLatin1(c.metodo)});
        const std::string n = std::to_string(c.nota);
        EXPECT_EQ(valor("select situacao from trelm_mat.nota_saida where sequencial_nota_saida = " + n), c.nota_) << c.nome;
        // The reason given has 51 characters and 40 are stored, so the text ends after "NOVA "
        // with its trailing space. The remark is written in all the cases, including those that
        // leave the note at I.
        EXPECT_EQ(valor("select observacoes_livros_fiscais from trelm_mat.nota_saida where sequencial_nota_saida = " + n),
                  "CLIENTE DESISTIU DA COMPRA E PEDIU NOVA ") << c.nome;
        EXPECT_EQ(valor("select situacao || '|' || coalesce(reimprimir_nota::text, '') from trelm_ven.pedido where sequencial_pedido = " +
                        std::string(c.nota == 202 ? "500" : "501")),
                  c.pedido) << c.nome;
        EXPECT_EQ(valor("select distribuido from trelm_ven.item_pedido_lote"), c.lote) << c.nome;
    }
    // The re-issue box: printed notes only, never under METODO_B or METODO_H.
    EXPECT_TRUE(sales_invoices::PermiteReemissao("I", ""));
    EXPECT_FALSE(sales_invoices::PermiteReemissao("I", "METODO_H"));
    EXPECT_FALSE(sales_invoices::PermiteReemissao("I", "METODO_B"));
    EXPECT_FALSE(sales_invoices::PermiteReemissao("G", ""));
}

// Goes through the real button and dialog, first to a completed cancellation and then to the
// refusal that sends the user to the issuer.
TEST_F(NotaFaturadaTest, DialogoDeCancelamentoEBotao)
{
    // Set before abre() so that the cancel dialog finds the method that disables its re-issue box.
    db().adminExec("update trelm.config_trelm set calculo_faturamento = 'METODO_H'");
    TF_Nota_Faturada& j = abre();
    vaiPara(16);
    ASSERT_TRUE(j.b_Cancelar->isEnabled());
    ScriptedDialogs d;
    // The handler acts as the user while the dialog is open. The cast to a reference throws if
    // some other dialog appears, so a wrong window cannot be mistaken for this one.
    d.modal([](QDialog& w) {
         auto& c = dynamic_cast<TF_Nota_Fiscal_Cancela&>(w);
         EXPECT_FALSE(c.CheckBox1->isEnabled()); // METODO_H offers no re-issue
         c.Edit1->setText(QStringLiteral("ERRO"));
         c.B_OK->click();
     }, QStringLiteral("F_Nota_Fiscal_Cancela"))
        .yes(QStringLiteral("Confirma o cancelamento da Nota de Saida!"))
        .ok(QString::fromUtf8("Cancelamento Concluído!"));
    j.b_Cancelar->click();
    // CERRO is situation C followed by the typed reason ERRO. The order reads F0 below: still
    // invoiced, because note 15 of the same order remains, and with no re-issue.
    EXPECT_EQ(valor("select situacao || observacoes_livros_fiscais from trelm_mat.nota_saida where sequencial_nota_saida = 202"), "CERRO");
    EXPECT_EQ(valor("select situacao || reimprimir_nota from trelm_ven.pedido where sequencial_pedido = 500"), "F0");
    // NF-e in production through the own issuer: the issuer cancels.
    j.utiliza_nfe = j.tipo_ambiente = j.tipo_emissor = 1;
    d.ok(QString::fromUtf8("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm."));
    vaiPara(15);
    j.b_Cancelar->click();
    EXPECT_EQ(d.remaining(), 0);
}

// Applies one remark to three selected notes in append mode, with a different starting point for
// each: printed with text, generated without text, and generated with text.
TEST_F(NotaFaturadaTest, ObservacaoSobrepostaOuAcrescentada)
{
    // Note 16 is moved to G with a null remark so that it can be changed, while note 15 keeps its
    // printed situation and serves as the one that must be skipped.
    db().adminExec("update trelm_mat.nota_saida set situacao = 'G', observacoes_corpo = null where sequencial_nota_saida = 202;"
                   "update trelm_mat.nota_saida set observacoes_corpo = 'ANTIGA' where sequencial_nota_saida in (201, 203)");
    TF_Nota_Faturada& j = abre();
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& o = dynamic_cast<TF_AtualizaObservacaoNota&>(w);
        o.Acrescentar->setChecked(true);
        o.Memo1->setPlainText(QStringLiteral("ENTREGAR PELA MANHA"));
        o.B_OK->click();
    });
    vaiPara(17);
    seleciona({15, 16, 17});
    j.SpeedButton2->click();
    // Note 15 was selected but keeps ANTIGA alone. Appending puts a space before the new text even
    // when there was none, which is why note 16 starts with a blank; the coalesce would show a
    // dash if its remark were still null.
    EXPECT_EQ(valor("select string_agg(nota_saida || '=' || coalesce(observacoes_corpo, '-'), ';' order by nota_saida)"
                    " from trelm_mat.nota_saida where sequencial_nota_saida in (201, 202, 203)"),
              "15=ANTIGA;16= ENTREGAR PELA MANHA;17=ANTIGA ENTREGAR PELA MANHA");
    EXPECT_EQ(d.remaining(), 0);
}

// Types a volume count into the grid of the volumes window and checks that saving there reaches
// the note the main window stood on.
TEST_F(NotaFaturadaTest, VolumesDigitadosNaGrade)
{
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1");
    TF_Nota_Faturada& j = abre();
    ASSERT_TRUE(j.b_volumes->isVisible());
    vaiPara(17);
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& v = dynamic_cast<TF_Nota_Faturada_Volumes&>(w);
        // recNo() serves directly as the model's row index, so the two numberings must stay
        // aligned. Column 3 holds the volumes; column 2 must refuse editing.
        const int linha = v.MainTable->recNo();
        EXPECT_FALSE(v.Modelo->flags(v.Modelo->index(linha, 2)).testFlag(Qt::ItemIsEditable)); // the customer's name
        ASSERT_TRUE(v.Modelo->setData(v.Modelo->index(linha, 3), 48, Qt::EditRole));
        v.B_Grava->click();
        // Closing ends the modal dialog, which lets the click that opened it return and the test
        // go on to read the database.
        v.close();
    });
    j.b_volumes->click();
    EXPECT_EQ(valor("select quantidade_volumes from trelm_mat.nota_saida where sequencial_nota_saida = 203"), "48");
    EXPECT_EQ(d.remaining(), 0);
}

// A note numbered on another connection while the window holds its row keeps that number when
// its volumes are changed from the window.
TEST_F(NotaFaturadaTest, VolumesGravadosMantemONumeroDadoPorOutraConexao)
{
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1");
    TF_Nota_Faturada& j = abre();
    vaiPara(17);
    // Must come after the window has loaded and moved to the row: it then still holds 17 while the
    // table already has 4321.
    db().adminExec("update trelm_mat.nota_saida set nota_saida = 4321 where sequencial_nota_saida = 203");
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& v = dynamic_cast<TF_Nota_Faturada_Volumes&>(w);
        ASSERT_TRUE(v.Modelo->setData(v.Modelo->index(v.MainTable->recNo(), 3), 12, Qt::EditRole));
        v.B_Grava->click();
        v.close();
    });
    j.b_volumes->click();
    // Both columns are read together. A save that wrote back the whole held row would give 17|12;
    // the expected 4321|12 shows that the volumes changed and the number was left alone.
    EXPECT_EQ(valor("select nota_saida || '|' || quantidade_volumes from trelm_mat.nota_saida where sequencial_nota_saida = 203"),
              "4321|12");
    EXPECT_EQ(d.remaining(), 0);
}

// Registers a stand-alone routine under the configured name and records what it finds when called,
// which checks how the selected notes are handed over for two lines of business.
TEST_F(NotaFaturadaTest, DuplicatasPelaRotinaConfigurada)
{
    db().adminExec("update trelm.config_trelm set imprime_duplicata = 'DUP_A';"
                   "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (1, 'CARTEIRA', 'CA');"
                   "update trelm_ven.pedido set id_especie_cobranca = 1 where sequencial_pedido = 600");
    QStringList lido;
    // The lambda keeps a reference to the local lido, so it must not stay registered once this
    // test ends.
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("DUP_A"), [&](QObject* alvo) {
        auto* j = qobject_cast<TF_Nota_Faturada*>(alvo);
        ASSERT_NE(j, nullptr);
        // The key lists belong to the module's session.
        auto chave = [this](int k) {
            const db::Result r = sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :K ORDER BY NUMERO"),
                                                  db::Params().set(QStringLiteral("K"), k));
            QStringList ids;
            for (int i = 0; i < r.rowCount(); ++i)
                ids << r.value(i, 0).toString();
            return ids.join(',');
        };
        // One entry per call: clausula_in, the ids under key 1, the ids under key 0, and the
        // VerificouCondEspeciais value. They are read during the call, when a print routine would
        // need them.
        lido << QStringLiteral("%1|%2|%3|%4").arg(j->clausula_in, chave(1), chave(0), QString::number(j->VerificouCondEspeciais));
    });
    // FRIG: the notes under keys 1 and 0; OUTR: under key 1 and in clausula_in.
    TF_Nota_Faturada& j = abre();
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"));
    vaiPara(15);
    // Nothing is selected, so the message appears and the routine is not called; lido ends with
    // two entries, not three.
    j.b_imprime_duplicata->click();
    seleciona({15, 17});
    j.b_imprime_duplicata->click();
    faturamento_.atual = {.SEQUENCIAL_ROMANEIO = 90, .CODIGO_EMPRESA = 2, .MARCHANT = 0, .DISTRIBUIR = QVariant(), .FRETE = 0};
    abre();
    EXPECT_EQ(janela_->sql_impressao_duplicata, sales_invoices::SqlImpressaoDuplicata());
    seleciona({5, 6});
    janela_->b_imprime_duplicata->click();
    // Replaces the recording lambda with an empty routine before lido goes out of scope.
    sales_invoices::RegistraRotinaImpressao(QStringLiteral("DUP_A"), {});
    // Notes 15 and 17 are ids 201 and 203: clausula_in is empty and both keys hold them. Notes 5
    // and 6 are ids 301 and 302: they are in clausula_in and under key 1, and the empty third part
    // shows that key 0 does not carry over the ids of the first printout.
    EXPECT_EQ(lido, (QStringList{"|201,203|201,203|0", "301,302|301,302||0"}));
    EXPECT_EQ(d.remaining(), 0);
}

} // namespace
} // namespace trelm::test
