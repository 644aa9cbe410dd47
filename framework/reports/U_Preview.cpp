/*
 * Shows a report page by page in a modal window and prints it. Execute stores a producer function;
 * on show, focus reaching the page box, or FormShow itself, calls NumEdit1Enter, which renders the
 * document once per showing. Navigation and zoom changes then meet in showPage, which hands the
 * page to the drawing widget and updates the page box, scroll position and status. page_ counts
 * from 1, with 0 for no page, while the document and the drawing widget count from 0. Printing
 * uses the document already rendered.
 */
#include "framework/reports/U_Preview.h"

#include "framework/reports/PrintFormSupport.h"

#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/WindowFitting.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace trelm;

namespace {

// The order matters: applyZoom treats the first three entries by index and reads the others as a
// number followed by one percent sign. ZoomInicial is an index into this list too.
const QStringList kZoomItems = {
    QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
    QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
    QStringLiteral("100%"), QStringLiteral("150%")};

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    // The page box keeps the focus while the buttons are used.
    QToolButton* b = reports::makeToolButton(parent, name, text, hint);
    // The paging keys are caught by the filter on NumEdit1, so they would stop working if a
    // clicked button took the focus.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// One page of the report on a white sheet, drawn at the viewer's zoom.
class TF_PreviewPage : public QWidget {
public:
    explicit TF_PreviewPage(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Sets the sheet's size in pixels and leaves the drawing to the next paint. An A4 page at zoom
    // 1 is 210 / 25.4 * 96, rounded to 794, by 297 / 25.4 * 96, rounded to 1123. Only the pointer
    // is kept, so the document must outlive its use here.
    void setPage(const report::Document* doc, int index, double zoom)
    {
        doc_ = doc;
        index_ = index;
        zoom_ = zoom;
        // Dropped even if pointer and index are unchanged, because the document behind the same
        // pointer may have been replaced.
        cache_ = QImage();
        const QSizeF mm = doc && doc->pageCount() > 0 ? doc->setup.pageSizeMm() : QSizeF(210, 297);
        const double dpi = baseDpi() * zoom_;
        setFixedSize(qMax(1, qRound(mm.width() / 25.4 * dpi)), qMax(1, qRound(mm.height() / 25.4 * dpi)));
        update();
    }

    static double baseDpi() { return 96.0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Rendering waits for the first paint; later repaints, as when scrolling, reuse the image
        // while its size matches the widget.
        if (cache_.isNull() || cache_.size() != size()) {
            // An index outside the document, such as the -1 passed for an empty report, falls
            // through to a blank white sheet.
            if (doc_ && index_ >= 0 && index_ < doc_->pageCount())
                cache_ = report::renderImage(*doc_, index_, baseDpi() * zoom_);
            else {
                cache_ = QImage(size(), QImage::Format_RGB32);
                cache_.fill(Qt::white);
            }
        }
        p.drawImage(QPoint(0, 0), cache_);
        p.setPen(Qt::darkGray);
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
        // without the adjustment its right and bottom sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const report::Document* doc_ = nullptr;
    int index_ = -1;
    double zoom_ = 1.0;
    QImage cache_;
};

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    // The whole screen, so that a page can be read: as large as the screen's area also where the
    // desktop does not maximise windows.
    resize(ui::availableArea(this).size().shrunkBy(ui::frameAllowance(this)));
    setWindowState(Qt::WindowMaximized);

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    B_Sair = toolButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = toolButton(bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"));
    barLayout->addWidget(B_Sair);
    barLayout->addWidget(B_Imprime);

    auto* paging = new QGroupBox(QStringLiteral("Paginação"), bar);
    auto* pagingLayout = new QHBoxLayout(paging);
    B_Primeira = toolButton(paging, QStringLiteral("B_Primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = toolButton(paging, QStringLiteral("B_Anterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    NumEdit1 = new QSpinBox(paging);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    // Nothing can be chosen until render sets the real page range.
    NumEdit1->setRange(0, 0);
    NumEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A number being typed stays plain text until it is interpreted, so reading value() too early
    // gives the previous page.
    NumEdit1->setKeyboardTracking(false);
    B_Proxima = toolButton(paging, QStringLiteral("B_Proxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = toolButton(paging, QStringLiteral("B_Ultima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    for (QWidget* w : {static_cast<QWidget*>(B_Primeira), static_cast<QWidget*>(B_Anterior),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(B_Proxima),
                       static_cast<QWidget*>(B_Ultima)})
        pagingLayout->addWidget(w);
    barLayout->addWidget(paging);

    auto* zoomBox = new QGroupBox(QStringLiteral("Zoom"), bar);
    auto* zoomLayout = new QHBoxLayout(zoomBox);
    CB_Zoom = new QComboBox(zoomBox);
    CB_Zoom->setObjectName(QStringLiteral("CB_Zoom"));
    CB_Zoom->addItems(kZoomItems);
    zoomLayout->addWidget(CB_Zoom);
    barLayout->addWidget(zoomBox);
    barLayout->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Viewer"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageWidget_ = new TF_PreviewPage(scroll_);
    scroll_->setWidget(pageWidget_);

    L_Status = new QLabel(QStringLiteral("..."), this);
    L_Status->setObjectName(QStringLiteral("L_Status"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    layout->addWidget(L_Status);

    // Pop-up menu with the window's shortcuts.
    auto addAction = [this](const QString& text, const QKeySequence& key, auto handler) {
        auto* a = new QAction(text, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, ui::guarded(handler));
        // Adding the action to the window makes its shortcut work and also lists it in the pop-up
        // menu, which the ActionsContextMenu policy builds from the window's actions.
        QWidget::addAction(a);
        return a;
    };
    addAction(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_ImprimeClick(); });
    addAction(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { IrParaPaginaClick(); });
    addAction(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { CB_Zoom->setFocus(); });
    addAction(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_SairClick(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(B_Sair, &QToolButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, ui::guarded([this] { B_ImprimeClick(); }));
    connect(B_Primeira, &QToolButton::clicked, this, ui::guarded([this] { GoToPage(1); }));
    // May ask for page 0, and the next button for one past the end; GoToPage brings both back into
    // range.
    connect(B_Anterior, &QToolButton::clicked, this, ui::guarded([this] { GoToPage(page_ - 1); }));
    connect(B_Proxima, &QToolButton::clicked, this, ui::guarded([this] { GoToPage(page_ + 1); }));
    connect(B_Ultima, &QToolButton::clicked, this, ui::guarded([this] { GoToPage(pageCount()); }));
    connect(CB_Zoom, &QComboBox::currentIndexChanged, this, ui::guarded([this] { CB_ZoomChange(); }));
    connect(NumEdit1, &QSpinBox::editingFinished, this, ui::guarded([this] { NumEdit1Exit(); }));
    // Lets the window see the box's focus and key events before the box does.
    NumEdit1->installEventFilter(this);
}

TF_Preview::~TF_Preview() = default;

int TF_Preview::Execute(const report::BandReport& report)
{
    // The producer holds the report by reference, so the report must stay alive as long as the
    // window can be shown with it.
    return Execute([&report] { return report.render(); });
}

int TF_Preview::Execute(std::function<report::Document()> producer)
{
    attach(std::move(producer));
    return ui::showModal(*this);
}

// Forgets the previous document and clears Executed, so the next showing calls the new producer.
void TF_Preview::attach(std::function<report::Document()> producer)
{
    producer_ = std::move(producer);
    document_ = report::Document{};
    page_ = 0;
    Executed = false;
}

void TF_Preview::showEvent(QShowEvent* event)
{
    // If rendering fails below, the close is queued and not called directly, so the show event
    // finishes before the dialog is rejected.
    QDialog::showEvent(event);
    // A report that fails to render is reported and the window closes: nothing to show.
    if (!ui::guard([this] { FormShow(); }))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TF_Preview::FormShow()
{
    // Cleared on each show, so opening the window again renders the report anew.
    Executed = false;
    {
        // Without the block, the index change would apply a zoom to a document not yet rendered;
        // render ends with applyZoom and picks this index up.
        const QSignalBlocker block(CB_Zoom);
        // With nine entries, a ZoomInicial of 20 becomes 8 and -1 becomes 0.
        CB_Zoom->setCurrentIndex(std::clamp(ZoomInicial, 0, CB_Zoom->count() - 1));
    }
    // May already deliver the focus event, and through eventFilter run NumEdit1Enter, which is why
    // Executed is tested again below.
    NumEdit1->setFocus();
    // Offscreen and on some window managers focus arrives late or never: enter the box by hand.
    if (!Executed)
        NumEdit1Enter();
}

void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Set before rendering, so a focus event arriving meanwhile does not start a second run and a
    // producer that throws is not called again in this showing.
    Executed = true;
    render();
}

void TF_Preview::render()
{
    if (producer_)
        document_ = producer_();
    // With pages the range starts at 1; an empty document gets 0 to 0.
    NumEdit1->setRange(document_.pageCount() > 0 ? 1 : 0, document_.pageCount());
    page_ = document_.pageCount() > 0 ? 1 : 0;
    // Also brings up the first page, since applyZoom ends in showPage.
    applyZoom();
}

void TF_Preview::NumEdit1Exit() { GoToPage(NumEdit1->value()); }

void TF_Preview::GoToPage(int page)
{
    // Must come first: std::clamp needs a lower bound not above the upper one, and with no pages
    // it would get 1 and 0.
    if (pageCount() == 0)
        return;
    showPage(std::clamp(page, 1, pageCount()));
}

void TF_Preview::showPage(int page, bool atBottom)
{
    page_ = page;
    // Sets the page's size before the scroll bar is read below, because the scroll limits depend
    // on that size.
    pageWidget_->setPage(&document_, page_ - 1, zoom_);
    {
        const QSignalBlocker block(NumEdit1);
        NumEdit1->setValue(page_);
    }
    QScrollBar* v = scroll_->verticalScrollBar();
    // Paging backwards by key lands at the foot of the previous page, so reading continues from
    // there; other moves start at the top.
    v->setValue(atBottom ? v->maximum() : v->minimum());
    updateStatus();
}

void TF_Preview::updateStatus()
{
    L_Status->setText(pageCount() == 0 ? QStringLiteral("Nenhuma página")
                                       : QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

void TF_Preview::CB_ZoomChange()
{
    applyZoom();
    // Returns the focus to the page box so that the paging keys work again after a zoom is picked.
    NumEdit1->setFocus();
}

// Derives the zoom from the selected entry and redraws. For an A4 page, about 794 by 1123 pixels
// at zoom 1, and a usable view of 1000 by 700, page width gives about 1.26 and whole page the
// smaller of 1.26 and 0.62.
void TF_Preview::applyZoom()
{
    const QSizeF mm = document_.setup.pageSizeMm();
    const double dpi = TF_PreviewPage::baseDpi();
    const QSizeF full(mm.width() / 25.4 * dpi, mm.height() / 25.4 * dpi);
    const QSize view = scroll_->viewport()->size() - QSize(8, 8);
    const int index = CB_Zoom->currentIndex();
    if (index == 0) {
        zoom_ = view.width() / full.width();
    } else if (index == 1) {
        zoom_ = std::min(view.width() / full.width(), view.height() / full.height());
    } else if (index == 2) {
        zoom_ = 1.0;
    } else {
        QString t = CB_Zoom->currentText();
        // Drops the percent sign: "75%" becomes 75 and then 0.75.
        t.chop(1);
        zoom_ = t.toDouble() / 100.0;
    }
    // A very small viewport can give a zoom of zero or less once the 8 pixels are taken off; the
    // floor keeps the page size positive.
    zoom_ = std::max(zoom_, 0.05);
    if (pageCount() > 0)
        showPage(page_ > 0 ? page_ : 1);
    else
        pageWidget_->setPage(&document_, -1, zoom_);
}

void TF_Preview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only the first two entries depend on the window's size. Resizes before the first render are
    // skipped, as there is no page to fit yet.
    if (CB_Zoom->currentIndex() <= 1 && Executed)
        applyZoom();
}

// Handles the scrolling and paging keys; true means the key is used up and must not reach the spin
// box, which would otherwise act on keys such as Up and Down itself.
bool TF_Preview::pageKey(int key, Qt::KeyboardModifiers mods)
{
    QScrollBar* v = scroll_->verticalScrollBar();
    QScrollBar* h = scroll_->horizontalScrollBar();
    const int step = std::max(v->singleStep(), 20);
    switch (key) {
    case Qt::Key_PageUp:
        // The page turns only from its top edge; elsewhere the key scrolls. A page that fits the
        // view has no scroll range, so it turns at once.
        if (v->value() <= v->minimum()) {
            if (page_ > 1)
                showPage(page_ - 1, true);
        } else {
            v->setValue(v->value() - 10 * step);
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum()) {
            if (page_ < pageCount())
                showPage(page_ + 1, false);
        } else {
            // The scroll bar limits the value. With a step of 20, position 400 and maximum 500,
            // the key stops at 500, and the next press turns the page.
            v->setValue(v->value() + 10 * step);
        }
        return true;
    case Qt::Key_Home:
        // An exact comparison: Ctrl combined with a further modifier scrolls within the page
        // instead.
        if (mods == Qt::ControlModifier)
            GoToPage(1);
        else
            v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        if (mods == Qt::ControlModifier)
            GoToPage(pageCount());
        else
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - step);
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + step);
        return true;
    case Qt::Key_Left:
        h->setValue(h->value() - step);
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + step);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Turns the typed text into the value first; otherwise NumEdit1Exit would go to the
        // previous number.
        NumEdit1->interpretText();
        NumEdit1Exit();
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        if (event->type() == QEvent::FocusIn) {
            // The focus event is only observed and still reaches the box; a failed render closes
            // the window through the queue, as in showEvent.
            if (!ui::guard([this] { NumEdit1Enter(); }))
                QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            bool handled = false;
            // If the handler throws, handled stays false and the key goes on to the box as usual.
            ui::guard([&] { handled = pageKey(key->key(), key->modifiers()); });
            if (handled)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::B_ImprimeClick()
{
    // Lets a report be printed before the window was shown, by rendering it now.
    if (!Executed)
        NumEdit1Enter();
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_.title.isEmpty() ? QStringLiteral("Relatório") : document_.title);
    // Offers the whole document as the initial page range in the dialog.
    printer.setFromTo(1, pageCount());
    if (!ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &printer}))
        return;
    // Prints the rendered document without calling the producer again, so the paper carries the
    // same content as the preview. AposImprimir follows only when this returns normally, not after
    // a cancelled dialog.
    report::printDocument(document_, printer);
    if (AposImprimir)
        AposImprimir();
}

void TF_Preview::IrParaPaginaClick()
{
    NumEdit1->setFocus();
    // Selects the current number so that typing replaces it.
    NumEdit1->selectAll();
}

void TF_Preview::B_SairClick() { reject(); }
