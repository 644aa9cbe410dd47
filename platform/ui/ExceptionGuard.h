#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace trelm::ui {

// Receives an exception that escaped a handler, with its text. The error window installs one;
// until then a plain error message box shows the text.
using ErrorHandler = std::function<void(const std::exception_ptr& error, const QString& message)>;

// Installs the handler (an empty one restores the plain fallback); returns the previous one.
ErrorHandler setErrorHandler(ErrorHandler handler);

// The text of an exception: what() of standard exceptions, a generic text otherwise.
QString errorMessage(const std::exception_ptr& error);

// Hands an exception to the installed handler (or the fallback). Never throws.
void reportError(const std::exception_ptr& error);

// Runs `action`; the silent abort ends it quietly, any other exception goes to the error handler.
// Returns true when the action ran to its end.
bool guard(const std::function<void()>& action) noexcept;

// Wraps a callable so that calling it runs inside guard(). The result is safe to connect to a
// Qt signal: no exception can reach the event loop.
template <typename F>
auto guarded(F&& f)
{
    return [f = std::forward<F>(f)](auto&&... args) mutable {
        guard([&] {
            // Like a Qt slot, the callable may ignore the signal's arguments.
            if constexpr (std::is_invocable_v<decltype(f)&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}

// connect() with the slot run inside guard().
template <typename Sender, typename Signal, typename F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context, F&& f)
{
    return QObject::connect(sender, signal, context, guarded(std::forward<F>(f)));
}

} // namespace trelm::ui
