// The order editor's item pages offscreen over the demo orders: the item dialog and the item's
// save (duplicate species, justification after approval, discount rows that follow the species
// inside the item's own save), the negotiated prices, the bulk addition of discount rows, the
// payment forms and their checks, and the daily purchase cash limit with its availability window.

#include "framework/trelm/Database1.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "purchase_orders/U_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/U_OrdemCompraItens.h"
#include "purchase_orders/U_TabelaDescontoDetalhe.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Decodes the literal as UTF-8. Field names and messages in these tests carry accents ("Código",
// "Média de Peso"), and a Latin-1 decode would turn each accented letter into two characters, so
// lookups and message texts would no longer match.
QString u(const char* s) { return QString::fromUtf8(s); }

// Each test writes its parameters to the database first and then calls edita, whose first lambda
// works inside the order editor and whose second queues the answers to the dialogs that work will
// open. The second lambda runs before the first, so its entries must stand in the order in which
// the dialogs appear, including messages raised while another dialog is still open.
class OrdemCompraItensTest : public test::EditorOrdemCompraTest {
protected:
    // Fills the item dialog: breed and species through their fields and exits, the numbers in the record.
    static void preenche(TF_OrdemCompraItens& d, const char* raca, const char* especie, double quantidade = 10)
    {
        // Setting text from code does not make a field lose focus, so the exit handler has to be
        // called by hand after each setText. The handlers run through executa, so a refusal ends
        // quietly here and shows up only in what the test checks later.
        d.DBEdit5->setText(QString::fromLatin1(raca));
        executa([&] { d.DBEdit5Exit(); });
        d.DBEdit1->setText(QString::fromLatin1(especie));
        executa([&] { d.DBEdit1Exit(); });
        // The numbers skip the widgets and go straight into the editor's item query, so the dialog
        // must already have a record in insert or edit state. The defaults describe 10 head of 18
        // @ at 300.00 each.
        dataset::Query& q = *d.Editor.Q_Item_Ordem_Compra_Gado;
        q.fieldByName(u("Quantidade")).setValue(quantidade);
        q.fieldByName(u("Média de Peso")).setValue(18.0);
        q.fieldByName(u("Valor Arroba")).setValue(300.0);
    }
    // Counts the stored discount rows of one species in an order. The row itself does not name the
    // species, so the query reaches it through the discount table and its weighing classification.
    // It reads the database and not the editor's dataset, and the result is text, hence
    // comparisons such as "8".
    std::string descontos(int ordem, int especie)
    {
        return valor("select count(*) from trelm_pec.ordem_compra_tabela_desconto o"
                     "  join trelm_pec.tabela_desconto td on td.id_tabela_desconto = o.id_tabela_desconto"
                     "  join trelm_pec.classificacao_pesagem c on c.id_classificacao_pesagem = td.id_classificacao_pesagem"
                     " where o.id_ordem_compra_gado = " + std::to_string(ordem) +
                     " and c.id_especie_gado = " + std::to_string(especie));
    }
    // Counts item rows, not head of cattle: "1" means that the species has one item in the order,
    // whatever its quantity.
    std::string itens(int ordem, int especie)
    {
        return valor("select count(*) from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = " +
                     std::to_string(ordem) + " and id_especie_gado = " + std::to_string(especie));
    }
};

