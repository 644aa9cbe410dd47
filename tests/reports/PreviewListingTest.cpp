#include "framework/reports/U_Listagem5.h"
#include "framework/reports/U_Preview.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ExceptionGuard.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::report;
using trelm::test::ScriptedDialogs;

namespace {

// Three pages of numbered lines.
BandReport threePages(const DataSource& data)
{
    BandReport r;
    r.data = &data;
    r.detail().height = 100;
    r.detail().add(Element::dataField("N", QRectF(0, 0, 50, 5), "N"));
    return r;
}

} // namespace

TEST(Preview, RendersOnceAndPagesZoomsAndPrintsToPdf)
{
    TableData data({"N"});
    for (int i = 1; i <= 6; ++i)
        data.addRow({QStringLiteral("Linha %1").arg(i)});
    const BandReport r = threePages(data);
    int renders = 0;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");

    ScriptedDialogs script;
    script.modal(
        [&](QDialog& window) {
            auto& p = static_cast<TF_Preview&>(window);
            EXPECT_EQ(window.windowTitle(), "Visualização");
            EXPECT_TRUE(p.Executed);
            ASSERT_EQ(p.pageCount(), 3);
            EXPECT_EQ(p.currentPage(), 1);
            EXPECT_EQ(p.NumEdit1->value(), 1);
            EXPECT_EQ(p.CB_Zoom->currentText(), "Largura da Página");
            // Focusing the page box again in this showing does not render again.
            p.NumEdit1Enter();
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(p.NumEdit1, &focus);
            EXPECT_EQ(renders, 1);

            p.B_Proxima->click();
            EXPECT_EQ(p.currentPage(), 2);
            EXPECT_EQ(p.NumEdit1->value(), 2);
            EXPECT_EQ(p.L_Status->text(), "Página 2 de 3");
            QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(p.currentPage(), 3);
            QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
            EXPECT_EQ(p.currentPage(), 1);
            p.NumEdit1->setValue(3);
            QTest::keyClick(p.NumEdit1, Qt::Key_Return);
            EXPECT_EQ(p.currentPage(), 3);
            p.B_Anterior->click();
            EXPECT_EQ(p.currentPage(), 2);
            p.GoToPage(99);
            EXPECT_EQ(p.currentPage(), 3);

            // Page Down scrolls through a page taller than the view, then turns to the next one
            // at its top; Page Up at the top goes back to the previous page's bottom.
            p.CB_Zoom->setCurrentText("150%");
            p.GoToPage(1);
            QScrollBar* v = p.viewer()->verticalScrollBar();
            ASSERT_GT(v->maximum(), 0);
            QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
            EXPECT_EQ(p.currentPage(), 1);
            EXPECT_GT(v->value(), 0);
            QTest::keyClick(p.NumEdit1, Qt::Key_End);
            EXPECT_EQ(v->value(), v->maximum());
            QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
            EXPECT_EQ(p.currentPage(), 2);
            EXPECT_EQ(v->value(), 0);
            QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
            EXPECT_EQ(p.currentPage(), 1);
            EXPECT_EQ(v->value(), v->maximum());
            QTest::keyClick(p.NumEdit1, Qt::Key_Home);
            EXPECT_EQ(v->value(), 0);

            p.CB_Zoom->setCurrentText("50%");
            EXPECT_DOUBLE_EQ(p.zoom(), 0.5);
            EXPECT_EQ(p.viewer()->widget()->width(), qRound(210 / 25.4 * 96 * 0.5));
            p.CB_Zoom->setCurrentText("Tamanho Normal");
            EXPECT_DOUBLE_EQ(p.zoom(), 1.0);
            p.CB_Zoom->setCurrentText("Página Inteira");
            EXPECT_LE(p.viewer()->widget()->height(), p.viewer()->viewport()->height());

            p.B_Imprime->click();
            p.B_Sair->click();
        },
        "F_Preview");
    script.print(true, [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });

    TF_Preview preview;
    preview.Execute([&] {
        ++renders;
        return r.render();
    });
    EXPECT_EQ(renders, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        QProcess p;
        p.start("pdftotext", {pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(text.count(QChar('\f')), 3);
        EXPECT_TRUE(text.contains("Linha 6"));
    }
}

TEST(Preview, AReportThatFailsIsReportedAndTheWindowCloses)
{
    QStringList errors;
    const ui::ErrorHandler previous =
        ui::setErrorHandler([&](const std::exception_ptr&, const QString& m) { errors << m; });
    ScriptedDialogs script;
    script.modal(
        [](QDialog& w) {
            for (int i = 0; i < 10 && w.isVisible(); ++i)
                QCoreApplication::processEvents();
            EXPECT_FALSE(w.isVisible());
        },
        "F_Preview");
    TF_Preview preview;
    const int result = preview.Execute([]() -> Document { throw std::runtime_error("Tabela não encontrada"); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(errors, QStringList{"Tabela não encontrada"});
    ui::setErrorHandler(previous);
}

namespace {

struct GridFixture {
    QStandardItemModel model;
    QTableView view;
    std::unique_ptr<ModelData> data;

    // Columns: (caption, width in pixels, a value of the column's type).
    explicit GridFixture(const std::vector<std::tuple<QString, int, QVariant>>& columns)
    {
        model.setColumnCount(static_cast<int>(columns.size()));
        model.setRowCount(2);
        QStringList captions;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            captions << std::get<0>(columns[c]);
            for (int r = 0; r < 2; ++r)
                model.setData(model.index(r, c), std::get<2>(columns[c]), Qt::EditRole);
        }
        model.setHorizontalHeaderLabels(captions);
        view.setModel(&model);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            view.setColumnWidth(c, std::get<1>(columns[c]));
        data = std::make_unique<ModelData>(&model);
    }
};

const TextItem* headerOf(const Document& doc, const QString& caption) { return doc.pages.at(0).findText(caption); }

} // namespace

TEST(Listagem, AWideGridTurnsLandscapeAndDropsWhatStillDoesNotFit)
{
    // 190 mm of portrait band is 718 px; 277 mm of landscape is 1047 px.
    GridFixture grid({{"Código", 300, 1}, {"Nome", 300, "x"}, {"Cidade", 300, "y"}, {"Observação", 300, "z"},
                      {"UF", 100, "MS"}});
    platform::ScopedSource fixedClock(platform::clock::setWorkstationSource,
                                      platform::clock::Source([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); }));
    TF_Listagem5 listing;
    listing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), GridKind::Plain));
    listing.setTitle("Listagem Ordens");

    EXPECT_EQ(listing.report.setup.orientation, Orientation::Landscape);
    EXPECT_EQ(listing.droppedColumns(), QStringList{"Observação"});
    const Document doc = listing.report.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.setup.pageSizeMm(), QSizeF(297, 210));
    EXPECT_NE(headerOf(doc, "Cidade"), nullptr);
    EXPECT_EQ(headerOf(doc, "Observação"), nullptr);
    // "UF" goes right after "Cidade": the dropped column leaves no gap.
    ASSERT_NE(headerOf(doc, "UF"), nullptr);
    EXPECT_NEAR(headerOf(doc, "UF")->rect.left(), 10 + pxToMm(900) + 0.5, 1e-9);
    const TextItem* title = doc.pages[0].findText("Listagem Ordens");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.pointSize, 14);
    // The footer's date and page items moved right by 328 layout pixels.
    const TextItem* emissao = doc.pages[0].findText("Emissão:");
    ASSERT_NE(emissao, nullptr);
    EXPECT_NEAR(emissao->rect.left(), 10 + 95 + pxToMm(328), 1e-9);
    EXPECT_EQ(emissao->font.pointSize, 10);
    EXPECT_NE(doc.pages[0].findText("06/05/2024 07:08:09"), nullptr);
    EXPECT_NE(doc.pages[0].findText("1"), nullptr);
    EXPECT_NE(doc.pages[0].findText(" TRELM - Sistemas Corporativos"), nullptr);
    // Header and footer lines are off in the listing.
    for (const auto& item : doc.pages[0].items)
        EXPECT_FALSE(std::holds_alternative<LineItem>(item));
}

