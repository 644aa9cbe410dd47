#pragma once

#include <Qt>

namespace trelm::ui {

// A cell's value as stored (a number, a date, a text), where the model's display and edit texts
// are formatted ("1.234,56", "05/03/2024"): what a spreadsheet export writes, so that amounts add
// up and dates sort in the file. A model that does not answer it is read by its edit text.
inline constexpr int CellValueRole = Qt::UserRole + 0x100;

} // namespace trelm::ui
