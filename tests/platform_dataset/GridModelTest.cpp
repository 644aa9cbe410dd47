/*
 * Checks the grid model and the grid widget against a live query: what the model shows, what an
 * edit through it does to the query, and how the grid's current cell and the query's current row
 * follow each other. The query is built first and handed over as a raw pointer, so it must outlive
 * the model and the grid. Expected figures rest on three rows in id order with the values 100.50,
 * 200.25 and null, and number texts use a comma for decimals and a dot for thousands.
 */
#include "platform/dataset/SqlLines.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "tests/platform_dataset/DatasetFixture.h"
#include "tests/support/ModelChecker.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace trelm;
using dataset::Query;
using ui::GridColumn;
using ui::GridModel;

class GridModelTest : public trelm::test::DatasetTest {
protected:
    std::unique_ptr<Query> query()
    {
        auto q = std::make_unique<Query>(&session());
        // ATIVO is computed by the select: 'S' for the two rows whose id_pai is 1, 'N' for the
        // third. The ORDER BY marker needs its own line, because the title click later replaces
        // the line after it.
        q->setSql(QStringList{"select id, nome, valor, case when id_pai = 1 then 'S' else 'N' end ativo, id_pai",
                              "  from trelm.ds_item", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "order by id"});
        // The query has no update statements, so without cached updates edit() would throw. It
        // also keeps posted rows inside the query.
        q->setCachedUpdates(true);
        q->open();
        return q;
    }

    static void addColumns(GridModel& m)
    {
        // The third argument makes the column read-only; the flags of column 0 are later expected
        // without ItemIsEditable.
        m.addColumn("ID", "Código", true);
        m.addColumn("NOME", "Nome");
        GridColumn valor;
        valor.fieldName = "VALOR";
        valor.title = "Valor";
        valor.displayFormat = "##,###,##0.00";
        // addColumn gives back the column's index, which setFooter needs: the sum sits under
        // column 2, the count under column 4.
        m.setFooter(m.addColumn(valor), ui::FooterKind::Sum);
        GridColumn ativo;
        ativo.fieldName = "ATIVO";
        ativo.kind = GridColumn::Check;
        m.addColumn(ativo);
        GridColumn pai;
        pai.fieldName = "ID_PAI";
        pai.kind = GridColumn::PickList;
        pai.pickItems = {"Primeiro", "Segundo"};
        // Items and values pair up by position: id_pai 2 shows "Segundo", and choosing "Primeiro"
        // stores 1. Both lists must keep the same order and length.
        pai.pickValues = {1, 2};
        m.setFooter(m.addColumn(pai), ui::FooterKind::Count);
    }
};

