#pragma once
// The browse window: a list over MainTable (cached updates), tool bar and pop-up menu with the
// commands new, change, delete, search, filter, print and exit, the user's rights, the title-click
// sort and the listing of its grid. The derived window gives MainTable its SQL (with the markers
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */") and opens its record editor from
// "&Novo" and "&Altera".

#include "framework/forms/Direitos.h"
#include "framework/forms/U_Global_Form5.h"
#include "platform/dataset/Query.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_EntryGrid5;

// The filter dialog of the browse window, supplied by the filter dialogs: it receives the
// window's remembered criteria in its own criteria table, filters MainTable when shown, and
// tells whether it ended with OK.
class TFiltroGlobal2 {
public:
    virtual ~TFiltroGlobal2() = default;
    virtual dataset::Query& Criterios() = 0;
    // Shows the dialog modally; it filters the window's MainTable. True when it ended with OK.
    virtual bool Filtra(TF_EntryGrid5& janela) = 0;
};
using FabricaFiltroGlobal2 = std::function<std::unique_ptr<TFiltroGlobal2>(TF_EntryGrid5& dono)>;
// Installs the filter dialog (none: "&Filtro" does nothing). Returns the previous one.
FabricaFiltroGlobal2 RegistraFiltroGlobal2(FabricaFiltroGlobal2 fabrica);

// Copies every row of `origem` into `destino`: closes and reopens the target, then appends one
// row per source row, copying the fields by position, and posts it.
void CopiaRegistros(dataset::Query& origem, dataset::Query& destino);

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Pesquisa_Principal = nullptr;
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QToolButton* B_Sair = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    // The list (on the shared session, cached updates); the derived window sets its SQL and its
    // update statements (UPD_MainTable).
    dataset::Query* MainTable = nullptr;
    // The remembered filter criteria: an in-memory table whose update statements are comments.
    dataset::Query* Q_Criterio_Filtro2 = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid that "&Imprime" lists: the first of the three that is set.
    QPointer<ui::DataGrid> Grid;
    QPointer<ui::DataGrid> cxGridTV;
    QPointer<ui::DataGrid> cxGridBandTV;
    // The text of an audit row, gathered by the derived window before it calls GravaLog.
    QString Log_Trelm;

    virtual void Ativa_Desativa_Botoes();

    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_NovoClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // Title click of a grid over `query`: sorts by the field, ascending.
    virtual void CliqueTitulo(dataset::Query& query, const QString& campo);
    // Column-header click of a grid view: sorts by the field, toggling the direction.
    void CliqueTituloCxGrid(dataset::Query& query, const QString& campo);
    // Binds a grid's title clicks to CliqueTitulo (or, for a grid view, CliqueTituloCxGrid).
    void LigaCliqueTitulo(ui::DataGrid* grade, bool visaoGrade = false);

protected:
    void FormShow() override;
    void FormClose() override;
    virtual void FormDestroy();

    // MainTable's events; derived windows call these first from their own.
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    // The grid "&Imprime" lists, and the title of the listing.
    ui::DataGrid* GradeListagem() const;
    QString TituloListagem() const;
    // Enter of the browse window, for derived windows that switch the key preview on: a grid
    // moves to its next column, any other control (memos too) to the next control.
    static constexpr ui::EnterKeys kTeclasEnter{.memoKeepsEnter = false, .gridMovesColumn = true};
};

} // namespace trelm
