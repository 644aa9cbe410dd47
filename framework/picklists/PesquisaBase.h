#pragma once
// What the pick lists that wrap a caller's SELECT share: the dialog's query on the shared
// session, the grid, OK and Cancel, the search panel (column, operator, case mode, search
// text), the search that rewrites the lines between the WHERE and ORDER BY markers with the
// search text bound as :WordSearch, and the title-click sort.

#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace trelm {

enum pgStyle { pgSingle, pgWordSearch };

class TPesquisaBase : public QDialog {
    Q_OBJECT
public:
    TPesquisaBase(const QString& nome, const QStringList& operadores, const QString& textoPesquisa,
                  QWidget* parent = nullptr);
    ~TPesquisaBase() override;

    dataset::Query Query;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancela = nullptr;
    QWidget* PanelPesquisa = nullptr;
    QComboBox* ComboBox1 = nullptr; // column
    QComboBox* ComboBox2 = nullptr; // operator
    QRadioButton* RB_Maiusculas = nullptr;
    QRadioButton* RB_Minusculas = nullptr;
    QRadioButton* RB_Identico = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QMenu* PopupMenu1 = nullptr; // the grid's and the window's
    QMenu* PopupMenu2 = nullptr; // the search's own: "Localizar" (Enter)

    // The comparison for an operator and the value of :WordSearch for the search text: LIKE
    // with "%" around, after or before the text for "Contendo", "Iniciado" and "Finalizado";
    // any other operator as it is, with the text unchanged.
    static QString Predicado(const QString& operador, const QString& valor, QString& valorParametro);

    // The search: the chosen column, operator and case mode over the trimmed search text.
    void Pesquisa();
    void B_OkClick();
    void B_CancelaClick();
    // Title click: sorts by the column's field, ascending.
    void OrdenaColuna(int coluna);
    // One read-only grid column per field of the open query, except those named in `fora`
    // and any ROWID.
    void montaColunas(const QStringList& fora = {});

protected:
    // The statement of the lines between the markers rebuilt for the current search; extra
    // condition lines (the flag filter) come from linhasExtras().
    virtual QStringList linhasExtras() const { return {}; }
    // Before each search: false stops it (after the dialog's own message).
    virtual bool preparaPesquisa() { return true; }
    // After each search has reopened the query.
    virtual void aposPesquisa() {}
    // Fills the column list with the fields of the opened query, except `excluidos`, and
    // positions both lists (1-based).
    // Names in `removidosDepois` leave the list after it was positioned.
    void preencheListas(const QStringList& excluidos, int campoPadrao, int operadorPadrao,
                        const QStringList& removidosDepois = {});
    // Shows the dialog modally; the value of the 1-based column of the chosen row, or Null.
    // The query is closed afterwards in every case.
    QVariant escolhe(int ResultField);
    // The search panel shown or hidden with its button and menu item.
    void mostraPesquisa(bool mostrar);
    // The search's own pop-up menu on `dono` (the search panel or the search box).
    void ofereceMenuPesquisa(QWidget* dono, const QString& texto);
    // The search, then the focus to the grid (Enter in the search box).
    void PesquisaEVaiParaGrade();
    // The value of a 1-based column of the current row.
    QVariant valorColuna(int coluna) const;

    // The query runs on the shared session (looked up at each use: the dialog outlives sessions).
    void usaSessaoCompartilhada();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QAction* acaoPesquisa_ = nullptr;
};

// The search's own pop-up menu on `dono` (a search panel or box), owned by `janela`: one item
// `texto` (Enter) that runs `localiza`.
QMenu* MenuLocalizar(QWidget& janela, QWidget* dono, const QString& texto, std::function<void()> localiza);

// Widens a pick list's window to show its grid's columns whole, within nine tenths of the screen.
void AlargaAteAsColunas(QWidget& janela, ui::DataGrid& grade);

// A tick-box grid column on a 0/1 field, without caption.
ui::GridColumn ColunaMarcacao(const QString& campo);

// The field name quoted as an identifier.
QString NomeEntreAspas(const QString& campo);

// The column as text for a text search (LIKE, or a case mode): a date as the grids show it,
// "dd/mm/yyyy" and the time of day when it has one; anything else cast to text.
QString ColunaComoTexto(const QString& campo, db::FieldType tipo);

} // namespace trelm