TEST(Listagem, ANarrowGridStaysPortraitWithItsAlignments)
{
    struct Case {
        GridKind kind;
        bool textRight;
        bool dateTimeRight;
    };
    for (const Case c : {Case{GridKind::Plain, false, false}, Case{GridKind::TableView, true, true}}) {
        GridFixture grid({{"Número", 80, 12}, {"Valor", 80, 1.5}, {"Nome", 120, "Ana"},
                          {"Data", 120, QDateTime(QDate(2024, 1, 2), QTime(3, 4))}, {"Ativo", 50, true}});
        TF_Listagem5 listing;
        listing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), c.kind));
        EXPECT_EQ(listing.report.setup.orientation, Orientation::Portrait);
        EXPECT_TRUE(listing.droppedColumns().isEmpty());
        const Document doc = listing.report.render();
        auto right = [&](const QString& caption) { return (headerOf(doc, caption)->alignment & Qt::AlignRight) != 0; };
        EXPECT_TRUE(right("Número"));
        EXPECT_TRUE(right("Valor"));
        EXPECT_EQ(right("Nome"), c.textRight);
        EXPECT_EQ(right("Data"), c.dateTimeRight);
        EXPECT_FALSE(right("Ativo"));
        EXPECT_EQ(doc.pages[0].textsContaining("Ana").size(), 2u); // two data rows
    }
}

