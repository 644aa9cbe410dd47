// "Detalhes do Faturamento de Entrada" offscreen over the demo: what it shows when opened from
// the main window, the refusals of the settlement operations, the deletion of a settlement and
// the close check.

#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace trelm;

namespace {

using test::DetalheTest;

QColor corTexto(ui::GridModel& m, int linha)
{
    return m.data(m.index(linha, 0), Qt::ForegroundRole).value<QColor>();
}

TEST_F(DetalheTest, OpensFromTheMainWindowWithTheSettlementsAndTheirDocuments)
{
    posiciona(1006);
    test::ScriptedDialogs dialogos;
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& h = dynamic_cast<TF_FaturamentoDetalhe&>(d);
        visto = true;
        EXPECT_EQ(h.windowTitle(), "Detalhes do Faturamento de Entrada");
        EXPECT_EQ(h.Q_Acerto->recordCount(), 2);
        EXPECT_EQ(h.ModeloAcerto->data(h.ModeloAcerto->index(0, 1), Qt::DisplayRole).toString(), "PAULO ROBERTO ALVES");
        h.DBGrid1->view()->clearFocus();
        EXPECT_EQ(corTexto(*h.ModeloAcerto, 0), QColor(Qt::black));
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

} // namespace
