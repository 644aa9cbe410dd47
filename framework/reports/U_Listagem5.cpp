/*
 * Turns an on-screen grid into a printable band report. fromView copies a table view's captions,
 * widths, types and alignments into a ListingGrid, and CriaRelatorio passes that to
 * addListingColumns, which places a header label and a data item for the columns that fit.
 * ReportBase must first have built the page header and footer, and listingBands the column header,
 * because later steps find their elements by name. CriaRelatorio adds elements and clears none, so
 * call it once per report object.
 */
#include "framework/reports/U_Listagem5.h"

#include "platform/clock/Clock.h"
#include "platform/format/Format.h"
#include "platform/ui/GridModel.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

using namespace trelm;
using report::Element;
using report::FontSpec;

namespace {

constexpr int kRightTop = Qt::AlignRight | Qt::AlignTop;

// Used when a column has no database field behind it. An invalid value or a type not listed counts
// as String.
ListFieldType typeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
        return ListFieldType::SmallInt;
    case QMetaType::Int:
    case QMetaType::UInt:
        return ListFieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ListFieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return ListFieldType::Float;
    case QMetaType::QDate:
        return ListFieldType::Date;
    case QMetaType::QDateTime:
        return ListFieldType::DateTime;
    case QMetaType::Bool:
        return ListFieldType::Boolean;
    default:
        return ListFieldType::String;
    }
}

ListFieldType typeOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::String: return ListFieldType::String;
    case db::FieldType::Memo: return ListFieldType::Memo;
    // The integer width does not matter for the layout: isNumeric accepts all the integer kinds
    // alike.
    case db::FieldType::Integer: return ListFieldType::LargeInt;
    case db::FieldType::Float: return ListFieldType::Float;
    case db::FieldType::DateTime: return ListFieldType::DateTime;
    case db::FieldType::Boolean: return ListFieldType::Boolean;
    // Other is neither numeric nor text, so rightAligned leaves such columns on the left.
    default: return ListFieldType::Other;
    }
}

bool isNumeric(ListFieldType t)
{
    switch (t) {
    case ListFieldType::SmallInt:
    case ListFieldType::Integer:
    case ListFieldType::Word:
    case ListFieldType::Float:
    case ListFieldType::Currency:
    case ListFieldType::BCD:
    case ListFieldType::LargeInt:
        return true;
    default:
        return false;
    }
}

// Numbers go right in all grid kinds, while text depends on the kind: a String column is
// left-aligned for Plain but right-aligned for BandedView. Date, Boolean and Memo stay left.
bool rightAligned(ListFieldType t, GridKind kind)
{
    if (isNumeric(t))
        return true;
    return kind != GridKind::Plain && (t == ListFieldType::String || t == ListFieldType::DateTime);
}

} // namespace

namespace trelm::reports {

ReportBase::ReportBase(const QString& systemText, bool printIfEmpty)
{
    report.title = QStringLiteral("Visualização");
    report.setup = report::PageSetup::a4();
    report.printIfEmpty = printIfEmpty;
    report.pageHeaderOnFirstPage = true;
    report.pageFooterOnLastPage = true;

    report.pageHeader.height = 25;
    // The title ends at 145 mm and the logo starts at 150, so a long title has 5 mm before it
    // would touch the picture.
    report.pageHeader.add(Element::label(QStringLiteral("LB_Titulo"), QRectF(0, 8, 145, 9),
                                         QStringLiteral("Título do Relatório"), FontSpec{"Arial", 12, true}));
    report.pageHeader.add(Element::picture(QStringLiteral("IM_Logo"), QRectF(150, 0, 40, 20)));
    Element headerLine = Element::hline(0, 190, 23);
    headerLine.name = QStringLiteral("LN_Cabecalho");
    report.pageHeader.add(headerLine);
    // The hook captures this, so it is valid only for the object that built it; a copied report
    // would still call into the first one. Calling loadLogo here as well covers a page header
    // printed before the report's own hook has run.
    report.pageHeader.beforePrint = [this](report::BandContext& ctx) {
        loadLogo();
        ctx.setImage(QStringLiteral("IM_Logo"), logo_);
    };

    report.pageFooter.height = 9;
    Element footerLine = Element::hline(0, 190, 0.5);
    footerLine.name = QStringLiteral("LN_Rodape");
    report.pageFooter.add(footerLine);
    const FontSpec small{"Arial", 8};
    report.pageFooter.add(Element::label(QStringLiteral("LB_Sistema"), QRectF(0, 2, 80, 5), systemText, small));
    report.pageFooter.add(Element::label(QStringLiteral("LB_Emissao"), QRectF(95, 2, 16, 5), QStringLiteral("Emissão:"), small));
    Element when = Element::label(QStringLiteral("SD_Emissao"), QRectF(111, 2, 40, 5), QString(), small);
    // Computed when the item is evaluated, so it shows the time of output and not the time the
    // report object was built.
    when.compute = [](const report::BandContext&) {
        return format::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), platform::clock::now());
    };
    report.pageFooter.add(when);
    report.pageFooter.add(Element::label(QStringLiteral("LB_Pagina"), QRectF(163, 2, 14, 5), QStringLiteral("Página:"), small));
    report.pageFooter.add(Element::label(QStringLiteral("SD_Pagina"), QRectF(177, 2, 13, 5), report::pageNumberMark(), small,
                                         kRightTop));

    report.beforePrint = [this] { loadLogo(); };
}

