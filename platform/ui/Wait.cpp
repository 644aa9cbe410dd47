#include "platform/ui/Wait.h"

#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <thread>

namespace trelm::ui {

namespace {

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget an event is for: input reaches a top-level's window before its widgets.
QWidget* widgetOf(QObject* target)
{
    if (auto* w = qobject_cast<QWidget*>(target))
        return w;
    if (auto* janela = qobject_cast<QWindow*>(target))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == janela)
                return w;
    return nullptr;
}

// Drops user input while it lives, except for a modal window opened after it started. A window
// asked to close meanwhile (by the user, or by a timer's step: both reach the window alike) is
// closed once the wait is over, not under the step that waits.
class InputHold : public QObject {
public:
    InputHold() : modalAtStart_(QApplication::activeModalWidget()) { qApp->installEventFilter(this); }
    ~InputHold() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& w : closeLater_)
            if (w)
                QTimer::singleShot(0, w, [w] {
                    if (w)
                        w->close();
                });
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        const bool closing = type == QEvent::Close;
        if (!closing && !isUserInput(type))
            return false;
        QWidget* w = widgetOf(target);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != modalAtStart_ && w && (w == modal || modal->isAncestorOf(w)))
            return false;
        if (closing) {
            if (!w || !w->isWindow())
                return false;
            if (!closeLater_.contains(w))
                closeLater_.append(w);
            e->ignore();
        } else if (type == QEvent::ShortcutOverride) {
            e->accept(); // taken by the focused control: no shortcut fires
        }
        return true;
    }

private:
    QPointer<QWidget> modalAtStart_;
    QList<QPointer<QWidget>> closeLater_;
};

// The small window that says what is awaited.
QWidget* makeNotice(const QString& what)
{
    QWidget* parent = QApplication::activeWindow();
    auto* notice = new QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice->setObjectName(QStringLiteral("Aguarde"));
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(notice);
    auto* texto = new QLabel(what, notice);
    texto->setObjectName(QStringLiteral("L_Aguarde"));
    texto->setWordWrap(true);
    auto* barra = new QProgressBar(notice);
    barra->setRange(0, 0); // busy: no known end
    barra->setTextVisible(false);
    layout->addWidget(texto);
    layout->addWidget(barra);
    notice->setFixedWidth(380);
    notice->adjustSize();
    if (parent) {
        const QRect area = parent->frameGeometry();
        notice->move(area.center() - QPoint(notice->width() / 2, notice->height() / 2));
    }
    return notice;
}

thread_local int g_waits = 0;

} // namespace

bool isWaiting() { return g_waits > 0; }

void waitFor(const QString& what, const std::function<void()>& work)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }

    struct Depth {
        Depth() { ++g_waits; }
        ~Depth() { --g_waits; }
    } depth;
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    InputHold hold;
    WaitCursor cursor;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QPointer<QWidget> notice; // goes with its parent window should that close first
    QTimer shows;
    shows.setSingleShot(true);
    QObject::connect(&shows, &QTimer::timeout, [&] {
        if (done)
            return;
        notice = makeNotice(what);
        notice->show();
    });
    shows.start(kWaitNoticeDelayMs);
    // The worker ends the loop when it is done; a quit that came from elsewhere (an event loop
    // asked to end) does not leave the work behind.
    while (!done)
        loop.exec();
    worker.join();
    shows.stop();
    delete notice.data();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace trelm::ui
