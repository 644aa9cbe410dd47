#include "platform/ui/WindowFitting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace trelm::ui {

namespace {

const char* const kScrolls = "trelmContentScrolls";
const char* const kScrollName = "trelm_scroll";
// Fits a window into its screen's area; `centre` places one the program did not place.
void fit(QWidget* window, bool centre);
const char* const kFitPending = "trelmFitPending";

bool isOrdinaryWindow(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    // A message box sizes itself to its screen as it shows, wrapping its text: moved into a
    // scrolled page, it sized itself to the scroll area and showed only its icon.
    if (qobject_cast<const QMessageBox*>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

QSize roomFor(const QWidget* window)
{
    const QRect area = availableArea(window);
    const QMargins m = frameAllowance(window);
    return {area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom()};
}

QSize minimumNeed(const QWidget* window)
{
    QSize need = window->layout() ? window->layout()->totalMinimumSize() : window->minimumSizeHint();
    return need.expandedTo(window->minimumSize());
}

// The scroll area whose laid-out content `w` is (the fitting's own or a window's).
QScrollArea* scrolledBy(const QWidget* w)
{
    QWidget* viewport = w ? w->parentWidget() : nullptr;
    auto* scroll = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return scroll && scroll->widget() == w && scroll->widgetResizable() ? scroll : nullptr;
}

// How much wider than what they show the laid-out contents scrolled in a window need to be (0
// when they fit across).
int widthScrolledOff(const QWidget* window)
{
    int extra = 0;
    for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        const QWidget* content = scroll->widget();
        if (!content || !scroll->widgetResizable() || !scroll->isVisible() || scroll->window() != window)
            continue;
        const int need = std::max(content->minimumSizeHint().width(), content->minimumWidth());
        extra = std::max(extra, need - scroll->viewport()->width());
    }
    return extra;
}

QScrollArea* newScrollArea(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    return scroll;
}

// The body of a window with a tool bar or a button row: the one item of its top box layout
// that stretches, when what is left fits in `room` beside a body of a few lines.
int bodyIndex(QBoxLayout* box, const QSize& room)
{
    int body = -1;
    int largest = 0;
    for (int i = 0; i < box->count(); ++i) {
        const int stretch = box->stretch(i);
        if (stretch > largest && box->itemAt(i)->widget()) {
            largest = stretch;
            body = i;
        } else if (stretch == largest && stretch > 0) {
            body = -1; // two bodies: the whole content scrolls
        }
    }
    if (body < 0)
        return -1;
    const bool vertical = box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
    int along = 0;
    int across = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (i == body)
            continue;
        QLayoutItem* item = box->itemAt(i);
        if (item->isEmpty())
            continue;
        const QSize s = item->minimumSize();
        along += (vertical ? s.height() : s.width()) + std::max(0, box->spacing());
        across = std::max(across, vertical ? s.width() : s.height());
    }
    const QMargins m = box->contentsMargins();
    constexpr int kBodyAtLeast = 120;
    const int roomAlong = vertical ? room.height() - m.top() - m.bottom() : room.width() - m.left() - m.right();
    const int roomAcross = vertical ? room.width() - m.left() - m.right() : room.height() - m.top() - m.bottom();
    return along + kBodyAtLeast <= roomAlong && across <= roomAcross ? body : -1;
}

// A widget made of buttons only (a row of a window's commands).
bool isButtonRow(const QWidget* w)
{
    bool any = false;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<const QAbstractButton*>(c))
            return false;
        any = true;
    }
    return any;
}

// The rows of buttons that end a body laid out top to bottom.
QList<QWidget*> buttonRowsAtFoot(QWidget* body)
{
    QList<QWidget*> rows;
    auto* column = qobject_cast<QBoxLayout*>(body->layout());
    if (!column || column->direction() != QBoxLayout::TopToBottom)
        return rows;
    for (int i = column->count() - 1; i >= 0; --i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->spacerItem())
            continue;
        QWidget* w = item->widget();
        if (!w || !isButtonRow(w))
            break;
        rows.prepend(w);
    }
    return rows;
}

