// The note editor's "Container" tab: the service orders and containers of a note whose category
// asks for them, edited in the container dialog.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/ConsultasItensNotaAvulsa.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/RegrasItensNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Container.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

// Builds the tab from the inside out: query, grid model, buttons, grid, query hooks, and last the
// dialog, which binds to Q_Container and so needs it to exist. The hooks sit on the query rather
// than on the buttons, so they apply to a row whichever way it is inserted or posted.
void TF_Nota_Avulsa_Detalhe::criaContainer()
{
    Q_Container = new dataset::Query(&Database1(), this);
    Q_Container->setObjectName(QStringLiteral("Q_Container"));
    Q_Container->setSql(sales_invoices::SqlContainer());
    Q_Container->setUpdateSql(sales_invoices::UpdateContainer());
    Q_Container->setCachedUpdates(true);
    ModeloContainer = new ui::GridModel(Q_Container, this);
    ModeloContainer->addColumn({.fieldName = QStringLiteral("NUMERO_OS"), .title = QString::fromUtf8("Número OS"), .readOnly = true, .width = 140});
    ModeloContainer->addColumn(
        {.fieldName = QStringLiteral("NUMERO_CONTAINER"), .title = QString::fromUtf8("Número Container"), .readOnly = true, .width = 160});
    ModeloContainer->addColumn({.fieldName = QStringLiteral("TIPO_CONTAINER"), .title = QStringLiteral("Tipo Container"), .readOnly = true, .width = 120});
    // The grid only displays; rows are changed through the dialog, which works on the same query.
    ModeloContainer->setReadOnly(true);
    B_IncluiContainer = sales_invoices::BotaoSemTexto(tsContainer, "B_IncluiContainer", "list-add", QStyle::SP_FileDialogNewFolder,
                                                      QStringLiteral("Inclui Item"));
    B_AlteraContainer = sales_invoices::BotaoSemTexto(tsContainer, "B_AlteraContainer", "document-edit", QStyle::SP_FileDialogDetailedView,
                                                      QStringLiteral("Altera Item"));
    B_ExcluiContainer = sales_invoices::BotaoSemTexto(tsContainer, "B_ExcluiContainer", "list-remove", QStyle::SP_TrashIcon,
                                                      QStringLiteral("Exclui Item"));
    DBGridContainer = sales_invoices::GradeComBotoes(tsContainer, ModeloContainer, "DBGridContainer",
                                                     {B_IncluiContainer, B_AlteraContainer, B_ExcluiContainer});
    connect(B_IncluiContainer, &QPushButton::clicked, this, ui::guarded([this] { B_IncluiContainerClick(); }));
    connect(B_AlteraContainer, &QPushButton::clicked, this, ui::guarded([this] { B_AlteraContainerClick(); }));
    connect(B_ExcluiContainer, &QPushButton::clicked, this, ui::guarded([this] { B_ExcluiContainerClick(); }));
    // A double click goes through the edit button, so it does nothing when that button is disabled
    // for an empty list or a closed note.
    connect(DBGridContainer->view(), &QTableView::doubleClicked, this, ui::guarded([this] {
        if (B_AlteraContainer->isEnabled())
            B_AlteraContainer->click();
    }));

    Q_Container->afterOpen = [this](dataset::Query& q) {
        // A closed note keeps its buttons as the screen lock left them.
        if (b_conferir_nota->text() == QLatin1String("&Reabrir"))
            return;
        // Editing and deleting need a row, so both follow whether the list is empty. The insert
        // button is left alone, because an empty list is exactly where the first row is added.
        B_AlteraContainer->setEnabled(!q.isEmpty());
        B_ExcluiContainer->setEnabled(!q.isEmpty());
    };
    // Gives each new row its key from the sequence and links it to the current note. Neither field
    // is shown in the dialog, so the user could not supply them.
    Q_Container->afterInsert = [this](dataset::Query& c) {
        c.fieldByName(QStringLiteral("ID_NOTA_SAIDA_ORDEM_SERVICO"))
            .setValue(ProximoSequencial(TrechoSQL::doPrograma(QStringLiteral("TRELM_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO"))));
        c.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(valor("SEQUENCIAL_NOTA_SAIDA"));
    };
    // An empty text from RecusaContainer means the row is accepted. Otherwise the reason is shown
    // and the abort stops the post, leaving the row to be corrected.
    Q_Container->beforePost = [](dataset::Query& c) {
        const QString recusa = sales_invoices::RecusaContainer(c.fieldByName(QStringLiteral("NUMERO_OS")).asString(),
                                                               c.fieldByName(QStringLiteral("NUMERO_CONTAINER")).asString(),
                                                               c.fieldByName(QStringLiteral("TIPO_CONTAINER")).asString());
        if (!recusa.isEmpty()) {
            ui::information(recusa);
            platform::silentAbort();
        }
    };
    F_Nota_Avulsa_Detalhe_Container = new TF_Nota_Avulsa_Detalhe_Container(*Q_Container, this);
}

// Reloads the rows of the current note. The query is closed first so that the new parameter takes
// effect, and reopening also fires afterOpen, which brings the edit and delete buttons in line
// with the rows found.
void TF_Nota_Avulsa_Detalhe::abreContainer()
{
    Q_Container->close();
    Q_Container->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), valor("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    Q_Container->open();
}

void TF_Nota_Avulsa_Detalhe::B_IncluiContainerClick()
{
    // The note's pending changes are saved before the dialog opens, since the new row refers to
    // the note by its key.
    gravaNotaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->NovoRegistro(*Q_Container);
    // Reopening after an insert enables the edit and delete buttons once the first row exists.
    abreContainer();
}

// Does not reopen the list, unlike insert and delete: an edit leaves the number of rows as it was,
// so the buttons stay right.
void TF_Nota_Avulsa_Detalhe::B_AlteraContainerClick()
{
    gravaNotaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->AlteraRegistro(*Q_Container);
}

void TF_Nota_Avulsa_Detalhe::B_ExcluiContainerClick()
{
    gravaNotaSeEditando();
    F_Nota_Avulsa_Detalhe_Container->ExcluiRegistro(*Q_Container);
    // When the last row has gone, the reload finds an empty list and disables editing and
    // deleting.
    abreContainer();
}

} // namespace trelm