// Follows the stored discount rows through one editing session. Bulls start with 8 rows; adding
// cows brings 8 more, 16 in all; turning the cows into heifers removes those 8 and writes 4;
// deleting the heifers removes the 4 and leaves the bulls' 8 untouched.
TEST_F(OrdemCompraItensTest, ItemSaveRefusesADuplicateSpeciesAndMovesTheDiscountRowsWithTheSpecies)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set controle_desconto = 1, validar_cota_oc = 0"
                   " where codigo_empresa = 1");
    // A fatal check, because every later count builds on these 8 rows for the bulls.
    ASSERT_EQ(descontos(3100, 1), "8");
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(abaVisivel(e.pageControlItens, e.tabTabelaDesconto));
            EXPECT_EQ(e.pageControlItens->currentWidget(), e.tabItens); // the first page shown
            EXPECT_EQ(e.Q_TabelaDesconto->recordCount(), 8);
            // The click returns only after the item dialog has closed, so the whole first scripted
            // dialog, with its refused attempt, has run by the time the next lines look at the
            // database.
            e.SpeedButton6->click(); // a new item: bulls again, then cows
            EXPECT_EQ(itens(3100, 2), "1");
            EXPECT_EQ(descontos(3100, 2), "8");
            EXPECT_EQ(e.Q_TabelaDesconto->recordCount(), 16);
            // The order's totals follow the stored items.
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("CABECA").asFloat(),
                             numero("select sum(quantidade) from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3100"));
            // The change button works on the current row, so the cows are located first. A failed
            // locate ends the action here; otherwise the following click could change the bulls.
            ASSERT_TRUE(e.Q_Item_Ordem_Compra_Gado->locate(u("Código"), 2));
            e.SpeedButton11->click(); // cows become heifers: the rows move
            EXPECT_EQ(descontos(3100, 2), "0");
            EXPECT_EQ(descontos(3100, 3), "4");
            ASSERT_TRUE(e.Q_Item_Ordem_Compra_Gado->locate(u("Código"), 3));
            // An item saved without changing its species must not be taken for a duplicate of
            // itself. No message is queued for this step, only the third dialog.
            e.SpeedButton11->click(); // saved again with its own species
            ASSERT_TRUE(e.Q_Item_Ordem_Compra_Gado->locate(u("Código"), 3));
            // Deletes the current item after the scripted "yes". The checks below show that only
            // the heifers' rows go with it and that the bulls keep theirs.
            e.SpeedButton13->click(); // the last heifers go, and their rows
            EXPECT_EQ(itens(3100, 3), "0");
            EXPECT_EQ(descontos(3100, 3), "0");
            EXPECT_EQ(descontos(3100, 1), "8");
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            // One dialog covers both attempts. Species 1 is already in the order, so the first
            // save is refused and the dialog stays open with its data; species 2 is then typed
            // over it and the second save closes the dialog.
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraItens&>(w);
                EXPECT_EQ(dlg.windowTitle(), "Itens da Compra de Gado");
                EXPECT_EQ(dlg.L_Unidade->text(), "@") << "the arroba, stored as A";
                EXPECT_FALSE(dlg.mmJustificativa->isVisible());
                preenche(dlg, "10", "1");
                dlg.B_Grava->click();
                EXPECT_TRUE(dlg.isVisible());
                dlg.DBEdit1->setText("2");
                // The exit handler is what brings the description of the new code. Without the
                // call the name field would not follow the typed 2.
                executa([&] { dlg.DBEdit1Exit(); });
                EXPECT_EQ(dlg.DBEdit_Especie->text(), "VACA");
                dlg.B_Grava->click();
                EXPECT_FALSE(dlg.isVisible());
            });
            // Queued after the dialog but answered while that dialog is still open, since the
            // message comes from its first save.
            d.ok(u("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."));
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraItens&>(w);
                // The species of an existing item can still be changed, which is what makes the
                // move of the discount rows necessary.
                EXPECT_TRUE(dlg.DBEdit1->isEnabled());
                dlg.DBEdit1->setText("3");
                executa([&] { dlg.DBEdit1Exit(); });
                dlg.B_Grava->click();
            });
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraItens&>(w);
                // Only the quantity changes, from 10 to 4, and the species stays 3, so this save
                // exercises the case of an item meeting its own species.
                dlg.Editor.Q_Item_Ordem_Compra_Gado->fieldByName(u("Quantidade")).setValue(4);
                dlg.B_Grava->click();
            });
            d.yes("Deseja excluir registro?");
            // The answer on leaving the editor. Items and discount rows were already stored by
            // their own saves, as the database checks before the exit show.
            d.no("Dados alterados");
        });
}

// The same dialog is saved twice on an approved order. The first attempt lacks the justification
// and must leave neither the item nor its discount rows behind; the second, with the text filled
// in, stores one item and 8 rows.
TEST_F(OrdemCompraItensTest, ANewItemAfterApprovalNeedsItsJustificationAndARefusedSaveWritesNoDiscountRow)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set controle_desconto = 1, validar_cota_oc = 1,"
                   " validar_cota_metodo = 'S' where codigo_empresa = 1");
    // Starting from zero rows for the cows makes the later 0 and 8 meaningful: the first proves
    // that the refused save left nothing, the second that the accepted one wrote the rows.
    ASSERT_EQ(descontos(3002, 2), "0");
    edita(
        3002, // approved
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(e.SpeedButton6->isEnabled());
            e.SpeedButton6->click();
            EXPECT_EQ(itens(3002, 2), "1");
            EXPECT_EQ(descontos(3002, 2), "8");
            // No quota for the date: awaiting a price release, drawn in red.
            ASSERT_TRUE(e.Q_Item_Ordem_Compra_Gado->locate(u("Código"), 2));
            EXPECT_EQ(e.Q_Item_Ordem_Compra_Gado->fieldByName("SITUACAO").asString(), "A");
            // recNo() serves directly as the row of the grid model, so both count from 0. The
            // colour is asked of the model through the foreground role, which needs no painting of
            // the offscreen window.
            EXPECT_EQ(e.ModeloItens->data(e.ModeloItens->index(e.Q_Item_Ordem_Compra_Gado->recNo(), 0), Qt::ForegroundRole)
                          .value<QColor>(),
                      QColor(Qt::red));
            // The quantity column is found by its field name, so the check does not depend on the
            // column order. Column 0 of the same row serves as the counterexample that is not
            // bold.
            const int quantidade = e.ModeloItens->columnOf(u("Quantidade"));
            EXPECT_TRUE(e.ModeloItens->data(e.ModeloItens->index(0, quantidade), Qt::FontRole).value<QFont>().bold());
            EXPECT_FALSE(e.ModeloItens->data(e.ModeloItens->index(0, 0), Qt::FontRole).value<QFont>().bold());
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraItens&>(w);
                EXPECT_TRUE(dlg.mmJustificativa->isVisible());
                preenche(dlg, "10", "2");
                dlg.B_Grava->click();
                // Refused after the species' rows would have been written: nothing stays.
                EXPECT_TRUE(dlg.isVisible());
                // Checked from inside the open dialog, between the two saves. After the dialog
                // closes, the accepted save would hide any row left over from the refused one.
                EXPECT_EQ(itens(3002, 2), "0");
                EXPECT_EQ(descontos(3002, 2), "0");
                dlg.mmJustificativa->setPlainText("Lote extra negociado com o pecuarista");
                dlg.mmJustificativa->setFocus();
                dlg.B_Grava->click();
                EXPECT_FALSE(dlg.isVisible());
            });
            d.ok(u("É necessário informar uma Justificativa para a inclusão do item!"));
            d.no("Dados alterados");
        });
}

