/*
 * Lists the surcharges of one day in a read-only grid and opens an editor to add, change or delete
 * one of them. The base class lays out the window and gives the query its SQL, while the derived
 * class wires the events and runs the actions. The day in E_Data reaches the query as the text
 * parameter DATA, and a search closes the query, sets that parameter and opens it again. The
 * editor is built on this same MainTable, so it works on the list's current row and needs no copy
 * of it.
 */
#include "invoicing/U_AcrescimoPauta.h"

#include "framework/trelm/U_TRELM.h"
#include "invoicing/PautaSQL.h"
#include "invoicing/U_AcrescimoPautaDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TCF_AcrescimoPauta::TCF_AcrescimoPauta(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_AcrescimoPauta"));
    setWindowTitle(QStringLiteral("Acréscimo Pauta Gado"));
    resize(560, 400);
    MainTable->setSql(invoicing::pauta_sql::AcrescimosDoDia());
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateSql(invoicing::pauta_sql::AtualizacaoAcrescimo());
    auto* modelo = new ui::GridModel(MainTable, this);
    modelo->addColumn({QStringLiteral("DATA"), QStringLiteral("Data"), ui::GridColumn::Text, true, 91});
    modelo->addColumn({QStringLiteral("DESCRICAO"), QStringLiteral("Espécie"), ui::GridColumn::Text, true, 270});
    modelo->addColumn({QStringLiteral("VALOR_ACRESCIMO"), QStringLiteral("Valor Acréscimo"), ui::GridColumn::Text, true, 129});
    auto* l = new QVBoxLayout(Corpo);
    l->setContentsMargins(0, 0, 0, 0);
    auto* painel = new QHBoxLayout();
    auto* rotulo = new QLabel(QStringLiteral("Data"), Corpo);
    E_Data = new QDateEdit(Corpo);
    E_Data->setObjectName(QStringLiteral("E_Data"));
    E_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    E_Data->setCalendarPopup(true);
    painel->addWidget(rotulo);
    painel->addWidget(E_Data);
    painel->addStretch(1);
    l->addLayout(painel);
    DBGrid1 = new ui::DataGrid(modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    l->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Filtro->hide();
}

TF_AcrescimoPauta::TF_AcrescimoPauta(QWidget* parent)
    : TCF_AcrescimoPauta(parent)
{
    LigaCliqueTitulo(DBGrid1);
    // The signal carries an index that isn't needed, so the lambda takes it and runs the handler
    // under the guard itself. A double click therefore does the same as the change button, empty
    // list included.
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ui::guard([this] { B_AlteraClick(); }); });
    // A date set while the window is still hidden starts no search, because FormShow makes the
    // first one itself.
    connect(E_Data, &QDateEdit::dateChanged, this, ui::guarded([this] {
                if (isVisible())
                    B_LocalizaClick();
            }));
    // A new surcharge belongs to the day shown.
    MainTable->afterInsert = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("ID_ACRESCIMO_PAUTA")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACRESCIMO_PAUTA"));
        q.fieldByName(QStringLiteral("DATA")).setValue(E_Data->date().toString(QStringLiteral("dd/MM/yyyy")));
    };
}

void TF_AcrescimoPauta::FormShow()
{
    {
        // Blocks dateChanged while the server's date is put in, so that FormShow reads the day
        // once. The blocker ends with this block, and later changes by the user search again.
        const QSignalBlocker quieto(E_Data);
        E_Data->setDate(DataServidor().date());
    }
    MainTable->setParam(QStringLiteral("DATA"), E_Data->date().toString(QStringLiteral("dd/MM/yyyy")), db::FieldType::String);
    TCF_AcrescimoPauta::FormShow();
    B_LocalizaClick();
}

void TF_AcrescimoPauta::B_LocalizaClick()
{
    TCF_AcrescimoPauta::B_LocalizaClick();
    // The query is closed before the parameter changes, so open() reads the rows of the day now in
    // the field.
    MainTable->close();
    MainTable->setParam(QStringLiteral("DATA"), E_Data->date().toString(QStringLiteral("dd/MM/yyyy")), db::FieldType::String);
    MainTable->open();
}

void TF_AcrescimoPauta::MainTableAfterOpen()
{
    TCF_AcrescimoPauta::MainTableAfterOpen();
    // Set after every open, because B_LocalizaClick reopens the query for each day searched.
    MainTable->fieldByName(QStringLiteral("VALOR_ACRESCIMO")).displayFormat = QStringLiteral("##,###,##0.00");
}

void TF_AcrescimoPauta::B_NovoClick()
{
    // The editor lives for this one action. MainTable's afterInsert hook fills in the key and the
    // day shown.
    TF_AcrescimoPautaDetalhe editor(*MainTable, this);
    editor.NovoRegistro(*MainTable);
}

void TF_AcrescimoPauta::B_AlteraClick()
{
    // A double click on an empty list also arrives here, and there is no row to edit.
    if (MainTable->isEmpty())
        return;
    TF_AcrescimoPautaDetalhe editor(*MainTable, this);
    editor.AlteraRegistro(*MainTable);
}

void TF_AcrescimoPauta::B_ExcluiClick()
{
    if (MainTable->isEmpty())
        return;
    TF_AcrescimoPautaDetalhe editor(*MainTable, this);
    editor.ExcluiRegistro(*MainTable, true, ui::mrNone);
}

} // namespace trelm