// Puts the content that needs more room than the screen has into a scroll area.
void scrollContent(QWidget* window, const QSize& room)
{
    QLayout* top = window->layout();
    if (!top || window->property(kScrolls).toBool())
        return;
    window->setProperty(kScrolls, true);
    const bool shown = window->isVisible();
    if (auto* box = qobject_cast<QBoxLayout*>(top)) {
        const int body = bodyIndex(box, room);
        if (body >= 0) {
            QWidget* content = box->itemAt(body)->widget();
            const QList<QWidget*> foot = buttonRowsAtFoot(content);
            QScrollArea* scroll = newScrollArea(window);
            delete box->replaceWidget(content, scroll);
            scroll->setWidget(content);
            if (shown)
                scroll->show();
            // The body's rows of buttons at its foot stay in sight, below the part that scrolls.
            int at = box->indexOf(scroll) + 1;
            for (QWidget* row : foot) {
                const bool hidden = row->isHidden();
                content->layout()->removeWidget(row);
                box->insertWidget(at++, row);
                row->setVisible(!hidden);
            }
            return;
        }
    }
    // The whole content: the layout moves, with the controls it holds, into the scrolled page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("trelm_scroll_page"));
    page->setLayout(top);
    QScrollArea* scroll = newScrollArea(window);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (shown)
        scroll->show();
}

// Where a widget sits in the layouts under `layout`: its layout and index there.
bool findInLayout(QLayout* layout, const QWidget* widget, QLayout*& owner, int& index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            owner = layout;
            index = i;
            return true;
        }
        if (item->layout() && findInLayout(item->layout(), widget, owner, index))
            return true;
    }
    return false;
}

// The control a layout item stands for: an input control itself, or the first one inside a
// panel.
QWidget* controlOf(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    auto takes = [](QWidget* w) {
        return w && !qobject_cast<QLabel*>(w) && !w->isHidden() && w->focusPolicy() != Qt::NoFocus;
    };
    QWidget* w = item->widget();
    if (!w && item->layout()) {
        for (int i = 0; i < item->layout()->count(); ++i)
            if (QWidget* c = controlOf(item->layout()->itemAt(i)))
                return c;
        return nullptr;
    }
    if (!w || qobject_cast<QLabel*>(w))
        return nullptr;
    if (takes(w))
        return w;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (takes(c) && !c->objectName().startsWith(QLatin1String("qt_")))
            return c;
    return nullptr;
}

QWidget* byLayout(const QLabel* label)
{
    QWidget* parent = label->parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    QLayout* owner = nullptr;
    int index = -1;
    if (!findInLayout(parent->layout(), label, owner, index))
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(owner)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::LabelRole ? controlOf(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(owner)) {
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (QWidget* beside = controlOf(grid->itemAtPosition(row, column + columns)))
            return beside;
        return controlOf(grid->itemAtPosition(row + rows, column));
    }
    if (qobject_cast<QBoxLayout*>(owner) && index + 1 < owner->count())
        return controlOf(owner->itemAt(index + 1));
    return nullptr;
}

// Without a layout: the nearest control to the right on the label's line, else just below it.
QWidget* byPlace(const QLabel* label)
{
    QWidget* parent = label->parentWidget();
    if (!parent)
        return nullptr;
    const QRect l = label->geometry();
    QWidget* best = nullptr;
    int bestDistance = INT_MAX;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == label || w->isWindow() || qobject_cast<QLabel*>(w) || w->isHidden() || w->focusPolicy() == Qt::NoFocus)
            continue;
        const QRect g = w->geometry();
        int distance = INT_MAX;
        if (g.left() >= l.right() - 2 && g.top() < l.bottom() && g.bottom() > l.top())
            distance = g.left() - l.right();
        else if (g.top() >= l.bottom() - 2 && g.top() - l.bottom() < 3 * l.height() && g.left() < l.right() && g.right() > l.left())
            distance = 1000 + g.top() - l.bottom();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = w;
        }
    }
    return best;
}

bool showsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (type == QEvent::Resize && w && !w->isWindow()) {
            // Scrolled content that grew wider than what shows of it (a name read, a control
            // shown): its window widens, as far as its screen allows.
            if (QScrollArea* scroll = scrolledBy(w); scroll && w->width() > scroll->viewport()->width()) {
                QWidget* window = scroll->window();
                if (isOrdinaryWindow(window) && window->isVisible() && window->width() < roomFor(window).width())
                    fitLater(window);
            }
            return false;
        }
        if (!isOrdinaryWindow(w))
            return false;
        if (type == QEvent::Show) {
            if (!event->spontaneous()) {
                bindLabelMnemonics(w);
                fitToScreen(w);
            }
            return false;
        }
        // A shown window that grew past its screen (a page brought forward, a control shown) is
        // fitted again once the change under way has ended.
        if (w->isVisible()) {
            const QRect frame(w->pos(), w->size().grownBy(frameAllowance(w)));
            if (!availableArea(w).contains(frame))
                fitLater(w);
        }
        return false;
    }

