// "Ordens de Compra de Matéria Prima" offscreen over the demo company: the calendar's items by
// date and row with their text and colours, the line selector, a new order's number, defaults
// and row, deletion with the modification requests, moving an item, and the settlement
// windows' door to one order.

#include "framework/Registro.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Planner.h"
#include "purchase_orders/U_OrdemCompraPesquisa.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// mostra() fills janela_, which item() reads, so a test calls mostra() before item(). contagem()
// needs just the database.
class OrdemCompraTest : public test::OrdemCompraTestBase {
protected:
    // The window as the menu opens it, shown.
    TF_OrdemCompra& mostra()
    {
        // The window is created through its menu path, which also proves that the path is
        // registered; the cast gives null if another class is registered there.
        janela_.reset(dynamic_cast<TF_OrdemCompra*>(CriaJanelaMenu("Compras/Ordens de Compra de Gado", nullptr)));
        EXPECT_TRUE(janela_);
        janela_->show();
        return *janela_;
    }
    // Takes the day as an offset from today, so -14 is the first day of the period, and gives null
    // for a cell without an order.
    const ui::PlannerItem* item(int deslocamento, int linha)
    {
        return janela_->DBPlanner1->itemAt(hoje().addDays(deslocamento), linha);
    }
    int contagem(const std::string& sql) { return std::stoi(valor(sql)); }
};

TEST_F(OrdemCompraTest, CalendarShowsTheLineOrdersAroundToday)
{
    TF_OrdemCompra& j = mostra();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Ordens de Compra de Matéria Prima"));
    EXPECT_EQ(j.DBLookupComboBox1->currentText(), "ABATE BOVINOS - CAMPO GRANDE");
    EXPECT_EQ(j.DBLookupComboBox1->count(), 3); // the active slaughter lines of both companies
    EXPECT_EQ(j.form, "O");
    // The form value "O" marks the list opened from the menu; the settlement windows open it with
    // "F".
    EXPECT_TRUE(j.B_Pesquisa_Principal->isVisible());
    EXPECT_EQ(j.DBPlanner1->periodStart(), hoje().addDays(-14));
    EXPECT_EQ(j.DBPlanner1->periodEnd(), hoje().addDays(14));
    // Columns count from zero at the start of the period, so today is column 14 and the calendar
    // opens on it.
    EXPECT_EQ(j.DBPlanner1->firstVisibleColumn(), 14);
    EXPECT_EQ(j.DBPlanner1->table()->rowCount(), 100);
    // 14 days before, today and 14 days after make 29 columns.
    EXPECT_EQ(j.DBPlanner1->table()->columnCount(), 29);
    EXPECT_TRUE(j.DBPlanner1->table()->horizontalHeaderItem(14)->text().endsWith(hoje().toString("dd/MM/yyyy")));

    // Every order of line 1 slaughtered in the period, and only those.
    EXPECT_EQ(int(j.DBPlanner1->items().size()),
              contagem("select count(*) from trelm_pec.ordem_compra_gado where id_linha_producao = 1 and "
                       "data_abate between trunc(sysdate()) - 14 and trunc(sysdate()) + 14"));

    // Today: the settlement demo's orders first (by number), then the calendar's.
    const ui::PlannerItem* primeiro = item(0, 0);
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->key.toInt(), 1001);
    EXPECT_EQ(primeiro->font, QColor(0, 128, 0)); // received
    EXPECT_TRUE(primeiro->text.contains(QString::fromUtf8("O.C: Nº 1001")));
    // The rancher's name is cut to 20 characters; the search window shows the same name in full as
    // JOAO BATISTA DE OLIVEIRA.
    EXPECT_TRUE(primeiro->text.contains("Pec: JOAO BATISTA DE OLIV\r\n"));
    EXPECT_TRUE(primeiro->text.contains(QString::fromUtf8("Não Solicitado")));
    // Rows fill from 0 without gaps, so with n orders today the last one is at row n - 1 and row n
    // is empty.
    const int hojeLinha1 = contagem("select count(*) from trelm_pec.ordem_compra_gado where id_linha_producao = 1 and "
                                    "data_abate = trunc(sysdate())");
    const ui::PlannerItem* ultimo = item(0, hojeLinha1 - 1);
    ASSERT_TRUE(ultimo);
    EXPECT_EQ(ultimo->key.toInt(), 3100);
    EXPECT_FALSE(item(0, hojeLinha1));

    // 14 days ago: 3000 pending and released by the monitoring, 3001 a futures order without answer.
    const ui::PlannerItem* a = item(-14, 0);
    const ui::PlannerItem* b = item(-14, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->key.toInt(), 3000);
    EXPECT_EQ(a->font, QColor(Qt::black));
    EXPECT_TRUE(a->text.contains("<font color=\"green\">Liberado</font>"));
    EXPECT_EQ(b->font, QColor(Qt::red)); // closed
    EXPECT_TRUE(b->text.contains("#FFF493") && b->text.contains("Mercado Futuro"));
    // Accepted and refused futures answers.
    EXPECT_TRUE(item(-11, 1)->text.contains("#9EBD79"));
    EXPECT_TRUE(item(-8, 1)->text.contains("#BD7176"));
    // Colours of the situations; yesterday's forecast is closed: button face.
    EXPECT_EQ(item(-13, 0)->font, QColor(Qt::blue));      // 3002 approved
    EXPECT_EQ(item(-12, 0)->key.toInt(), 3005);            // 3004 is on line 2
    EXPECT_EQ(item(-12, 0)->font, QColor(128, 0, 128));   // calculated
    EXPECT_EQ(item(-11, 0)->font, QColor(Qt::magenta));   // 3006 cancelled
    EXPECT_EQ(item(-10, 0)->font, QColor(0, 128, 0));     // 1015 received
    // Asserted first because the next check dereferences the item.
    ASSERT_TRUE(item(-1, 0));
    EXPECT_TRUE(item(-1, 0)->background.has_value());
    EXPECT_FALSE(item(0, 0)->background.has_value());
    // The forecast button follows the current order.
    EXPECT_TRUE(j.B_FecharPrevisao->isVisible());
    // Moving the cursor of MainTable is enough to change the button: an order whose forecast is
    // closed offers to reopen it, an open one offers to close it.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", item(-1, 0)->key));
    EXPECT_EQ(j.B_FecharPrevisao->text(), QString::fromUtf8("&Reabrir Previsão Abate"));
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 3000));
    EXPECT_EQ(j.B_FecharPrevisao->text(), QString::fromUtf8("&Fechar Previsão Abate"));

    // Another line: its own orders.
    j.DBLookupComboBox1->setCurrentIndex(1);
    // Setting the index in code is not a choice by the user, so the handler that loads the line's
    // orders is called by hand.
    j.DBLookupComboBox1CloseUp();
    EXPECT_EQ(j.DBLookupComboBox1->currentText(), "ABATE BOVINOS - LINHA 2");
    EXPECT_EQ(int(j.DBPlanner1->items().size()),
              contagem("select count(*) from trelm_pec.ordem_compra_gado where id_linha_producao = 2 and "
                       "data_abate between trunc(sysdate()) - 14 and trunc(sysdate()) + 14"));
}