// Relies on the label added by the constructor: the element is used without a null test, so
// LB_Titulo must not be removed or renamed.
void ReportBase::setTitle(const QString& title) { report.pageHeader.element(QStringLiteral("LB_Titulo"))->text = title; }

QString ReportBase::title() const
{
    for (const auto& e : report.pageHeader.elements)
        if (e.name == QLatin1String("LB_Titulo"))
            return e.text;
    return {};
}

const QStringList& ReportBase::footerRightItems()
{
    static const QStringList names = {QStringLiteral("LB_Emissao"), QStringLiteral("SD_Emissao"),
                                      QStringLiteral("LB_Pagina"), QStringLiteral("SD_Pagina")};
    return names;
}

void ReportBase::loadLogo()
{
    // A disabled logo returns before the mark is set, so enabling it later still loads the
    // picture.
    if (!logoEnabled || logoLoaded_)
        return;
    // Marked before the read, so a source that is unset, throws or gives a null image is not tried
    // again on the next page. LogotipoEmpresa must therefore be set before the first print.
    logoLoaded_ = true;
    if (!LogotipoEmpresa)
        return;
    try {
        const QImage img = LogotipoEmpresa();
        if (!img.isNull())
            logo_ = img;
    } catch (...) {
        // A logo that cannot be read leaves the image as it was; the listing still prints.
    }
}

} // namespace trelm::reports

TF_Relatorio_Default5::TF_Relatorio_Default5() : ReportBase(QStringLiteral(" TRELM - Sistemas Corporativos"), true) {}

TF_Relatorio_Default::TF_Relatorio_Default() : ReportBase(QStringLiteral("TRELM - Sistemas Corporativos"), false) {}

ListingGrid ListingGrid::fromView(const QTableView& view, const report::DataSource* data, GridKind kind)
{
    ListingGrid grid;
    grid.data = data;
    grid.kind = kind;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return grid;
    const QStringList fields = data ? data->fields() : QStringList();
    // Null for a model of another class; the column types then come from the first row.
    const auto* gridModel = qobject_cast<const ui::GridModel*>(model);
    for (int c = 0; c < model->columnCount(); ++c) {
        ListColumn col;
        col.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Fields are matched to columns by position, so the data source must list them in the
        // model's column order. With two fields and three columns, the third column uses its
        // caption as field name.
        col.field = c < fields.size() ? fields[c] : col.caption;
        col.widthPx = view.horizontalHeader()->sectionSize(c);
        col.visible = !view.isColumnHidden(c);
        const QVariant titleAlign = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // Only the horizontal part is kept, because addListingColumns adds the top alignment
        // itself.
        if (titleAlign.isValid())
            col.titleAlignment = titleAlign.toInt() & Qt::AlignHorizontal_Mask;
        // A data-aware grid: the kind and alignment are its field's (its cells are text).
        const dataset::Field* field = gridModel && gridModel->query()
                                          ? gridModel->query()->findField(gridModel->columns()[size_t(c)].fieldName)
                                          : nullptr;
        if (field) {
            col.type = typeOf(field->type());
            col.alignment = isNumeric(col.type) ? Qt::AlignRight : Qt::AlignLeft;
        } else if (model->rowCount() > 0) {
            // The edit role is asked for because display values are often already text, which
            // would hide the type. With no rows the column keeps its defaults, String and
            // left-aligned.
            col.type = typeOf(model->data(model->index(0, c), Qt::EditRole));
            const QVariant align = model->data(model->index(0, c), Qt::TextAlignmentRole);
            if (align.isValid())
                col.alignment = align.toInt() & Qt::AlignHorizontal_Mask;
        }
        grid.columns.push_back(col);
    }
    return grid;
}