TEST_F(OrdemCompraItensTest, NegotiatedPricesColourRefuseChangesWithItemsAndClearATermOfZero)
{
    // With this parameter on, the page of negotiated prices is shown, which the first check in the
    // editor confirms.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set informar_preco_tabela_oc = 1 where codigo_empresa = 1");
    edita(
        3016,
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(abaVisivel(e.pageControlItens, e.TabSheetPrecosNegociados));
            e.pageControlItens->setCurrentWidget(e.TabSheetPrecosNegociados);
            EXPECT_EQ(e.DBEdit_TabelaPrecoDescricao->text(), "TABELA BOI GORDO - QUINZENA");
            dataset::Query& p = *e.QNegociacaoEspecie;
            ASSERT_EQ(p.recordCount(), 3);
            p.last(); // away from the rows checked below, which are drawn by their values
            // Reads the text colour of column 5 in a given row. A negotiated value is drawn red
            // when it passes its table price plus 5: 314 stays under 315 and is black, while 291
            // passes 290 and is red.
            const auto cor = [&](int linha) {
                return e.ModeloPrecosNegociados->data(e.ModeloPrecosNegociados->index(linha, 5), Qt::ForegroundRole)
                    .value<QColor>();
            };
            EXPECT_EQ(cor(0), QColor(Qt::black)); // 314 against 310 + 5
            EXPECT_EQ(cor(1), QColor(Qt::red));   // 291 against 285 + 5
            // The order has an item: no change of the negotiation.
            p.first();
            p.edit();
            p.fieldByName("VALOR_NEGOCIADO").setValue(315.0);
            // The refusal ends inside the guard, so the only trace in the dataset is that it stays
            // in Edit. It must be cancelled before going on, and the stored 314 shows that the
            // typed 315 never reached the table.
            executa([&] { p.post(); });
            EXPECT_EQ(p.state(), dataset::State::Edit);
            p.cancel();
            EXPECT_EQ(numero("select valor_negociado from trelm_pec.preco_originacao_item_oc where id_preco_originacao_item_oc = 1"),
                      314);
            // A term of 0 is cleared; 45 is kept and saved with the order.
            e.DBEdit5->setText("0");
            // Leaving the field with 0 brings the message about the minimum of 1 day and empties
            // the field, so the record holds null and not 0.
            executa([&] { e.DBEdit5Exit(); });
            EXPECT_TRUE(e.MainTable->fieldByName("DIAS_PRAZO_NEGOCIADO").isNull());
            e.DBEdit5->setText("45");
            executa([&] { e.DBEdit5Exit(); });
            // Read while the editor is still open: leaving the field is enough to store the 45.
            // That also fits the script, which has no question about altered data on closing.
            EXPECT_EQ(valor("select dias_prazo_negociado from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3016"), "45");
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            d.ok(u("Atenção! Não é possível alterar a negociação existem itens lançados!"));
            d.ok(u("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia "));
        });
}

