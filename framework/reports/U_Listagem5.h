#pragma once

#include "platform/report/BandReport.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QTableView;

namespace trelm::reports {

// Report base of the listings: A4 portrait in millimetres, report title "Visualização"; page
// header with the title label, the company logo and a line on every page; page footer with the
// system's name, the print date and time and the page number.
class ReportBase {
public:
    virtual ~ReportBase() = default;
    ReportBase(const ReportBase&) = delete;
    ReportBase& operator=(const ReportBase&) = delete;

    trelm::report::BandReport report;

    // The title label ("Título do Relatório" until the caller names the listing).
    void setTitle(const QString& title);
    QString title() const;

    // Where the company logo comes from (the shared routine that reads it from the database);
    // none leaves the image empty. Loaded once, the first time the report or a page header
    // prints; a failure leaves the image as it was.
    std::function<QImage()> LogotipoEmpresa;
    bool logoEnabled = true;
    bool logoLoaded() const { return logoLoaded_; }

    // Footer items that move right when the page turns to landscape.
    static const QStringList& footerRightItems();

protected:
    ReportBase(const QString& systemText, bool printIfEmpty);
    void loadLogo();

    bool logoLoaded_ = false;
    QImage logo_;
};

} // namespace trelm::reports

// The current base: printed also when empty.
class TF_Relatorio_Default5 : public trelm::reports::ReportBase {
public:
    TF_Relatorio_Default5();
};

// The older base: not printed when empty.
class TF_Relatorio_Default : public trelm::reports::ReportBase {
public:
    TF_Relatorio_Default();
};

// How a grid's column is printed.
enum class ListFieldType { String, SmallInt, Integer, Word, Float, Currency, BCD, LargeInt, Date, DateTime, Boolean, Memo, Other };

struct ListColumn {
    QString caption;
    QString field;
    int widthPx = 64; // the grid column's width in screen pixels (96 per inch)
    bool visible = true;
    ListFieldType type = ListFieldType::String;
    int titleAlignment = Qt::AlignLeft; // the column title's alignment (older listing)
    int alignment = Qt::AlignLeft;      // the column's alignment (older listing)
};

// The grids a listing is built from: a plain data grid, a grid table view or a banded view.
enum class GridKind { Plain, TableView, BandedView };

struct ListingGrid {
    const trelm::report::DataSource* data = nullptr; // none: no listing
    std::vector<ListColumn> columns;
    GridKind kind = GridKind::Plain;

    // The columns of a table view over an item model: captions, widths and hidden columns from
    // the view; kinds and alignments from the fields of a data-aware grid (of another model,
    // from its first row). `data` must outlive the listing.
    static ListingGrid fromView(const QTableView& view, const trelm::report::DataSource* data, GridKind kind);
};

// The listing of a grid: one column-header label and one data item per column, side by side,
// turning the page to landscape when the columns pass the portrait width and leaving out any
// column that still does not fit.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    // Every column of a plain grid or table view, the visible ones of a banded view; numbers
    // (and, in the views, texts and date-times) right-aligned.
    void CriaRelatorio(const ListingGrid& grid);

    // Columns left out because they did not fit, by caption.
    const QStringList& droppedColumns() const { return dropped_; }

private:
    QStringList dropped_;
};

// The older listing: the visible columns of a plain grid, aligned as the grid shows them.
class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();

    void CriaRelatorio(const ListingGrid& grid);
    const QStringList& droppedColumns() const { return dropped_; }

private:
    QStringList dropped_;
};

namespace trelm::reports {

constexpr double kLandscapeShiftPx = 328.0;

// Adds the grid's columns to a listing report side by side (header label and data item),
// turning the page to landscape when one passes the portrait width and leaving out the ones
// that still do not fit. `take` picks the columns, `align` gives header and data alignment.
QStringList addListingColumns(ReportBase& base, const ListingGrid& grid,
                              const std::function<bool(const ListColumn&)>& take,
                              const std::function<std::pair<int, int>(const ListColumn&)>& align);

} // namespace trelm::reports
