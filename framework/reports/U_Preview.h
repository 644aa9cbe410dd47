#pragma once

#include "platform/report/BandReport.h"
#include "platform/report/Page.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

class TF_PreviewPage;

// The module's preview window of laser reports: page navigation, zoom, printing (the print
// dialog also prints to a PDF file). One window per preview: created, executed, released.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report to the viewer and shows the window modally. The report is rendered
    // when the page-number box first takes the focus in this showing.
    int Execute(const trelm::report::BandReport& report);
    // The same for pages produced elsewhere (a producer called at that moment).
    int Execute(std::function<trelm::report::Document()> producer);

    bool Executed = false;
    // Run after the pages went to the printer (a report that marks what it printed).
    std::function<void()> AposImprimir;
    // The zoom the window opens with (an index of CB_Zoom): the page's width unless set; 1 shows
    // the whole page.
    int ZoomInicial = 0;

    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_Primeira;
    QToolButton* B_Anterior;
    QToolButton* B_Proxima;
    QToolButton* B_Ultima;
    QSpinBox* NumEdit1;
    QComboBox* CB_Zoom;
    QLabel* L_Status;

    // Viewer state (pages count from 1).
    const trelm::report::Document& document() const { return document_; }
    int currentPage() const { return page_; }
    int pageCount() const { return document_.pageCount(); }
    double zoom() const { return zoom_; }
    QScrollArea* viewer() const { return scroll_; }
    void GoToPage(int page);

    // Handlers.
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void CB_ZoomChange();
    void B_ImprimeClick();
    void B_SairClick();
    void IrParaPaginaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach(std::function<trelm::report::Document()> producer);
    void render();
    void applyZoom();
    void showPage(int page, bool atBottom = false);
    void updateStatus();
    bool pageKey(int key, Qt::KeyboardModifiers mods);

    std::function<trelm::report::Document()> producer_;
    trelm::report::Document document_;
    int page_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_;
    TF_PreviewPage* pageWidget_;
};