TEST_F(OrdemCompraTest, NewOrderNumberDefaultsAndRow)
{
    TF_OrdemCompra& j = mostra();
    std::vector<OperacaoEditor> aberturas;
    // Stands in for the order editor. It records each opening and, for a new order, does the
    // insert itself, which is the step that fills the defaults checked below. It captures locals
    // by reference, so it must not be called once they are gone.
    RegistraEditorOrdemCompra([&](TF_OrdemCompra& lista, OperacaoEditor op) {
        EXPECT_EQ(&lista, &j);
        EXPECT_EQ(F_OrdemCompra(), &j);
        aberturas.push_back(op);
        if (op == OperacaoEditor::Novo)
            lista.MainTable->insert();
    });
    // Counted over both lines, without a condition on id_linha_producao, and before the insert,
    // because the new order's row in the calendar is compared with it below.
    const int noDia = contagem("select count(*) from trelm_pec.ordem_compra_gado where data_abate = trunc(sysdate())");
    // A new order's key and number follow the demo's orders.
    const int chave = contagem("select max(id_ordem_compra_gado) + 1 from trelm_pec.ordem_compra_gado");
    j.B_Novo->click();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0], OperacaoEditor::Novo);
    dataset::Query& q = *j.MainTable;
    ASSERT_EQ(q.state(), dataset::State::Insert);
    EXPECT_EQ(q.fieldByName("Número Ordem Compra").asInteger(), chave);
    EXPECT_EQ(q.fieldByName("ID_ORDEM_COMPRA_GADO").asInteger(), chave);
    EXPECT_EQ(q.fieldByName("Empresa").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("ID_LINHA_PRODUCAO").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("Situação").asString(), "PE");
    // The four dates of a new order start at today, which also places it in today's column.
    for (const char* campo : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        EXPECT_EQ(q.fieldByName(QString::fromUtf8(campo)).asDateTime().date(), hoje()) << campo;
    EXPECT_EQ(q.fieldByName("Comprador").asString(), UsuarioAtual());
    EXPECT_EQ(q.fieldByName("Peso Morto").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("Pesar Balança").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("Código Moeda").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("VALOR_ICMS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("Tipo Frete").asString(), "C");
    EXPECT_EQ(q.fieldByName("TIPO_ABATE").asString(), "P");
    // Only its presence is checked here, not its value.
    EXPECT_FALSE(q.fieldByName("Funrural").isNull());
    EXPECT_EQ(q.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger(), 0);
    // Rows count from zero, so the number of orders already on the day is the next free row: with
    // 5 orders in rows 0 to 4, the new one gets 5.
    EXPECT_EQ(q.fieldByName("CAMPO_RESOURCE").asInteger(), noDia);
    // Drops the new record without saving it, so the next button starts from an existing order.
    q.cancel();

    j.B_Altera->click();
    ASSERT_EQ(aberturas.size(), 2u);
    EXPECT_EQ(aberturas[1], OperacaoEditor::Altera);
    // The edit button leaves this flag set once the editor has returned.
    EXPECT_TRUE(j.reposicionar_calendario);
    // Without an editor the buttons say it is not registered.
    RegistraEditorOrdemCompra({});
    test::ScriptedDialogs dialogos;
    dialogos.ok("Detalhe das Ordens de Compra de Matéria Prima");
    j.B_Altera->click();
}

TEST_F(OrdemCompraTest, DeletionRemovesModificationRequestsFirst)
{
    TF_OrdemCompra& j = mostra();
    // The delete button acts on the current record, so the order is located first.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 3002));
    const int antes = int(j.DBPlanner1->items().size());
    {
        // The inner block ends this dialog script before the next one is set up, so each covers
        // one click.
        test::ScriptedDialogs dialogos;
        dialogos.no("Deseja excluir registro?");
        j.B_Exclui->click();
    }
    // Answering no must leave the order in the database.
    EXPECT_EQ(contagem("select count(*) from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3002"), 1);
    test::ScriptedDialogs dialogos;
    dialogos.yes("Deseja excluir registro?");
    j.B_Exclui->click();
    // The order and its modification requests, with their items and terms, share the same key, so
    // one condition checks that none of the four tables keeps a row.
    for (const char* tabela : {"ordem_compra_gado", "modifica_oc", "modifica_oc_item", "modifica_oc_prazo"})
        EXPECT_EQ(contagem(std::string("select count(*) from trelm_pec.") + tabela + " where id_ordem_compra_gado = 3002"),
                  0) << tabela;
    // Exactly one item leaves the calendar, which shows that it was reloaded and that the other
    // orders stayed.
    EXPECT_EQ(int(j.DBPlanner1->items().size()), antes - 1);
}

TEST_F(OrdemCompraTest, MovingAnItemReschedulesTheOrderThroughTheChecks)
{
    TF_OrdemCompra& j = mostra();
    // Read-only items do not move.
    EXPECT_FALSE(j.DBPlanner1->moveItem(3000, hoje().addDays(-13)));
    j.DBPlanner1->setItemsReadOnly(false);
    EXPECT_TRUE(j.DBPlanner1->moveItem(3000, hoje().addDays(-13)));
    // The date is read back from the database, since the planner's own result does not show that
    // the order was saved.
    EXPECT_EQ(valor("select to_char(data_abate, 'DD/MM/YYYY') from trelm_pec.ordem_compra_gado where "
                    "id_ordem_compra_gado = 3000"),
              hoje().addDays(-13).toString("dd/MM/yyyy").toStdString());
    const ui::PlannerItem* movido = nullptr;
    // Searched by key over the whole calendar, because the row the order takes on its new day is
    // not fixed.
    for (const ui::PlannerItem& i : j.DBPlanner1->items())
        if (i.key.toInt() == 3000)
            movido = &i;
    ASSERT_TRUE(movido);
    EXPECT_EQ(movido->date, hoje().addDays(-13));

    // Outside the company's window the header checks refuse and the order stays.
    db().adminExec("update trelm_pec.parametros set dias_limite_abate = 5");
    test::ScriptedDialogs dialogos;
    dialogos.ok("A Data do Abate deve estar entre: ");
    // moveItem returns true even though the checks refuse the date: the result tells that the move
    // was attempted, not that it was stored. The database query that follows is what proves the
    // refusal.
    EXPECT_TRUE(j.DBPlanner1->moveItem(3000, hoje().addDays(10)));
    EXPECT_EQ(valor("select to_char(data_abate, 'DD/MM/YYYY') from trelm_pec.ordem_compra_gado where "
                    "id_ordem_compra_gado = 3000"),
              hoje().addDays(-13).toString("dd/MM/yyyy").toStdString());
    // The refused edit must be cancelled, not left open, or the next action would start from a
    // half-edited record.
    EXPECT_EQ(j.MainTable->state(), dataset::State::Browse);
}

TEST_F(OrdemCompraTest, SettlementOpensOneReceivedOrderInTheEditor)
{
    std::vector<std::pair<int, QString>> aberturas;
    // Here the editor is reached without the list being shown, so whatever it needs from the list
    // must already be open when it is called.
    RegistraEditorOrdemCompra([&](TF_OrdemCompra& lista, OperacaoEditor op) {
        EXPECT_EQ(op, OperacaoEditor::Altera);
        EXPECT_FALSE(lista.isVisible());
        // The editor and the dialogs read the parameter queries of the order's company.
        EXPECT_TRUE(lista.Q_Parametros->isActive() && lista.Q_Parametro_Compra->isActive() &&
                    lista.Q_Permissao->isActive());
        // The list holds just the requested order, so the current record is the one to edit.
        EXPECT_EQ(lista.MainTable->recordCount(), 1);
        aberturas.emplace_back(lista.MainTable->fieldByName("Número Ordem Compra").asInteger(), lista.form);
    });
    // Checks that the order module has filled in the settlement windows' hook before it is called.
    ASSERT_TRUE(invoicing::Janelas_Acerto().abreOrdemCompra);
    // The editor runs inside this call, so its opening can be checked as soon as the call returns.
    invoicing::Janelas_Acerto().abreOrdemCompra(nullptr, 1, 1, 1001);
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].first, 1001);
    EXPECT_EQ(aberturas[0].second, "F");
    // An order that is not received is not listed: the editor does not open.
    invoicing::Janelas_Acerto().abreOrdemCompra(nullptr, 1, 1, 3000);
    EXPECT_EQ(aberturas.size(), 1u);
    // The list made for the settlement is no longer the current one once the call is over.
    EXPECT_EQ(F_OrdemCompra(), nullptr);
}

