/*
 * Builds a window with a read-only grid of payables and one button below it. The constructor links
 * three objects in a fixed order: the query gets its statement, the model wraps the query and
 * defines the columns, and the grid shows the model. The query is given its statement but not
 * opened here, and the button is created without a handler, so both are left to the user of the
 * public members.
 */
#include "payables/C_OrdemCompraTituloAdiantamento.h"

#include "framework/trelm/Database1.h"
#include "payables/ControlesDesenhados.h"
#include "payables/ConsultasVencimentosNota.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm {

// The order of steps matters: the columns are added before the grid is built, and the widths are
// applied once the grid exists.
TCF_OrdemCompraTituloAdiantamento::TCF_OrdemCompraTituloAdiantamento(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraTituloAdiantamento"));
    setWindowTitle(QStringLiteral("Título Adiantamento"));
    resize(900, 400);
    Q_Titulo_Adiantamento = new dataset::Query(&Database1(), this);
    Q_Titulo_Adiantamento->setObjectName(QStringLiteral("Q_Titulo_Adiantamento"));
    Q_Titulo_Adiantamento->setSql(payables::SqlTituloAdiantamento());
    auto* l = new QVBoxLayout(Corpo);
    Modelo = new ui::GridModel(Q_Titulo_Adiantamento, Corpo);
    // One format shared by the three money columns, so that they read alike.
    const QString valor = QStringLiteral(",0.00");
    Modelo->addColumn({.fieldName = "CODIGO_EMPRESA", .title = "Empresa", .readOnly = true, .width = 60});
    Modelo->addColumn({.fieldName = "DATA_EMISSAO", .title = "Data Emissão", .readOnly = true, .width = 80});
    Modelo->addColumn({.fieldName = "NUMERO_TITULO", .title = "Número Título", .readOnly = true, .width = 100});
    Modelo->addColumn({.fieldName = "ORIGEM_TITULO", .title = "Origem", .readOnly = true, .width = 90});
    Modelo->addColumn({.fieldName = "DATA_VENCIMENTO", .title = "Vencimento", .readOnly = true, .width = 80});
    Modelo->addColumn({.fieldName = "VALOR", .title = "Valor Título", .readOnly = true, .width = 90, .displayFormat = valor});
    Modelo->addColumn(
        {.fieldName = "VALOR_ABERTO", .title = "Valor Aberto", .readOnly = true, .width = 90, .displayFormat = valor});
    Modelo->addColumn({.fieldName = "RESSARCIMENTO_ABERTO", .title = "Ressarcimento em Aberto", .readOnly = true,
                       .width = 90, .displayFormat = valor});
    Modelo->addColumn({.fieldName = "DATA_BAIXA", .title = "Data Liquidação", .readOnly = true, .width = 80});
    Modelo->addColumn({.fieldName = "CODIGO_FORNECEDOR", .title = "Fornecedor", .readOnly = true, .width = 70});
    Modelo->addColumn({.fieldName = "RAZAO_SOCIAL", .title = "Razão Social", .readOnly = true, .width = 220});
    Modelo->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets Ctrl add single rows and Shift a range, while a plain click starts
    // the selection again. With whole rows selected, each choice stands for one payable, whichever
    // cell was clicked.
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->applyWidths();
    // The stretch of 1 gives the grid all the spare height; the button keeps its own height at the
    // bottom right.
    l->addWidget(DBGrid1, 1);
    B_Adiciona = payables::desenho::botao(Corpo, "B_Adiciona", QStringLiteral("Adiciona no Vencimento"));
    l->addWidget(B_Adiciona, 0, Qt::AlignRight);
}

} // namespace trelm