TEST_F(OrdemCompraItensTest, BulkAdditionOfDiscountRowsRunTwiceFindsNothingTheSecondTime)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 1");
    // The expected total is every discount table of company 1, kept as text because valor returns
    // text. The bulk addition has to end at exactly this count although the order already had
    // rows, so it may add only the missing ones.
    const std::string todas = valor("select count(*) from trelm_pec.tabela_desconto where codigo_empresa = 1");
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            e.btnIncluirTabelaDesconto->click();
            EXPECT_EQ(std::to_string(e.Q_TabelaDesconto->recordCount()), todas);
            // The second run meets an order that already holds every table, so the dialog can only
            // report that there is nothing to generate.
            e.btnIncluirTabelaDesconto->click();
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            d.modal([&](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraDetalheInsereTabelaDesconto&>(w);
                EXPECT_EQ(dlg.lblEspecie->text(), "< Todas > ");
                // A class needs a species; the species' pick list gives bulls, whose name shows.
                dlg.nedtEspecie->clear();
                // With the species field empty, the class button is refused with the message
                // queued first below. The species button then opens the shared pick list, where
                // bulls are chosen as code 1.
                dlg.btnClassificacao->click();
                dlg.btnEspecie->click();
                EXPECT_EQ(dlg.lblEspecie->text(), "BOI");
                // Code 0 widens the filter back to all species. Without this step the bulls picked
                // just above would limit the addition, and the count would fall short of the
                // company's total.
                dlg.nedtEspecie->setText("0");
                dlg.SaidaFiltro(dlg.nedtEspecie);
                dlg.btnConfirma->click();
                EXPECT_EQ(dlg.barraDeProgresso->value(), dlg.barraDeProgresso->maximum());
            });
            d.ok(u("É necessário informar a Espécie Gado!"));
            // The pick list is opened from inside the filter dialog, so its entry comes after the
            // dialog's own and before the question that the confirm button asks.
            d.modal([](QDialog&) { escolhe(1); });
            d.yes("registro(s) a ser(em) gerados. Deseja continuar?");
            d.modal([](QDialog& w) {
                auto& dlg = static_cast<TF_OrdemCompraDetalheInsereTabelaDesconto&>(w);
                dlg.btnConfirma->click();
                // Nothing was generated this time, so the dialog is left through its own exit
                // button.
                dlg.B_Sair->click();
            });
            d.ok(u("Não existem registros a serem gerado(s)."));
        });
}