TEST_F(GridModelTest, ShowsFormatsSumsAndEditsThroughTheQuery)
{
    auto q = query();
    GridModel m(q.get());
    addColumns(m);
    test::ModelChecker verificador(&m);
    // The band starts at column 2 and spans two columns, so column 3 belongs to band 0 and column
    // 0 to none, which reads as -1.
    m.addBand({"Valores", 2, 2});
    // Returning nullopt gives an invalid BackgroundRole value, which leaves the cell to its normal
    // colour.
    m.background = [&](int row, int) -> std::optional<QColor> {
        if (q->valueAt(row, "VALOR").isNull())
            return QColor(Qt::red);
        return std::nullopt;
    };
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(m.data(m.index(0, 2), Qt::DisplayRole).toString(), "100,50");
    EXPECT_EQ(m.data(m.index(2, 2), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(m.data(m.index(0, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.data(m.index(2, 3), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.data(m.index(2, 4), Qt::DisplayRole).toString(), "Segundo");
    EXPECT_EQ(m.data(m.index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
    // 100.50 + 200.25; the null row adds nothing.
    EXPECT_EQ(m.footerText(2), "300,75");
    EXPECT_EQ(m.footerText(4), "3");
    EXPECT_EQ(m.bandOf(3), 0);
    EXPECT_EQ(m.bandOf(0), -1);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 3)) & Qt::ItemIsUserCheckable);

    // An edit moves the query to the row and puts it in edit.
    EXPECT_TRUE(m.setData(m.index(2, 2), "1.000,25", Qt::EditRole));
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->state(), dataset::State::Edit);
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 1000.25);
    // The footer already counts the value still in edit, before post: 100.50 + 200.25 + 1000.25 =
    // 1301.00.
    EXPECT_EQ(m.footerText(2), "1.301,00");
    EXPECT_TRUE(m.setData(m.index(2, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q->fieldByName("ativo").asString(), "S");
    EXPECT_TRUE(m.setData(m.index(2, 4), "Primeiro", Qt::EditRole));
    EXPECT_EQ(q->fieldByName("id_pai").asInteger(), 1);
    q->post();
    EXPECT_TRUE(q->updatesPending());

    // Inserted and cancelled rows reach the view.
    q->append();
    EXPECT_EQ(m.rowCount(), 4);
    q->cancel();
    EXPECT_EQ(m.rowCount(), 3);

    // The read-only view of an editor.
    m.setReadOnly(true);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 1), "x", Qt::EditRole));
}

TEST_F(GridModelTest, AverageFooterLeavesNullValuesOut)
{
    auto q = query();
    GridModel m(q.get());
    GridColumn valor;
    valor.fieldName = "VALOR";
    valor.displayFormat = "##,###,##0.00";
    m.setFooter(m.addColumn(valor), ui::FooterKind::Average, "#,##0.00");
    EXPECT_EQ(m.footerText(0), "150,38"); // (100.50 + 200.25) / 2, the null row left out
    q->setRecNo(0);
    q->edit();
    q->fieldByName("valor").setValue(QVariant());
    // With the first value nulled, one value is left, so the average is 200.25 / 1.
    EXPECT_EQ(m.footerText(0), "200,25");
}

TEST_F(GridModelTest, BadCellInputIsRefusedWithItsMessage)
{
    auto q = query();
    GridModel m(q.get());
    addColumns(m);
    test::ModelChecker verificador(&m);
    test::ScriptedDialogs script;
    // The expected message is queued before the edit, since the dialog appears inside setData.
    script.ok("'abc' não é um valor numérico válido");
    EXPECT_FALSE(m.setData(m.index(0, 2), "abc", Qt::EditRole));
    EXPECT_DOUBLE_EQ(q->fieldByName("valor").asFloat(), 100.5);
}

TEST_F(GridModelTest, TitleClickReachesTheWindowAndTheGridFollowsTheQuery)
{
    auto q = query();
    GridModel m(q.get());
    addColumns(m);
    test::ModelChecker verificador(&m);
    ui::DataGrid grid(&m);
    grid.resize(600, 300);
    grid.show();

    QString clicked;
    ui::connectGuarded(&m, &GridModel::titleClicked, &grid, [&](int, const QString& field) {
        clicked = field;
        // The text is rewritten while the query is closed, and the reopening brings the rows in
        // the new order: Boi, Novilha, Vaca.
        q->close();
        dataset::rewriteOrderBy(q->sql(), field, dataset::OrderByStyle::Browse);
        q->open();
    });
    emit grid.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, "NOME");
    EXPECT_EQ(q->sql().last(), "ORDER BY \"NOME\"");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Boi");
    EXPECT_EQ(m.data(m.index(2, 1), Qt::DisplayRole).toString(), "Vaca");

    q->last();
    EXPECT_EQ(grid.view()->currentIndex().row(), 2);
    grid.view()->setCurrentIndex(m.index(1, 1));
    EXPECT_EQ(q->recNo(), 1);
    grid.nextColumn();
    EXPECT_EQ(grid.view()->currentIndex().column(), 2);
    grid.view()->setCurrentIndex(m.index(1, 4));
    grid.nextColumn(); // wraps to the first column
    EXPECT_EQ(grid.view()->currentIndex().column(), 0);

    // Enter in the grid of a window with Enter as Tab moves to the next column.
    ui::installEnterAsTab(&grid);
    // focusWidget() reports a widget of the active window, so the grid is activated and the
    // pending events run before Enter is sent.
    QApplication::setActiveWindow(&grid);
    grid.view()->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(grid.view(), &enter);
    EXPECT_EQ(grid.view()->currentIndex().column(), 1);
    // The key moved the cell from column 0 to 1 without passing the focus to another widget.
    EXPECT_EQ(QApplication::focusWidget(), grid.view());
}
