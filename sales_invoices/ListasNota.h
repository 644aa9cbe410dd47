#pragma once
// Controls shared by the manual note editors' lists and fields: a list tab (a read-only grid
// with its buttons at the right), the buttons and pop-up items that click them, and F3 on a
// code field.

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QStyle>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace trelm::ui {
class DataGrid;
class GridModel;
} // namespace trelm::ui

namespace trelm::sales_invoices {

// The oldest pick list over `sql` (with :WordSearch when `palavra`, and the numeric `parametros`):
// the value of column `coluna` of the chosen row, or Null.
QVariant EscolheNaLista(const QString& sql, int coluna, bool palavra, const QList<QPair<QString, QVariant>>& parametros = {});
// F3 in `campo` clicks `botao` when `pode` allows it.
void TeclaF3(QWidget* campo, QPushButton* botao, std::function<bool()> pode);
// A list's command button with its caption and hint; it never becomes the default button.
QPushButton* BotaoLista(QWidget* pai, const char* nome, const QString& texto, const QString& dica);
// A list button shown by an icon alone (the desktop theme's `tema`, else the style's `icone`), its
// hint as tooltip and accessible name.
QPushButton* BotaoSemTexto(QWidget* pai, const char* nome, const char* tema, QStyle::StandardPixmap icone, const QString& dica);
// A pop-up item (also a shortcut of `grade`) that clicks `botao` when it is enabled.
QAction* ItemQueClica(QMenu* menu, QWidget* grade, const char* texto, const QKeySequence& atalho, QPushButton* botao);
// The grid of a list tab, filling `aba`, with `botoes` stacked at its right.
ui::DataGrid* GradeComBotoes(QWidget* aba, ui::GridModel* modelo, const char* nome, const QList<QPushButton*>& botoes);

} // namespace trelm::sales_invoices