// Payment rows of order 3100: 60 % at 30 days and 40 % at 60 days, the second on a short day.
TEST_F(OrdemCompraItensTest, PaymentFormsCheckPercentagesDaysAndTermAndFollowTheCash)
{
    // Turns on the daily purchase limit, which here goes with the cash status column and the
    // availability button checked at the start of the action.
    db().adminExec("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    // Commitment 77 is the one for purchases on term. It gets its own minimum of 20 days below,
    // next to the company's general minimum of 5, and the expected message quotes the 20, so the
    // specific value is the one that applies.
    db().adminExec("update trelm.config_trelm set empenho_a_prazo = 77, empenho_a_vista = null");
    // Adds the company's row only if there is none, so that the update after it always has a row
    // to act on. That update also fixes id_parametro at 1, the key by which the commitment's row
    // is tied to it.
    db().adminExec("insert into trelm_fin.parametros (codigo_empresa) select 1 where not exists"
                   " (select 1 from trelm_fin.parametros where codigo_empresa = 1)");
    db().adminExec("update trelm_fin.parametros set id_parametro = 1, dias_minimo_vencimento = 5 where codigo_empresa = 1");
    db().adminExec("insert into trelm_fin.parametros_empenho (id_parametro, codigo_empenho, dias_minimo_vencimento)"
                   " values (1, 77, 20)");
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& f = *e.Q_Forma_Pagamento;
            ASSERT_EQ(f.recordCount(), 2);
            EXPECT_FALSE(e.view_FormaPagamento->view()->isColumnHidden(8));
            EXPECT_FALSE(e.btnDisponibilidadeCaixa->isHidden());
            ASSERT_TRUE(f.locate("Percentual", 40.0));
            EXPECT_EQ(f.fieldByName("STATUS_CX").asString(), "Excedido");
            EXPECT_EQ(e.ModeloFormaPagamento->data(e.ModeloFormaPagamento->index(f.recNo(), 0), Qt::ForegroundRole)
                          .value<QColor>(),
                      QColor(Qt::red));
            // A third row of any share is refused.
            e.SpeedButton15->click();
            // Clicking the button in column 0 of the new row opens the pick list of payment forms,
            // where the script chooses code 2. The button in column 2 later does the same for the
            // title species.
            e.ModeloFormaPagamento->clickButton(f.recNo(), 0);
            EXPECT_EQ(f.fieldByName(u("Código")).asInteger(), 2);
            const QDate abate = e.MainTable->fieldByName("Data Abate").asDateTime().date();
            QDate esperado = abate.addDays(30);
            // The due date is 30 days after slaughter, moved forward off a weekend. From a
            // Thursday, 30 days lead to a Saturday, so the expected date is the Monday, 32 days
            // after slaughter.
            while (esperado.dayOfWeek() > 5)
                esperado = esperado.addDays(1);
            EXPECT_EQ(f.fieldByName("Data").asDateTime().date(), esperado);
            e.ModeloFormaPagamento->clickButton(f.recNo(), 2);
            EXPECT_EQ(f.fieldByName("ESPECIE_TITULO").asString(), "DUP");
            // The stored rows already add up to 60 + 40 = 100 %, so even 0.01 more makes 100.01
            // and is refused. The row stays in Insert and has to be cancelled.
            f.fieldByName("Percentual").setValue(0.01);
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Insert);
            f.cancel();
            // 40 → 30 saves, with its installment and the day's cash; 30 → 50 is refused.
            ASSERT_TRUE(f.locate("Percentual", 40.0));
            f.edit();
            // 60 + 30 = 90 %, within the limit, so this post goes through and the installment is
            // stored as 30 % of the order's total.
            f.fieldByName("Percentual").setValue(30.0);
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Browse);
            EXPECT_EQ(numero("select porcentagem from trelm_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 7002"),
                      30);
            EXPECT_NEAR(numero("select valor_parcela from trelm_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = 7002"),
                        e.MainTable->fieldByName("Valor Total").asFloat() * 0.3, 0.001);
            // Found by its key from here on, because its share is no longer 40.
            ASSERT_TRUE(f.locate("ID_FORMA_PAGAMEN_ORDEM_COMPRA", 7002));
            // A share typed over and tabbed past still counts against what is stored.
            f.edit();
            f.fieldByName("Percentual").setValue(50.0);
            // Moving the current cell from column 5 to column 6 plays the part of tabbing past the
            // typed share. The sum must still come to 60 + 50 = 110 % and be refused.
            e.view_FormaPagamento->view()->setCurrentIndex(e.ModeloFormaPagamento->index(f.recNo(), 5));
            e.view_FormaPagamento->view()->setCurrentIndex(e.ModeloFormaPagamento->index(f.recNo(), 6));
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Edit);
            // Fifteen days against the commitment's twenty.
            f.fieldByName("Percentual").setValue(30.0);
            // Form 1 gives the row its fifteen-day term. The share was put back to 30 first, so
            // the percentage check passes and the refusal can only come from the term.
            executa([&] { e.AplicaFormaPagamento(1, true); });
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Edit);
            f.cancel();
            // A new row without a form is not let through unchecked: it still needs its species.
            const int linhas = f.recordCount();
            e.SpeedButton15->click();
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Insert);
            f.cancel();
            EXPECT_EQ(f.recordCount(), linhas);
            // Of all the attempts above, only the change of a share was accepted, so the order
            // still has its two stored rows.
            EXPECT_EQ(numero("select count(*) from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3100"), 2);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            // Two picks for the new row come first, then the refusals in the order of the posts:
            // 100.01 %, 110 %, the short term and the missing species.
            d.modal([](QDialog&) { escolhe(2); });
            d.modal([](QDialog&) { escolhe("DUP", 1); });
            d.ok(u("Soma do Percentual não deve ultrapassar 100%"));
            d.ok(u("Soma do Percentual não deve ultrapassar 100%"));
            d.ok(u("Para a conta contabil 77 a data informada deverá ser maior que 20 dias!"));
            d.ok(u("Informe a espécie corretamente !"));
        });
}

