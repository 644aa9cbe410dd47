/*
 * Adapts the TF_EntryGrid5 browse window to a filter and sort that work on the statement's text.
 * FormShow keeps the starting statement in SQL_INICIAL_Filtro and sets the buttons from the
 * rights, so it has to run before a filter is asked for. The filter hands that statement, the last
 * criteria and the last sort to the registered function, then reopens MainTableFiltro with the
 * result. Title clicks feed the same state: LembraOrdem notes the sorted field so that the next
 * filter can use it.
 */
#include "framework/forms/U_EntryGrid2.h"

#include "framework/forms/Direitos.h"
#include "framework/forms/Grades.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace trelm {

namespace {

// One function shared by all windows, built on first use and empty until RegistraFiltroGlobal
// fills it.
FiltroGlobal& filtroGlobal()
{
    static FiltroGlobal filtro;
    return filtro;
}

// Walks up the owners of the query to the nearest older browse window and stops there. Only a sort
// of that window's MainTableFiltro is noted; sorting another query it owns, such as a detail list,
// changes nothing. The field is kept in double quotes and without direction: NOME becomes "NOME".
void LembraOrdem(dataset::Query& query, const QString& campo)
{
    for (QObject* o = query.parent(); o; o = o->parent())
        if (auto* janela = qobject_cast<TF_EntryGrid2*>(o)) {
            if (janela->MainTableFiltro == &query)
                janela->ULTIMO_ORDER_BY_Filtro = QLatin1Char('"') + campo + QLatin1Char('"');
            return;
        }
}

} // namespace

FiltroGlobal RegistraFiltroGlobal(FiltroGlobal filtro)
{
    FiltroGlobal anterior = std::move(filtroGlobal());
    filtroGlobal() = std::move(filtro);
    return anterior;
}

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent)
    : TF_EntryGrid5(parent)
{
    // No search buttons in this generation.
    B_Localiza->setVisible(false);
    B_Pesquisa_Principal->setVisible(false);
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Permissoes1 = new QAction(QStringLiteral("Permissões"), PopupMenu1);
    Permissoes1->setObjectName(QStringLiteral("Permissoes1"));
    PopupMenu1->addAction(Permissoes1);
    setKeyPreview({.memoKeepsEnter = false, .gridMovesColumn = false});
}

// Does not call the base FormShow, so the criteria table of the newer filter is not opened here.
void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Taken before any filter replaces the text, so filters start from this statement and do not
    // pile up on each other.
    SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    QApplication::processEvents();
    const TDireitos direitos = LeDireitos(*MainTable->session());
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    // The afterOpen event ends in Ativa_Desativa_Botoes, which is empty in this class, so the
    // states set above hold even for an empty list.
    MainTable->open();
}

void TF_EntryGrid2::B_FiltroClick()
{
    // Works on a copy, so registering another dialog while this one is running does not destroy
    // the function being executed.
    const FiltroGlobal filtro = filtroGlobal();
    if (!filtro || !MainTableFiltro)
        return;
    const TResultadoFiltroGlobal r =
        filtro({SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, ULTIMA_CONDICAO_EXTRA, ULTIMO_ORDER_BY_Filtro}, this);
    // An unchanged statement leaves both the open list and the remembered criteria as they were.
    if (r.sql.compare(MainTableFiltro->sqlText(), Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = r.criterio;
    ULTIMO_ORDER_BY_Filtro = r.orderBy;
    ui::WaitCursor ampulheta;
    MainTableFiltro->close();
    MainTableFiltro->setSql(QStringList{r.sql});
    for (const db::Param& p : r.parametros.items())
        MainTableFiltro->setParam(p.name, p.value, p.type);
    MainTableFiltro->open();
}

void TF_EntryGrid2::B_PrintClick()
{
    ui::DataGrid* grade = GradeListagem();
    if (!grade)
        return;
    const GridKind tipo = grade == Grid ? GridKind::Plain : grade == cxGridTV ? GridKind::TableView : GridKind::BandedView;
    // The data-aware grid goes to the older listing; the grid views print as the current browse's.
    ImprimeListagem(*grade->view(), tipo, QStringLiteral("Listagem ") + windowTitle(), this,
                    grade == Grid ? Listagem::Antiga : Listagem::Atual);
}

void TF_EntryGrid2::OnCliqueTitulo(dataset::Query& query, const QString& campo)
{
    // If the reopen throws, the previously remembered sort stays.
    ReabreOrdenado(query, campo, dataset::OrderByStyle::Toggle);
    LembraOrdem(query, campo);
}

// Returns without sorting when there is no grid, model or query, or when the column is out of
// range: with 5 columns, 0 to 4 are accepted.
void OrdenaGridPorColuna(ui::DataGrid* grade, int coluna)
{
    ui::GridModel* modelo = grade ? grade->model() : nullptr;
    if (!modelo || !modelo->query() || coluna < 0 || coluna >= int(modelo->columns().size()))
        return;
    const QString campo = modelo->columns()[size_t(coluna)].fieldName;
    ReabreOrdenado(*modelo->query(), campo, dataset::OrderByStyle::Plain);
    LembraOrdem(*modelo->query(), campo);
}

} // namespace trelm
