#pragma once
// Enabling and disabling a window's editors, and small control helpers of the shared unit.
// They work on the Qt editor classes, so the data-aware editors built on them are covered.

#include <QList>
#include <QString>

class QWidget;

namespace trelm {

// Single-line edits become read-only (habilitar = false) or writable; every other editor,
// button, check box, date edit, combo box, spin box and grid is disabled or enabled. Containers
// are visited recursively. `usaveis` are left as they are, and the containers holding them stay
// enabled (their other controls do not), so that those controls can still be used.
void HabilitaControles(QWidget* container, bool habilitar, const QList<QWidget*>& usaveis = {});
// Editors go through HabilitaCampo; buttons, radio buttons and check boxes are enabled or
// disabled. Containers with more than one child are visited recursively.
void HabilitaEdicao(QWidget* container, bool habilitar);
// Enabled, writable, a tab stop and white; or read-only, out of the tab order (memos stay in it)
// and in the menu colour. Other widgets are left alone.
void HabilitaCampo(QWidget* editor, bool habilitar);
void HabilitaCampoCor(QWidget* editor, bool habilitar);
// Places the bar's child controls from the left in the order of their "Tag" property (0, 1, 2
// ...); invisible controls take no room.
void AlinhaBotoesToolBar(QWidget* barra);
// Right check of an action on a window: every action is granted.
bool TemPermissao(const QString& acao, const QString& janela);

} // namespace trelm