namespace {

// Listing bands: a silver column header and a white detail; header and footer lines off.
void listingBands(report::BandReport& report)
{
    // These lookups need the elements the ReportBase constructor added, so this runs from the
    // derived constructors' bodies.
    report.pageHeader.element(QStringLiteral("LN_Cabecalho"))->visible = false;
    report.pageFooter.element(QStringLiteral("LN_Rodape"))->visible = false;
    report.columnHeader.height = 6;
    // Named so that addListingColumns can find the box and widen it when the page turns to
    // landscape.
    report.columnHeader.add(Element::box(QRectF(0, 0, 190, 6), 0, QColor(192, 192, 192))).name =
        QStringLiteral("BX_Cabecalho");
    report.detail().height = 5;
}

} // namespace

QStringList reports::addListingColumns(ReportBase& base, const ListingGrid& grid,
                                       const std::function<bool(const ListColumn&)>& take,
                                       const std::function<std::pair<int, int>(const ListColumn&)>& align)
{
    QStringList dropped;
    report::BandReport& report = base.report;
    report.data = grid.data;
    double bandWidth = report.setup.printableMm().width();
    double right = 0;
    const FontSpec headerFont{"Arial", 8, true};
    const FontSpec dataFont{"Arial", 8};
    for (const ListColumn& col : grid.columns) {
        // Columns refused here are skipped silently; only those that do not fit are returned as
        // dropped.
        if (!take(col))
            continue;
        const double width = report::pxToMm(col.widthPx);
        // right moves on only after a column is placed, so a dropped one leaves no gap and a
        // narrower one may follow. In a band of 277 mm filled to 250, a 40 mm column is dropped
        // and a 20 mm one after it still goes in at 250.
        const double left = right;
        // Happens at most once, since the orientation is no longer portrait afterwards. Columns
        // already placed keep their positions, and the current one is measured again against the
        // wider band below.
        if (left + width > bandWidth && report.setup.orientation == report::Orientation::Portrait) {
            report.setup.orientation = report::Orientation::Landscape;
            bandWidth = report.setup.printableMm().width();
            // At 96 pixels per inch the shift of 328 pixels is about 86.8 mm, close to the 87 mm
            // that A4 gains in width when turned (297 - 210). The page number thus stays near the
            // right edge.
            for (const QString& name : ReportBase::footerRightItems())
                report.pageFooter.element(name)->rect.translate(report::pxToMm(kLandscapeShiftPx), 0);
            report.columnHeader.element(QStringLiteral("BX_Cabecalho"))->rect.setWidth(bandWidth);
        }
        if (left + width > bandWidth) {
            dropped << col.caption;
            continue;
        }
        const auto [headerAlign, dataAlign] = align(col);
        // Half a millimetre inside each side keeps neighbouring columns apart.
        Element header = Element::label(QStringLiteral("H_") + col.field, QRectF(left + 0.5, 0.5, width - 1, 5), col.caption,
                                        headerFont, headerAlign | Qt::AlignTop);
        // Cuts a caption wider than its column instead of letting it run into the next one.
        header.clip = true;
        report.columnHeader.add(header);
        Element value = Element::dataField(QStringLiteral("D_") + col.field, QRectF(left + 0.5, 0, width - 1, 5), col.field,
                                           dataFont, dataAlign | Qt::AlignTop);
        value.clip = true;
        report.detail().add(value);
        right = left + width;
    }
    return dropped;
}

TF_Listagem5::TF_Listagem5()
{
    listingBands(report);
    report.pageHeader.element(QStringLiteral("LB_Titulo"))->font.pointSize = 14;
    // The footer texts grow from the base's 8 points to 10; the line has no text and is skipped.
    for (auto& e : report.pageFooter.elements)
        if (e.kind != report::ElementKind::Line)
            e.font.pointSize = 10;
}

void TF_Listagem5::CriaRelatorio(const ListingGrid& grid)
{
    // Without a data source the bands stay without columns and the dropped list is left as it was.
    if (!grid.data)
        return;
    dropped_ = reports::addListingColumns(
        *this, grid, [&](const ListColumn& c) { return grid.kind != GridKind::BandedView || c.visible; },
        [&](const ListColumn& c) {
            // Header and data share one alignment derived from the type; the alignments stored in
            // the column are not used here.
            const int a = rightAligned(c.type, grid.kind) ? Qt::AlignRight : Qt::AlignLeft;
            return std::pair{a, a};
        });
}

TF_Listagem::TF_Listagem() { listingBands(report); }

void TF_Listagem::CriaRelatorio(const ListingGrid& grid)
{
    if (!grid.data)
        return;
    // Here the alignments read by fromView are used, so a title may be aligned differently from
    // its data.
    dropped_ = reports::addListingColumns(
        *this, grid, [](const ListColumn& c) { return c.visible; },
        [](const ListColumn& c) { return std::pair{c.titleAlignment, c.alignment}; });
}
