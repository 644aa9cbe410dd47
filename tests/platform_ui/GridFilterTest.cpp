// Column filters of the data grid: off by default, values kept per column over the loaded rows,
// the rows hidden in the view while the query keeps them, the menu of a column title, and
// switching the filters off dropping every one.
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/platform_dataset/DatasetFixture.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace trelm;
using ui::GridColumn;
using ui::GridModel;

namespace {

class GridFilterTest : public test::DatasetTest {
protected:
    std::unique_ptr<dataset::Query> query()
    {
        auto q = itemsQuery();
        q->open();
        return q;
    }

    static void addColumns(GridModel& m)
    {
        m.addColumn("ID", "Código", true);
        GridColumn pai;
        pai.fieldName = "ID_PAI";
        pai.kind = GridColumn::PickList;
        pai.pickItems = {"Primeiro", "Segundo"};
        pai.pickValues = {1, 2};
        m.addColumn(pai);
        m.addColumn("NOME", "Nome");
        m.addColumn("VALOR", "Valor");
    }

    static QList<int> shown(ui::DataGrid& g)
    {
        QList<int> rows;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            if (!g.view()->isRowHidden(r))
                rows << r;
        return rows;
    }

    static QAction* action(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

TEST_F(GridFilterTest, FiltersKeepRowsByShownTextOnlyWhileOn)
{
    auto q = query();
    GridModel m(q.get());
    addColumns(m);
    ui::DataGrid grid(&m);

    // Off: a filter set is not kept and every row passes; no menu.
    m.setColumnFilter(2, {"Boi"});
    EXPECT_FALSE(m.isFiltered());
    EXPECT_EQ(shown(grid), (QList<int>{0, 1, 2}));
    EXPECT_EQ(grid.filterMenu(2), nullptr);

    m.setFiltersEnabled(true);
    EXPECT_TRUE(m.columnFilter(2).isEmpty()) << "switching on starts with no filter";
    EXPECT_EQ(m.distinctTexts(1), (QStringList{"Primeiro", "Segundo"}));
    // A money column without a format of its window shows the module's money format.
    EXPECT_EQ(m.distinctTexts(3), (QStringList{"", "100,50", "200,25"}));

    struct Caso {
        int coluna;
        QStringList valores;
        QList<int> linhas;
    };
    const Caso casos[] = {
        {1, {"Primeiro"}, {0, 1}},       // the pick list's text, not the stored value
        {2, {"Vaca", "Novilha"}, {1}},   // both filters at once
        {1, {}, {1, 2}},                 // the first dropped
        {3, {""}, {2}},                  // empty cells
    };
    for (const Caso& c : casos) {
        if (c.coluna == 3)
            m.clearFilters();
        m.setColumnFilter(c.coluna, c.valores);
        EXPECT_EQ(shown(grid), c.linhas) << c.coluna;
    }
    EXPECT_EQ(q->recordCount(), 3) << "the query keeps every row";
    EXPECT_EQ(grid.view()->currentIndex().row(), 2) << "the cursor moves to a shown row";
    EXPECT_EQ(q->recNo(), 2);

    // A reopened query keeps the column's filter.
    q->close();
    q->open();
    EXPECT_EQ(shown(grid), (QList<int>{2}));

    m.setFiltersEnabled(false);
    EXPECT_TRUE(m.columnFilter(3).isEmpty());
    EXPECT_EQ(shown(grid), (QList<int>{0, 1, 2}));
}

TEST_F(GridFilterTest, TitleMenuChecksValuesAndAllDropsThem)
{
    auto q = query();
    GridModel m(q.get());
    addColumns(m);
    ui::DataGrid grid(&m);
    m.setFiltersEnabled(true);

    QMenu* menu = grid.filterMenu(2);
    ASSERT_NE(menu, nullptr);
    QAction* todos = action(menu, "(Todos)");
    ASSERT_NE(todos, nullptr);
    EXPECT_TRUE(todos->isChecked());
    action(menu, "Boi")->trigger();
    action(menu, "Vaca")->trigger();
    EXPECT_EQ(m.columnFilter(2), (QStringList{"Boi", "Vaca"}));
    EXPECT_FALSE(todos->isChecked());
    EXPECT_EQ(shown(grid), (QList<int>{0, 1}));
    action(menu, "Boi")->trigger(); // unchecked again
    EXPECT_EQ(shown(grid), (QList<int>{1}));
    todos->trigger();
    EXPECT_TRUE(m.columnFilter(2).isEmpty());
    EXPECT_FALSE(action(menu, "Vaca")->isChecked());
    EXPECT_EQ(shown(grid), (QList<int>{0, 1, 2}));
    delete menu;

    // The empty cells are offered under their own caption.
    menu = grid.filterMenu(3);
    action(menu, "(Vazios)")->trigger();
    EXPECT_EQ(shown(grid), (QList<int>{2}));
    delete menu;
}

} // namespace
