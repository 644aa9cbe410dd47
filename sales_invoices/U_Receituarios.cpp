/*
 * Lists prescriptions in a read-only grid and prints the selected ones. Printing turns the
 * selected grid rows into ID_EMISSAO_RECEITUARIO values, stores them under key 0 of the IN-clause
 * list and then calls the browse's Imprime_Receituario. The query's current record matters as well
 * as the grid's selection, because printing is refused when that record is not selected.
 */
#include "sales_invoices/U_Receituarios.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"
#include "sales_invoices/Receituarios.h"
#include "sales_invoices/U_Nota_Faturada.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

TF_Receituarios::TF_Receituarios(TF_Nota_Faturada& browse)
    : TF_Single_Form(&browse)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_Receituarios"));
    setWindowTitle(QStringLiteral("Receituarios"));
    resize(900, 460);
    B_SelecionarTodos = NovoBotao(ToolBar1, QStringLiteral("B_SelecionarTodos"), QStringLiteral("&Selecionar Todos"), QString(),
                                  [this] { B_SelecionarTodosClick(); });
    B_Imprimir = NovoBotao(ToolBar1, QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"), QString(), [this] { B_ImprimirClick(); });
    // "Selecionar Todos" of the menu has no action; "Imprimir" presses the button.
    NovoItem(PopupMenu1, QStringLiteral("SelecionarTodos1"), QStringLiteral("Selecionar Todos"), QKeySequence(Qt::CTRL | Qt::Key_A),
             std::function<void()>());
    // The item is tied to the button itself, so B_Imprimir has to be created before this call.
    NovoItem(PopupMenu1, QStringLiteral("Imprimir1"), QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprimir);
    Q_ReceituarioB = new dataset::Query(&Database1(), this);
    Q_ReceituarioB->setObjectName(QStringLiteral("Q_ReceituarioB"));
    // The constructor only assigns the SQL and does not open the query itself.
    Q_ReceituarioB->setSql(sales_invoices::SqlReceituario(false));
    Modelo = new ui::GridModel(Q_ReceituarioB, this);
    const std::pair<const char*, const char*> colunas[] = {{"NUMERO_RECEITA", "Receita"}, {"NOTA_SAIDA", "Nota"},
                                                           {"PRODUTO", "Produto"},        {"RAZAO_SOCIAL_CLIENTE", "Cliente"},
                                                           {"NOME_PROPRIEDADE", "Propriedade"}, {"DESCRICAO_CULTURA", "Cultura"},
                                                           {"DIAGNOSTICO", "Diagnóstico"}};
    for (const auto& [campo, titulo] : colunas)
        Modelo->addColumn({.fieldName = QString::fromLatin1(campo), .title = QString::fromUtf8(titulo), .readOnly = true});
    Modelo->setReadOnly(true);
    auto* corpo = new QVBoxLayout(Corpo);
    DBGrid1 = new ui::DataGrid(Modelo, Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Whole-row selection matters to B_ImprimirClick, since selectedRows() returns only rows that
    // are selected across all columns.
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    corpo->addWidget(DBGrid1);
}

void TF_Receituarios::B_SelecionarTodosClick()
{
    DBGrid1->view()->selectAll();
    // Puts the current record on a selected row, which B_ImprimirClick requires.
    Q_ReceituarioB->first();
}

void TF_Receituarios::B_ImprimirClick()
{
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid1->view()->selectionModel()->selectedRows())
        linhas << i.row();
    // An empty selection is refused, and so is one that leaves out the current record: with rows 2
    // and 4 selected and recNo() at 5, nothing prints.
    if (linhas.isEmpty() || !linhas.contains(Q_ReceituarioB->recNo())) {
        ui::information(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) receituario(s) !"));
        DBGrid1->view()->setFocus();
        return;
    }
    // Key 0 is emptied first, or prescriptions from an earlier print would be printed again with
    // these.
    LimpaClausulaIn(0);
    for (int linha : linhas)
        InsereClausulaIn(0, Q_ReceituarioB->valueAt(linha, QStringLiteral("ID_EMISSAO_RECEITUARIO")));
    browse_.Imprime_Receituario();
}

} // namespace trelm
