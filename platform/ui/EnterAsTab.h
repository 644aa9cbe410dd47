#pragma once

class QWidget;

namespace trelm::ui {

// Enter acting as Tab in a window (the window previews the keys of its controls).
struct EnterKeys {
    // Enter in a memo inserts a line break (else it moves on like elsewhere).
    bool memoKeepsEnter = true;
    // Enter in a grid (or any item view with a current cell) moves to the next column, from the
    // last back to the first (else it moves to the next control).
    bool gridMovesColumn = true;
};

// From now on, Enter in any control of the window moves the focus to the next control in tab
// order, except as the options say. Ends with the window.
void installEnterAsTab(QWidget* window, EnterKeys keys = {});
// Enter in `control` (or in any control inside it, a grid's view or cell editor) is left to the
// control itself, whatever the window does with Enter elsewhere.
void keepEnter(QWidget* control);
// Enter in the grid `grid` (a data grid or an item view) moves to its next column, wrapping to the
// first, also in a window whose Enter leaves its other grids.
void moveColumnOnEnter(QWidget* grid);

} // namespace trelm::ui