TEST(Listagem, BandedViewsListOnlyVisibleColumnsAndNoDataMeansNoListing)
{
    GridFixture grid({{"A", 80, 1}, {"B", 80, 2}, {"C", 80, 3}});
    grid.view.setColumnHidden(1, true);
    for (const auto kind : {GridKind::Plain, GridKind::BandedView}) {
        TF_Listagem5 listing;
        listing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), kind));
        const Document doc = listing.report.render();
        EXPECT_EQ(headerOf(doc, "B") != nullptr, kind == GridKind::Plain);
    }
    TF_Listagem5 none;
    none.CriaRelatorio(ListingGrid{});
    EXPECT_EQ(none.report.data, nullptr);
    EXPECT_EQ(none.report.detail().elements.size(), 0u);
}

TEST(Listagem, TheLogoIsLoadedOnceAndAFailureLeavesItEmpty)
{
    GridFixture grid({{"A", 80, 1}});
    int calls = 0;
    TF_Listagem5 listing;
    listing.LogotipoEmpresa = [&] {
        ++calls;
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    };
    listing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), GridKind::Plain));
    const Document doc = listing.report.render();
    listing.report.render();
    EXPECT_EQ(calls, 1);
    bool hasLogo = false;
    for (const auto& item : doc.pages[0].items)
        if (const auto* im = std::get_if<ImageItem>(&item))
            hasLogo = !im->image.isNull();
    EXPECT_TRUE(hasLogo);

    TF_Listagem5 failing;
    failing.LogotipoEmpresa = []() -> QImage { throw std::runtime_error("sem conexão"); };
    failing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), GridKind::Plain));
    const Document plain = failing.report.render();
    ASSERT_EQ(plain.pageCount(), 1);
    EXPECT_TRUE(failing.logoLoaded());
}

TEST(Listagem, TheOlderListingTakesVisibleColumnsWithTheGridsAlignment)
{
    GridFixture grid({{"Código", 80, 1}, {"Oculta", 80, 2}, {"Nome", 120, "Ana"}});
    grid.view.setColumnHidden(1, true);
    grid.model.setHeaderData(0, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    grid.model.setData(grid.model.index(0, 0), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    TF_Listagem listing;
    listing.CriaRelatorio(ListingGrid::fromView(grid.view, grid.data.get(), GridKind::Plain));
    const Document doc = listing.report.render();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(headerOf(doc, "Oculta"), nullptr);
    EXPECT_TRUE(headerOf(doc, "Código")->alignment & Qt::AlignHCenter);
    int codes = 0;
    for (const TextItem* t : doc.pages[0].texts())
        if (t->name == "D_Código") {
            ++codes;
            EXPECT_TRUE(t->alignment & Qt::AlignRight);
        }
    EXPECT_EQ(codes, 2);
    EXPECT_FALSE(headerOf(doc, "Nome")->alignment & Qt::AlignRight);
    EXPECT_NE(doc.pages[0].findText("TRELM - Sistemas Corporativos"), nullptr);

    // Not printed when empty.
    QStandardItemModel emptyModel(0, 1);
    QTableView emptyView;
    emptyView.setModel(&emptyModel);
    ModelData empty(&emptyModel);
    TF_Listagem none;
    none.CriaRelatorio(ListingGrid::fromView(emptyView, &empty, GridKind::Plain));
    EXPECT_EQ(none.report.render().pageCount(), 0);
}
