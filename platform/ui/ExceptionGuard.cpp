#include "platform/ui/ExceptionGuard.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDebug>

namespace trelm::ui {

namespace {

ErrorHandler& handlerSlot()
{
    static ErrorHandler handler;
    return handler;
}

// The plain error window used until the real one is installed.
void fallback(const QString& message)
{
    ui::error(message, defaultTitle(Icon::Error));
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

QString errorMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void reportError(const std::exception_ptr& error)
{
    const QString message = errorMessage(error);
    try {
        if (handlerSlot())
            handlerSlot()(error, message);
        else
            fallback(message);
        return;
    } catch (const platform::Abort&) {
        return;
    } catch (...) {
    }
    // The error window itself failed: fall back to the plain box, and to the log at last.
    try {
        fallback(message);
    } catch (...) {
        qCritical().noquote() << "Unhandled error:" << message;
    }
}

bool guard(const std::function<void()>& action) noexcept
{
    try {
        action();
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

} // namespace trelm::ui
