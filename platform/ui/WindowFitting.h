#pragma once
// What the platform does to every window as it opens, so that a clerk can work in it on an
// ordinary screen:
// - the window opens within its screen's available area (its frame included). When its content
//   needs more room than that, the content scrolls inside the window: the body of a window with
//   a tool bar (the one stretching item of its top layout), else the whole content. Every
//   control stays reachable, and a window that grows later (a page brought forward) is fitted
//   again. Content that scrolls widens its window first, as far as the screen's width goes, so
//   that it scrolls sideways only on a screen too narrow for it.
// - a label's accelerator ("&Critério") marks the control the label names: the control beside
//   it (or below it) in its layout, else the nearest one to its right. A label that names no
//   control shows its text without the accelerator, never a literal "&".
// The application-wide filter does both for each top-level window as it is shown.

#include <QMargins>
#include <QRect>
#include <QString>

class QLabel;
class QScreen;
class QWidget;

namespace trelm::ui {

// The area a window of `window`'s screen may take (its frame inside it).
QRect availableArea(const QWidget* window);
// The frame the window system adds around a window (title bar and borders), or what a desktop
// usually adds while the window has none yet.
QMargins frameAllowance(const QWidget* window);
// Fits one top-level window into its screen's available area now.
void fitToScreen(QWidget* window);
// Binds every label of the window whose text has an accelerator to the control it names.
void bindLabelMnemonics(QWidget* window);

// Whether a text has an accelerator ("&x"; "&&" is a literal "&").
bool hasMnemonic(const QString& text);
// The text without its accelerators ("&&" is kept: it is one literal "&").
QString withoutMnemonic(const QString& text);
// The control a label names by its place in the window; null when none.
QWidget* namedControl(const QLabel* label);

// From now on every top-level window is fitted and its labels bound as it is shown. Removing
// it leaves the windows as they are.
void installWindowFitting();
void removeWindowFitting();

} // namespace trelm::ui