private:
    // Fits the window again once the change under way has ended.
    static void fitLater(QWidget* w)
    {
        if (w->property(kFitPending).toBool())
            return;
        w->setProperty(kFitPending, true);
        QPointer<QWidget> alvo(w);
        QTimer::singleShot(0, w, [alvo] {
            if (!alvo)
                return;
            alvo->setProperty(kFitPending, false);
            fit(alvo, false);
        });
    }
};

QPointer<WindowFitter>& fitter()
{
    static QPointer<WindowFitter> instance;
    return instance;
}

} // namespace

QRect availableArea(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameAllowance(const QWidget* window)
{
    QMargins m;
    if (window && window->windowHandle())
        m = window->windowHandle()->frameMargins();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return m;
    // A desktop tells the frame only once the window is on the screen: until then, a title bar
    // and thin borders.
    const QMargins usual(4, 32, 4, 4);
    return {std::max(m.left(), usual.left()), std::max(m.top(), usual.top()), std::max(m.right(), usual.right()),
            std::max(m.bottom(), usual.bottom())};
}

void fitToScreen(QWidget* window) { fit(window, true); }

namespace {

void fit(QWidget* window, bool centre)
{
    if (!isOrdinaryWindow(window))
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // the window system gives it the screen
    const QSize room = roomFor(window);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    QSize need = minimumNeed(window);
    // Content that scrolls takes the screen's width before it scrolls sideways.
    if (const int extra = window->isVisible() ? widthScrolledOff(window) : 0; extra > 0)
        need.setWidth(std::max(need.width(), std::min(window->width() + extra, room.width())));
    const QSize wanted = window->size().expandedTo(need);
    if (need.width() > room.width() || need.height() > room.height()) {
        scrollContent(window, room);
        if (window->layout())
            window->layout()->activate();
        // A minimum of the window's own beyond the screen gives way too.
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    }
    const QSize size = wanted.boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);

    const QRect area = availableArea(window);
    const QSize frame = size.grownBy(frameAllowance(window));
    // A window the program did not place is centred as Qt centres a dialog (on its owner, else
    // on the screen), now that its size is known; every window stays within the area.
    QPoint at = window->pos();
    if (centre && !window->testAttribute(Qt::WA_Moved)) {
        const QWidget* dono = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QPoint centro = dono && dono->isVisible() ? dono->frameGeometry().center() : area.center();
        at = centro - QPoint(frame.width() / 2, frame.height() / 2);
    }
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.left() + area.width() - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.top() + area.height() - frame.height())));
    if (at != window->pos()) {
        const bool moved = window->testAttribute(Qt::WA_Moved);
        window->move(at);
        window->setAttribute(Qt::WA_Moved, moved); // still not a place of the program's
    }
}

} // namespace

bool hasMnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!text[i + 1].isSpace())
            return true;
    }
    return false;
}

QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&x" keeps the x; "&&" stays as it is, so that the text is not read as one with an
        // accelerator again.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('&')) {
                out += QLatin1String("&&");
                ++i;
                continue;
            }
            if (!text[i + 1].isSpace())
                continue;
        }
        out += text[i];
    }
    return out;
}

QWidget* namedControl(const QLabel* label)
{
    if (!label)
        return nullptr;
    if (QWidget* w = byLayout(label))
        return w;
    return byPlace(label);
}

void bindLabelMnemonics(QWidget* window)
{
    if (!window)
        return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() || showsRichText(label) || !hasMnemonic(label->text()))
            continue;
        if (QWidget* control = namedControl(label))
            label->setBuddy(control);
        else
            label->setText(withoutMnemonic(label->text()));
    }
}

void installWindowFitting()
{
    if (fitter() || !qApp)
        return;
    fitter() = new WindowFitter(qApp);
    qApp->installEventFilter(fitter());
}

void removeWindowFitting()
{
    if (WindowFitter* f = fitter()) {
        if (qApp)
            qApp->removeEventFilter(f);
        delete f;
    }
}

} // namespace trelm::ui
