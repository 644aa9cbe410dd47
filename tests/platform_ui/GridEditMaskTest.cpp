// A grid column with an edit mask: its cell editor takes only what the mask allows, shows the
// stored value laid into the mask and stores what a masked edit stores (literals kept unless
// the mask drops them, an empty mask leaving the field null).
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/platform_dataset/DatasetFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace trelm;
using ui::GridColumn;
using ui::GridModel;

namespace {

class GridEditMaskTest : public test::DatasetTest {};

TEST_F(GridEditMaskTest, CellTypesThroughTheMaskAndStoresLikeAMaskedEdit)
{
    struct Caso {
        QString mascara;
        QString digitado;
        QVariant gravado;
        QString mostrado;  // what the editor opens on afterwards
    };
    const Caso casos[] = {
        {"0000000 0", "12345678", "1234567 8", "1234567 8"},
        {"0000000 0", "12ab345678", "1234567 8", "1234567 8"},  // letters are refused by the mask
        {"000.000;0;_", "123456", "123456", "123.456"},       // literals dropped when the mask says so
        {"9999999 9", "", QVariant(), ""},                   // nothing typed: null, not the blanks
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.mascara + " / " + c.digitado).toStdString());
        auto q = itemsQuery();
        q->setCachedUpdates(true);
        q->open();
        GridModel m(q.get());
        m.addColumn("ID", "Código", true);
        GridColumn nome;
        nome.fieldName = "NOME";
        nome.editMask = c.mascara;
        const int coluna = m.addColumn(nome);
        ui::DataGrid grid(&m);
        grid.resize(500, 300);
        grid.show();

        const QModelIndex celula = m.index(0, coluna);
        grid.view()->setCurrentIndex(celula);
        grid.view()->edit(celula);
        auto* editor = qobject_cast<QLineEdit*>(grid.view()->indexWidget(celula));
        if (!editor)
            editor = grid.view()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->inputMask().isEmpty());
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        editor->home(false);
        QTest::keyClicks(editor, c.digitado);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();

        EXPECT_EQ(q->fieldByName("NOME").value(), c.gravado);
        EXPECT_EQ(m.data(celula, Qt::EditRole).toString(), c.mostrado);
        q->cancel();
    }
}

} // namespace
