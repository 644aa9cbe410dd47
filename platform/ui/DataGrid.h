#pragma once

#include "platform/ui/GridModel.h"

#include <QMenu>
#include <QTableView>
#include <QWidget>

namespace trelm::ui {

class GridStrip;

// A data-aware grid: a table view over a GridModel, a band strip above the titles when the
// model has bands, and a footer strip below the rows when a column has a footer. The query's
// cursor and the view's current row follow each other; a title click reaches the model's
// titleClicked signal. Every column is at least as wide as its title and as the texts of its
// first rows (up to a limit): a column the window gives no width takes their width, one with a
// width only grows to them; a reading of the rows never narrows a column the user sized.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(GridModel* model, QWidget* parent = nullptr);

    QTableView* view() const { return view_; }
    GridModel* model() const { return model_; }
    // Moves the current cell to the next column, from the last back to the first (Enter).
    void nextColumn();
    // Applies the columns' widths (each at least its title's).
    void applyWidths();
    // The widest a column sized by its content grows.
    static constexpr int kContentWidthLimit = 420;
    // The filter menu of a column (a right click on its title while the model's filters are on):
    // "(Todos)" and each distinct text of the column, the kept ones checked. Shown without
    // waiting; it deletes itself when closed. Null with the filters off.
    QMenu* filterMenu(int column);

private:
    void followQuery(int row);
    void refreshStrips();
    void applyFilters();
    void fitContentColumns();
    // Columns first..last to their widths; `contentOnly`: after a reading of the rows, growing
    // only.
    void sizeColumns(int first, int last, bool contentOnly = false);
    int titleWidth(int column) const;

    GridModel* model_;
    QTableView* view_;
    GridStrip* bands_;
    GridStrip* footer_;
    bool following_ = false;
    bool sizing_ = false;
    std::vector<bool> userSized_;
};

} // namespace trelm::ui