TEST_F(OrdemCompraTest, ApproverIsMatchedByWholeName)
{
    // In an SQL LIKE pattern "_" matches any single character, so this name would also fit a user
    // such as TRELM_TEST.
    db().adminExec("insert into trelm_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, 'TRELM_TES_')");
    TF_OrdemCompra& j = lista();
    EXPECT_TRUE(j.Q_Permissao->isEmpty()); // "_" is no wildcard
    // Stored in lower case with a blank on either side, so the match has to ignore case and
    // surrounding spaces.
    db().adminExec("insert into trelm_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, ' " +
                   UsuarioAtual().toLower().toStdString() + " ')");
    // The permissions are read again for company 1 to pick up the new row. One record, with both
    // rows in the table, shows that the first still does not match.
    j.AbreParametros(1);
    EXPECT_EQ(j.Q_Permissao->recordCount(), 1);
}

} // namespace

namespace {

TEST_F(OrdemCompraTest, ClickingAnItemMakesItTheCurrentOrder)
{
    TF_OrdemCompra& j = mostra();
    std::vector<int> abertas;
    // Records the list's current order at the moment of opening, which proves that the click had
    // already moved the cursor.
    RegistraEditorOrdemCompra([&](TF_OrdemCompra& lista, OperacaoEditor) {
        abertas.push_back(int(lista.MainTable->fieldByName("Número Ordem Compra").asInteger()));
    });
    QTableWidget* t = j.DBPlanner1->table();
    // Yesterday is column 13, one before today's column 14.
    const int coluna = j.DBPlanner1->columnOf(hoje().addDays(-1));
    // The table's signal is emitted directly, so no mouse position or scrolling is involved.
    emit t->cellClicked(0, coluna);
    EXPECT_EQ(j.MainTable->fieldByName("Número Ordem Compra").value(), item(-1, 0)->key);
    EXPECT_EQ(j.B_FecharPrevisao->text(), QString::fromUtf8("&Reabrir Previsão Abate"));
    // The single click left yesterday's order current, so getting 3001 shows that the double click
    // selects its own item before it opens the editor.
    emit t->cellDoubleClicked(1, j.DBPlanner1->columnOf(hoje().addDays(-14)));
    EXPECT_EQ(abertas, std::vector<int>{3001});
    // An empty cell does nothing.
    emit t->cellDoubleClicked(50, coluna);
    EXPECT_EQ(abertas.size(), 1u);
}

} // namespace
