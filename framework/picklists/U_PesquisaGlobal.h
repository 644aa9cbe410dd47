#pragma once
// The oldest pick list: the caller writes the whole statement into the dialog's query, with the
// search text as the bound parameter WordSearch, and reads the value of one column.

#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QVariantList>

class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace trelm {

class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    dataset::Query Query;
    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;

    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr; // hidden
    QWidget* PanelPesquisa = nullptr;
    QRadioButton* RB_Conteudo = nullptr;
    QRadioButton* RB_Iniciado = nullptr;
    QRadioButton* RB_Finalizado = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    // The grid's pop-up menu: "&Pesquisar" (F3), "OK" (Enter), "Cancela" (Esc).
    QMenu* PopupMenu1 = nullptr;
    // The search panel's pop-up menu: "&Localizar" (Enter).
    QMenu* PopupMenu2 = nullptr;

    // The value of column ResultField of the chosen row, or Null when cancelled.
    QVariant Open();
    QVariant GetResults(int indice) const;
    void Pesquisa();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void defineParametro();
    // The search, then the focus to the grid (Enter in the search box).
    void PesquisaEVaiParaGrade();
};

// Title-click sort of a grid over a query with free SQL: ascending on the first click of a column,
// then descending, then ascending again. A statement that fails to open is put back after
// "Erro no filtro!".
void OrdenaPorTitulo(dataset::Query& query, const QString& campo);

} // namespace trelm
