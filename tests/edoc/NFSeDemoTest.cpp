// The demo's service note: from the manual-note browse, its e-document button opens the NFS-e tab
// of the e-document window with the note in typing, and the note's RPS is built.

#include "edoc/U_eDoc.h"
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace trelm;

namespace {

// Finds one service note in the manual-note browse, opens the e-document window from that browse
// and inspects it while it is modal. The checks on the window run in a handler registered before
// the button is clicked, and a flag shared with the test body shows that the handler ran. Inside
// it, the visible tab, the query row, the grid and the generated RPS lines are all compared for
// note 3801.
class NFSeDemoTest : public test::EdocTest {};

TEST_F(NFSeDemoTest, TheServiceNoteOpensOnTheNFSeTabFromTheManualNoteBrowse)
{
    // The window is created through its menu path and owned by the test. A path that yields
    // another window type makes the cast null and stops the test at the assertion.
    std::unique_ptr<TF_Nota_Avulsa> browse(
        dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(browse);
    browse->show();
    browse->AbreEmpresas(1);
    // The note has to be dated within the last 30 days to be listed, and all six status boxes are
    // ticked so that its status cannot filter it out.
    browse->ADTDataInicial->setDate(QDate::currentDate().addDays(-30));
    browse->ADTDataFinal->setDate(QDate::currentDate());
    for (QCheckBox* c : {browse->CkbAbertas, browse->CkbDivergentes, browse->CkbEmEmissao, browse->CkbEmitidas,
                         browse->CkbCanceladas, browse->CkbDenegadas})
        c->setChecked(true);
    browse->B_LocalizaClick();
    dataset::Query& notas = *browse->Q_Nota_Saida;
    ASSERT_TRUE(notas.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 3801));
    auto* grade = browse->DBGrid1->view();
    // The record number that locate() leaves current is used directly as the grid row, so the
    // selected row and the current record are the same note.
    grade->selectionModel()->select(grade->model()->index(notas.recNo(), 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    test::ScriptedDialogs dialogos;
    // Without this flag the test would pass with no window opened, because the expectations in the
    // handler would simply not run.
    bool visto = false;
    dialogos.modal([&](QDialog& d) {
        auto& j = static_cast<TF_eDoc&>(d);
        visto = true;
        EXPECT_EQ(j.PageControl1->currentWidget(), j.TabSheetNFSe);
        // A tab must be visible exactly when it is the NFS-e one, so an extra visible tab fails as
        // much as a hidden NFS-e tab.
        for (int i = 0; i < j.PageControl1->count(); ++i)
            EXPECT_EQ(j.PageControl1->isTabVisible(i), j.PageControl1->widget(i) == j.TabSheetNFSe) << i;
        ASSERT_EQ(j.Q_NFSe->recordCount(), 1);
        EXPECT_EQ(j.Q_NFSe->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value().toInt(), 3801);
        EXPECT_EQ(j.Q_NFSe->fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("D"));
        // Every column of the tab's grid shows a field of its query; the "Nota" column the number.
        const ui::GridModel& grade = *j.ModeloNFSe;
        for (const ui::GridColumn& c : grade.columns())
            EXPECT_TRUE(j.Q_NFSe->findField(c.fieldName)) << c.fieldName.toStdString();
        const int nota = grade.columnOf(QStringLiteral("NUMERO_DOCUMENTO"));
        ASSERT_GE(nota, 0);
        EXPECT_EQ(grade.headerData(nota, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nota"));
        const QString numero = j.Q_NFSe->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString();
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_EQ(grade.data(grade.index(0, nota), Qt::DisplayRole).toString(), numero);

        // Just the note's id is given, and gerarNFSe fills the list. Contains() matches a whole
        // "key=value" line, not a part of one.
        edoc::TNFe nfe;
        nfe.id_nota = 3801;
        j.gerarNFSe(nfe);
        EXPECT_TRUE(nfe.NFe.contains(QStringLiteral("RazaoSocialTomador=PECUARIA PANTANAL S/A"))) << nfe.NFe.join('\n').toStdString();
        EXPECT_TRUE(nfe.NFe.contains(QStringLiteral("DiscriminacaoServico=ABATE DE BOVINOS POR CABECA")));
        // Closing the window ends its modal loop, so that click() can return to the test.
        d.reject();
    });
    browse->b_eDoc->click();
    EXPECT_TRUE(visto);
}

} // namespace
