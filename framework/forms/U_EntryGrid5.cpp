/*
 * Runs the common part of a browse window: it builds the buttons, menu and queries, reads the
 * rights, and keeps the commands in step with the list. Opening, posting and deleting in MainTable
 * all lead to Ativa_Desativa_Botoes, which derives the button states from the rights and from
 * whether there is a record, then copies them to the menu. FormShow must therefore read the rights
 * before it opens MainTable. Filter criteria outlive each dialog in Q_Criterio_Filtro2, which is
 * open from FormShow to FormClose. Title clicks reopen the query with a new sort.
 */
#include "framework/forms/U_EntryGrid5.h"

#include "framework/forms/Grades.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/SqlLines.h"
#include "platform/lang/Language.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace trelm {

namespace {

// Holds the one dialog factory shared by all browse windows; it is empty until one is registered.
FabricaFiltroGlobal2& fabricaFiltro()
{
    static FabricaFiltroGlobal2 fabrica;
    return fabrica;
}

} // namespace

FabricaFiltroGlobal2 RegistraFiltroGlobal2(FabricaFiltroGlobal2 fabrica)
{
    // Handing back the old factory lets a caller put it back later. The moved-from function has no
    // defined content, so it is overwritten at once.
    FabricaFiltroGlobal2 anterior = std::move(fabricaFiltro());
    fabricaFiltro() = std::move(fabrica);
    return anterior;
}

