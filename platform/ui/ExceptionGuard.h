#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <tuple>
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

namespace detail {

// Calls f with the longest leading part of the arguments it accepts, as Qt does for slots.
template <typename F, typename Tuple, std::size_t... I>
void callPrefix(F& f, Tuple& args, std::index_sequence<I...>)
{
    f(std::get<I>(args)...);
}

template <std::size_t N, typename F, typename Tuple>
void callLongest(F& f, Tuple& args)
{
    constexpr auto invocable = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
    }(std::make_index_sequence<N>{});
    if constexpr (invocable)
        callPrefix(f, args, std::make_index_sequence<N>{});
    else {
        static_assert(N > 0, "the callable accepts none of the signal's arguments");
        if constexpr (N > 0)
            callLongest<N - 1>(f, args);
    }
}

} // namespace detail

// Wraps a callable so that calling it runs inside guard(). The result is safe to connect to a
// Qt signal: no exception can reach the event loop. Like a slot, the callable may take only the
// first arguments of the signal.
template <typename F>
auto guarded(F&& f)
{
    return [f = std::forward<F>(f)](auto&&... args) mutable {
        guard([&] {
            auto tuple = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
            detail::callLongest<sizeof...(args)>(f, tuple);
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
