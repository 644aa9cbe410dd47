// Widths of the data grid's columns: never narrower than their titles; a column without a width
// of its window as wide as the texts of its first rows (up to a limit), one with a width grown
// to them; a column the user sized keeps its width when the rows are read again.
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/platform_dataset/DatasetFixture.h"

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace trelm;
using ui::DataGrid;
using ui::GridColumn;
using ui::GridModel;

namespace {

class GridWidthsTest : public test::DatasetTest {};

} // namespace

TEST_F(GridWidthsTest, ColumnsFitTheirTitlesAndTheirFirstRows)
{
    const QString descricao = QStringLiteral("COBRANCA SIMPLES BANCO DO BRASIL CARTEIRA 17");
    dataset::Query q(&session());
    q.setSql(QStringList{"select 1 id, '" + descricao + "' descricao, 'MS' uf, rpad('X', 400, 'X') observacao from dual"});
    GridModel m(&q);
    m.addColumn({.fieldName = "ID", .title = "Código", .width = 30});
    m.addColumn({.fieldName = "DESCRICAO", .title = "Descrição"});
    m.addColumn({.fieldName = "UF", .title = "Unidade da Federação do Cliente", .width = 25});
    m.addColumn({.fieldName = "OBSERVACAO", .title = "Obs"});
    DataGrid grid(&m);
    const QFontMetrics fm = grid.view()->fontMetrics();
    const auto largura = [&](int c) { return grid.view()->columnWidth(c); };

    // Before any row: the titles, and the view's usual width where the window gives none.
    EXPECT_GE(largura(2), fm.horizontalAdvance("Unidade da Federação do Cliente"));
    EXPECT_EQ(largura(1), grid.view()->horizontalHeader()->defaultSectionSize());

    q.open();
    EXPECT_GE(largura(1), fm.horizontalAdvance(descricao)) << "the description shows whole";
    EXPECT_GE(largura(0), 30);
    EXPECT_LT(largura(0), 100) << "a given width only grows to what its texts need";
    EXPECT_LE(largura(3), DataGrid::kContentWidthLimit) << "a very long text stops at the limit";

    // The user's width stays over a new reading of the rows.
    grid.view()->horizontalHeader()->resizeSection(1, 60);
    q.close();
    q.open();
    EXPECT_EQ(largura(1), 60);
}