// The two queries must list their fields in the same order, because names are not compared. The
// source has to stay open, and it must not be the target, which is closed before anything is read.
void CopiaRegistros(dataset::Query& origem, dataset::Query& destino)
{
    destino.close();
    destino.open();
    // The shorter field list sets the limit: with 6 source and 5 target fields, positions 0 to 4
    // are copied.
    const int campos = std::min(origem.fieldCount(), destino.fieldCount());
    for (int linha = 0; linha < origem.recordCount(); ++linha) {
        destino.append();
        for (int i = 0; i < campos; ++i)
            destino.field(i).setValue(origem.valueAt(linha, i));
        destino.post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    // The audit log writes only once a browse window has been created.
    MarcaJanelaNavegacaoCriada();

    B_Novo = NovoBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"),
                       [this] { B_NovoClick(); });
    B_Altera = NovoBotao(ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                         QStringLiteral("Altera o registro corrente"), [this] { B_AlteraClick(); });
    B_Exclui = NovoBotao(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                         QStringLiteral("Exclui o registro corrente"), [this] { B_ExcluiClick(); });
    B_Localiza = NovoBotao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                           QStringLiteral("Localiza um registro"), [this] { B_LocalizaClick(); });
    B_Pesquisa_Principal = NovoBotao(ToolBar1, QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), QString());
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = NovoBotao(ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"),
                         [this] { B_FiltroClick(); });
    B_Print = NovoBotao(ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                        QStringLiteral("Imprime relatório de conferência"), [this] { B_PrintClick(); });
    B_Sair = NovoBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       [this] { B_SairClick(); });

    PopupMenu1 = NovoMenu(QStringLiteral("PopupMenu1"), true);
    Novo1 = NovoItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = NovoItem(PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                       QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = NovoItem(PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                       QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    Filtro1 = NovoItem(PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F),
                       B_Filtro);
    Imprime1 = NovoItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                        QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = NovoItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);

    // Owned by the window, so Qt deletes it only after this class's destructor has closed it. The
    // owner chain is also how the older browse window finds itself from a query.
    MainTable = new dataset::Query(&Database1(), this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    // The handlers call virtual methods, so a derived window's override runs without touching the
    // event itself.
    MainTable->afterOpen = [this](dataset::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](dataset::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](dataset::Query&) { MainTableAfterDelete(); };

    Q_Criterio_Filtro2 = new dataset::Query(&Database1(), this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // This statement only gives the table its shape: five text fields of 2, 30, 15, 40 and 40
    // characters. The condition 1 = 0 returns no row, so each reopening starts empty, which
    // CopiaRegistros relies on to replace old criteria.
    Q_Criterio_Filtro2->setSql(QStringList{QStringLiteral("select  rpad(' ',2) conector, "),
                                           QStringLiteral("rpad(' ',30) campo,"), QStringLiteral("rpad(' ',15) operador,"),
                                           QStringLiteral("rpad(' ',40) valor1,"), QStringLiteral("rpad(' ',40) valor2"),
                                           QStringLiteral("from dual"), QStringLiteral("where 1 = 0")});
    Q_Criterio_Filtro2->setCachedUpdates(true);
    // The rows come from dual and have no table to be written to, so these statements carry no
    // real SQL.
    dataset::UpdateSql comentarios;
    comentarios.modifySql = QStringList{QStringLiteral("/* inserido para permitir alterar */")};
    comentarios.insertSql = QStringList{QStringLiteral("/* inserido para permitir inserir */")};
    comentarios.deleteSql = QStringList{QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->setUpdateSql(comentarios);
}

// Inside a destructor the call reaches this class's FormDestroy, not an override in a derived
// window.
TF_EntryGrid5::~TF_EntryGrid5() { FormDestroy(); }

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    // Lets the window paint before the rights and the list are read, which may take a while.
    QApplication::processEvents();
    const TDireitos direitos = LeDireitos(*MainTable->session());
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable->open();
    // Repeated here so that the buttons do not depend on the afterOpen event having run.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2->close(); }

void TF_EntryGrid5::FormDestroy()
{
    if (!MainTable)
        return;
    // The derived window is already gone: its close handlers must not run.
    MainTable->beforeClose = nullptr;
    MainTable->afterClose = nullptr;
    MainTable->close();
}

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

// NO_Update is not consulted: "&Altera" stays on for a user without that right, because the record
// editor then opens a read-only view. The tests use isHidden, since isVisible is also false for a
// button whose window is not yet shown.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no record, and isEmpty is asked only of an open one.
    const bool temRegistro = MainTable->isActive() && !MainTable->isEmpty();
    // A hidden button keeps whatever state it has.
    if (temRegistro) {
        if (!B_Altera->isHidden())
            B_Altera->setEnabled(true);
        if (!B_Print->isHidden())
            B_Print->setEnabled(true);
        // The missing right switches the button off even when it is hidden, so Exclui1 below is
        // off too and Ctrl+Delete does nothing.
        if (NO_Delete)
            B_Exclui->setEnabled(false);
        else if (!B_Exclui->isHidden())
            B_Exclui->setEnabled(true);
    } else {
        for (QToolButton* b : {B_Altera, B_Exclui, B_Print})
            if (!b->isHidden())
                b->setEnabled(false);
    }
    // The menu copies the final button states, so this comes last; a disabled item also ignores
    // its shortcut.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() { LimpaControleAtivo(); }

void TF_EntryGrid5::B_FiltroClick()
{
    const FabricaFiltroGlobal2 fabrica = fabricaFiltro();
    if (!fabrica)
        return;
    std::unique_ptr<TFiltroGlobal2> filtro = fabrica(*this);
    // The dialog edits its own copy of the criteria, so giving up leaves the remembered ones
    // untouched.
    CopiaRegistros(*Q_Criterio_Filtro2, filtro->Criterios());
    // Copied back only after OK, and before the dialog and its table are destroyed at the end of
    // this method.
    if (filtro->Filtra(*this))
        CopiaRegistros(filtro->Criterios(), *Q_Criterio_Filtro2);
}

// The pointers clear themselves when a grid is destroyed, so the choice falls to the next one. The
// result is null when none is set, and callers must test for it.
ui::DataGrid* TF_EntryGrid5::GradeListagem() const
{
    if (Grid)
        return Grid;
    if (cxGridTV)
        return cxGridTV;
    return cxGridBandTV;
}

QString TF_EntryGrid5::TituloListagem() const
{
    return lang::tr3(QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")) + windowTitle();
}

void TF_EntryGrid5::B_PrintClick()
{
    ui::DataGrid* grade = GradeListagem();
    if (!grade)
        return;
    // GradeListagem returns one of three grids, so one that is neither Grid nor cxGridTV is the
    // banded view.
    const GridKind tipo = grade == Grid ? GridKind::Plain : grade == cxGridTV ? GridKind::TableView : GridKind::BandedView;
    ImprimeListagem(*grade->view(), tipo, TituloListagem(), this);
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::CliqueTitulo(dataset::Query& query, const QString& campo)
{
    ReabreOrdenado(query, campo, dataset::OrderByStyle::Browse, QString());
}

// The direction is read back from the statement's last line, so the sort clause must stand there
// alone and in exactly this form. With ORDER BY "NOME" ASC as that line, a click on NOME gives
// DESC; the next click finds no match and gives ASC again. A click on another field starts at ASC.
void TF_EntryGrid5::CliqueTituloCxGrid(dataset::Query& query, const QString& campo)
{
    const QString atual = QStringLiteral("ORDER BY ") + QLatin1Char('"') + campo + QStringLiteral("\" ASC");
    const bool ascendente = !query.sql().isEmpty() && query.sql().last().trimmed() == atual;
    ReabreOrdenado(query, campo, dataset::OrderByStyle::Browse, ascendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// The grid must exist and have its model. Call it once per grid: a second call adds a second
// connection, and for a grid view the two sorts of one click would turn ASC straight into DESC.
void TF_EntryGrid5::LigaCliqueTitulo(ui::DataGrid* grade, bool visaoGrade)
{
    ui::GridModel* modelo = grade->model();
    connect(modelo, &ui::GridModel::titleClicked, this, ui::guarded([this, modelo, visaoGrade](int, const QString& campo) {
        // The query is looked up at click time, so it may be assigned to the model after this
        // binding. A title without a field is ignored.
        if (!modelo->query() || campo.isEmpty())
            return;
        if (visaoGrade)
            CliqueTituloCxGrid(*modelo->query(), campo);
        else
            CliqueTitulo(*modelo->query(), campo);
    }));
}

} // namespace trelm