// An installment is stored in cents and judged against the day's cash the same way while it is
// edited and after the grid is read again: an exact cover is "OK" both times.
TEST_F(OrdemCompraItensTest, InstallmentIsStoredInCentsAndAnExactCoverStaysOkAfterTheReload)
{
    db().adminExec("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    // The order's items come to 100 000,00: 10 head of 20 @ at 500,00.
    db().adminExec("update trelm_pec.item_ordem_compra_gado i set peso_medio = 20, valor_arroba = 500,"
                   " quantidade = case when i.id_item_ordem_compra_gado = (select min(id_item_ordem_compra_gado)"
                   " from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3100) then 10 else 0 end"
                   " where i.id_ordem_compra_gado = 3100");
    // The items were rewritten by SQL, past the editor that keeps the totals, so the order's total
    // is set to match them: 10 × 20 × 500.00 = 100 000.00.
    db().adminExec("update trelm_pec.ordem_compra_gado set valor_total = 100000 where id_ordem_compra_gado = 3100");
    // Each case gives a share, the day's cash, the installment expected in the table and the
    // status. 1.1 has no exact binary form, so an unrounded installment could land a hair above
    // 1100.00 and be judged as exceeding an exact cover. The last case is one cent short, 39
    // 999.99 against 40 000.00, and must be "Excedido".
    const struct {
        double percentual, caixa;
        const char* parcela;
        const char* status;
    } casos[] = {
        {1.1, 1100.00, "1100", "OK"},
        {40, 40000.00, "40000", "OK"},
        {40, 39999.99, "40000", "Excedido"},
    };
    for (const auto& c : casos) {
        // Sets the cash of the very day on which payment row 7002 falls due, taking the date from
        // the row itself, so the status compares that installment with the amount of this case.
        db().adminExec("update trelm_pec.alcada_compra_diaria a set caixa_disponivel = " + std::to_string(c.caixa) +
                       " from trelm_pec.forma_pagamento_ordem_compra f where f.id_forma_pagamen_ordem_compra = 7002"
                       " and a.codigo_empresa = 1 and a.data = f.data");
        QString editado, recarregado;
        edita(3100, [&](TF_OrdemCompraDetalhe& e) {
            ASSERT_DOUBLE_EQ(e.MainTable->fieldByName("Valor Total").asFloat(), 100000.0);
            dataset::Query& f = *e.Q_Forma_Pagamento;
            ASSERT_TRUE(f.locate("ID_FORMA_PAGAMEN_ORDEM_COMPRA", 7002));
            f.edit();
            f.fieldByName("Percentual").setValue(c.percentual);
            // Writing the field from code stands in for typing, so the installment and its status
            // are recalculated explicitly. The status is read before the post, while the value is
            // still only in the edited row.
            e.AtualizaParcela();
            editado = f.fieldByName("STATUS_CX").asString();
            executa([&] { f.post(); });
            EXPECT_EQ(f.state(), dataset::State::Browse);
            // Opening the payment rows again replaces the values worked out during editing with
            // those that come from the stored row, which is the second of the two statuses
            // compared.
            e.AbreFormaPagamento();
            ASSERT_TRUE(f.locate("ID_FORMA_PAGAMEN_ORDEM_COMPRA", 7002));
            recarregado = f.fieldByName("STATUS_CX").asString();
            e.B_Sair->click();
        });
        SCOPED_TRACE(std::to_string(c.percentual) + " against " + std::to_string(c.caixa));
        EXPECT_EQ(valor("select valor_parcela::text from trelm_pec.forma_pagamento_ordem_compra"
                        " where id_forma_pagamen_ordem_compra = 7002"),
                  c.parcela);
        EXPECT_EQ(editado, c.status);
        EXPECT_EQ(recarregado, c.status);
    }
}

// With the cash limit on, the items grid follows the freeze: a pending order takes a head count
// typed in the grid, saved through the item's rules with the order's totals; an approved one does not.
TEST_F(OrdemCompraItensTest, TheCashLimitLetsAPendingOrdersItemsGridTakeATypedQuantity)
{
    db().adminExec("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    const std::string item = valor("select min(id_item_ordem_compra_gado) from trelm_pec.item_ordem_compra_gado"
                                   " where id_ordem_compra_gado = 3000");
    const std::string quantidade = "select quantidade::text from trelm_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = " + item;
    // The same order is tried twice, first pending (PE) and then approved (AP). The flag says
    // whether the grid must take the typed value.
    for (const auto& [situacao, aceita] : {std::pair{"PE", true}, std::pair{"AP", false}}) {
        SCOPED_TRACE(situacao);
        db().adminExec(std::string("update trelm_pec.ordem_compra_gado set situacao = '") + situacao +
                       "' where id_ordem_compra_gado = 3000");
        const std::string antes = valor(quantidade);
        lista();
        // Reads the order list again so that it carries the status just written. From the second
        // turn on, lista() returns the window created in the first, whose rows would still show
        // the earlier status.
        reabre();
        edita(3000, [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& q = *e.Q_Item_Ordem_Compra_Gado;
            ASSERT_TRUE(q.locate("ID_ITEM_ORDEM_COMPRA_GADO", std::stoi(item)));
            const QModelIndex celula = e.ModeloItens->index(q.recNo(), e.ModeloItens->columnOf(u("Quantidade")));
            EXPECT_EQ(bool(e.ModeloItens->flags(celula) & Qt::ItemIsEditable), aceita);
            // The model itself must turn the value down when the cell is not editable: setData
            // returns false for the approved order, and nothing is left to post.
            EXPECT_EQ(e.ModeloItens->setData(celula, 37, Qt::EditRole), aceita);
            if (aceita) {
                executa([&] { q.post(); });
                EXPECT_EQ(q.state(), dataset::State::Browse);
                EXPECT_EQ(e.MainTable->fieldByName("CABECA").asInteger(),
                          std::stoi(valor("select sum(quantidade) from trelm_pec.item_ordem_compra_gado"
                                          " where id_ordem_compra_gado = 3000")));
            }
            e.B_Sair->click();
        },
        [&](test::ScriptedDialogs& d) {
            // Only the accepted change alters the order's totals, so only the pending order asks
            // on closing whether to save. The approved one must close without a question.
            if (aceita) // the order's totals followed the item
                d.yes(u("Dados alterados. Deseja gravar o registro?"));
        });
        EXPECT_EQ(valor(quantidade), aceita ? "37" : antes);
    }
}

TEST_F(OrdemCompraItensTest, TheCashLimitFreezesAClosedOrderAndTheWindowListsSevenWorkingDays)
{
    db().adminExec("update trelm_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1");
    edita(
        3001, // closed
        [&](TF_OrdemCompraDetalhe& e) {
            // These buttons cover items, payment rows and the change of negotiated prices; on a
            // closed order with the limit on, all six must be disabled.
            for (QToolButton* b : {e.SpeedButton6, e.SpeedButton11, e.SpeedButton13, e.SpeedButton15, e.SpeedButton16,
                                   e.cxButtonAlteraPrecoNegociado})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_TRUE(e.ModeloFormaPagamento->isReadOnly());
            e.B_Sair->click();
        });
    edita(
        3000, // pending
        [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_TRUE(e.SpeedButton15->isEnabled());
            EXPECT_FALSE(e.ModeloFormaPagamento->isReadOnly());
            e.B_Sair->click();
        });

    // A company without cash rows, from a Friday a week ahead, with a day off on the next Tuesday.
    QDate base = QDate::currentDate().addDays(7);
    // Moves on to the first Friday at least seven days ahead. If today is a Wednesday, the search
    // starts on the next Wednesday and stops two days later. Starting on a Friday puts a weekend
    // and then the day off right behind the first day.
    while (base.dayOfWeek() != 5)
        base = base.addDays(1);
    // Base + 4 is the Tuesday after that Friday. The holiday has no company, and the checks below
    // expect it to be skipped for company 99 as well as for company 1.
    db().adminExec("insert into trelm.feriado (data, codigo_empresa, descricao) values (date '" +
                   base.addDays(4).toString("yyyy-MM-dd").toStdString() + "', null, 'Feriado')");
    TF_DisponibilidadeCaixaDetalhe janela;
    EXPECT_EQ(janela.windowTitle(), u("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    // The window is driven without being shown: company, base date, then the search. Company 99
    // has no cash rows, so the days must come from the calendar, each with an amount of 0. With no
    // other day off they are Friday, Monday, Wednesday, Thursday, Friday, Monday and Tuesday.
    janela.vCodigoEmpresa = 99;
    janela.DefineDataBase(base);
    janela.B_LocalizaClick();
    dataset::Query& q = *janela.Q_AlcadaCompraDiaria;
    ASSERT_EQ(q.recordCount(), 7);
    QList<QDate> dias;
    for (int i = 0; i < q.recordCount(); ++i) {
        dias << q.valueAt(i, "DATA").toDateTime().date();
        EXPECT_EQ(q.valueAt(i, "CAIXA_DISPONIVEL").toDouble(), 0);
    }
    EXPECT_EQ(dias.first(), base);
    EXPECT_EQ(dias.at(1), base.addDays(3)); // Monday after the weekend
    EXPECT_EQ(dias.at(2), base.addDays(5)); // the Tuesday off is skipped
    // Company 1's days carry their amounts, summed in the footer.
    janela.vCodigoEmpresa = 1;
    janela.B_LocalizaClick();
    ASSERT_EQ(q.recordCount(), 7);
    // The limit of seven sits in an inner query because it has to cut the rows before they are
    // summed. Weekends (isodow 6 and 7) and the added holiday are left out, to match the days the
    // window lists.
    const double esperado = numero("select sum(caixa_disponivel) from (select caixa_disponivel from trelm_pec.alcada_compra_diaria"
                                   " where codigo_empresa = 1 and data >= date '" + base.toString("yyyy-MM-dd").toStdString() +
                                   "' and extract(isodow from data) < 6 and data <> date '" +
                                   base.addDays(4).toString("yyyy-MM-dd").toStdString() + "' order by data limit 7) x");
    EXPECT_NEAR(janela.ModeloCompraDiaria->footerValue(6).toDouble(), esperado, 0.001);
    // A past base date is refused and today's comes back.
    test::ScriptedDialogs d;
    d.ok(u("A Data Base não pode ser menor que a data de hoje!"));
    // Changing the date is enough to trigger the check, so the answer has to be queued before this
    // line. The same goes for the clear button further down.
    janela.cxDatalInicioVigencia->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(janela.cxDatalInicioVigencia->date(), QDate::currentDate());
    // The field's one button clears it, and a search needs a base date: today's comes back.
    EXPECT_FALSE(janela.cxDatalInicioVigencia->calendarPopup());
    d.ok(u("A Data Base não pode ser menor que a data de hoje!"));
    janela.LimpaDataBase->click();
    EXPECT_EQ(janela.cxDatalInicioVigencia->date(), QDate::currentDate());
}

} // namespace

namespace {

TEST_F(OrdemCompraItensTest, ARowsPercentageIsTheOrdersOwnWithWhoChangedItAndWhen)
{
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 1");
    // Joins the percentage and two yes/no marks into one text, so a single query checks the value,
    // the user and the time together. The row's key is appended once it is known.
    const std::string linha = "select percentual_desconto || '|' || (usuario_alteracao is not null)::text || '|' ||"
                              " (data_alteracao is not null)::text"
                              "  from trelm_pec.ordem_compra_tabela_desconto where id_oc_tabela_desconto = ";
    // Kept outside the editor's action because the stored row is checked after the editor has
    // closed.
    int chave = 0;
    edita(
        3100,
        [&](TF_OrdemCompraDetalhe& e) {
            ASSERT_FALSE(e.Q_TabelaDesconto->isEmpty());
            e.Q_TabelaDesconto->last();
            chave = int(e.Q_TabelaDesconto->fieldByName("ID_OC_TABELA_DESCONTO").asInteger());
            e.btnAlterarTabelaDesconto->click();
            // Finds the changed row again by its key, so the check does not depend on where the
            // cursor stands after the dialog.
            ASSERT_TRUE(e.Q_TabelaDesconto->locate("ID_OC_TABELA_DESCONTO", chave));
            EXPECT_DOUBLE_EQ(e.Q_TabelaDesconto->fieldByName("PERCENTUAL_DESCONTO").asFloat(), 7.25);
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) {
            d.modal([](QDialog& w) {
                auto& dlg = static_cast<TF_TabelaDescontoDetalhe&>(w);
                EXPECT_EQ(dlg.windowTitle(), "Tabela Desconto Detalhe");
                EXPECT_FALSE(dlg.edtEspecie->isEnabled()); // the keys of an existing row stay
                EXPECT_FALSE(dlg.B_Novo->isVisible());
                EXPECT_EQ(dlg.edtDescEspecie->text(), "BOI");
                // 7.25 is exact in binary, so it can be compared without a tolerance here and as
                // plain text in the stored row.
                dlg.Editor.Q_TabelaDesconto->fieldByName("PERCENTUAL_DESCONTO").setValue(7.25);
                dlg.B_Grava->click();
            });
        });
    EXPECT_EQ(valor(linha + std::to_string(chave)), "7.25|true|true");
}

} // namespace

namespace {

TEST_F(OrdemCompraItensTest, AClosedSettlementOfTheBatchRefusesEveryPaymentRow)
{
    // The settlement is closed and not cancelled, and the next insert ties it to a slaughter
    // batch. Together the two rows make the order count as invoiced.
    db().adminExec("insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado)"
                   " values (99001, 3110, 1, 0)");
    db().adminExec("insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (99001, 99001, 31101)");
    const std::string linhas = "select count(*) from trelm_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3110";
    const std::string antes = valor(linhas);
    edita(
        3110,
        [&](TF_OrdemCompraDetalhe& e) {
            dataset::Query& f = *e.Q_Forma_Pagamento;
            // Counted before the append, so that the comparison after the refusal shows the new
            // row is gone.
            const int mostradas = f.recordCount();
            f.append();
            executa([&] { e.AplicaFormaPagamento(2, false); });
            f.fieldByName("Percentual").setValue(10.0);
            // Unlike the refusals over percentage or term, which leave the row in edit, this one
            // also discards it. The row count is back to the first value without a cancel from the
            // test.
            executa([&] { f.post(); });
            EXPECT_EQ(f.recordCount(), mostradas); // the row's changes are cancelled
            e.B_Sair->click();
        },
        [](test::ScriptedDialogs& d) { d.ok(u("Operação não Permitida!\nOrdem de Compra Faturada!")); });
    EXPECT_EQ(valor(linhas), antes);
}

} // namespace

namespace {

TEST_F(OrdemCompraItensTest, AFirstBatchReleasedForInvoicingLocksTheDiscountTablesOnOpening)
{
    // The demo does not generate invoicing from the order, so nothing else reopens the batches.
    db().adminExec("update trelm_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 1;"
                   "delete from trelm_pec.lote_abate where id_ordem_compra_gado = 3000;"
                   "insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data)"
                   " values (30001, 3000, 1, 1, current_date)");
    // Opens the same order twice, before and after its batch gets a release date. The buttons are
    // expected to follow the date found on opening, so the editor is closed and opened again for
    // each turn.
    for (const bool liberado : {false, true}) {
        db().adminExec(std::string("update trelm_pec.lote_abate set data_liberacao_fat = ") +
                       (liberado ? "current_date" : "null") + " where id_lote_abate = 30001");
        edita(3000, [&](TF_OrdemCompraDetalhe& e) {
            EXPECT_EQ(e.btnIncluirTabelaDesconto->isEnabled(), !liberado) << liberado;
            EXPECT_EQ(e.btnAlterarTabelaDesconto->isEnabled(), !liberado) << liberado;
            e.B_Sair->click();
        });
    }
}

} // namespace
