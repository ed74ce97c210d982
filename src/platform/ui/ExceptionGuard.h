// One guard for every slot and event handler: an exception that escapes the program's
// code is handed to the process-wide handler (the central database-error handler plugs
// in there) instead of unwinding through Qt; db::Abort ends the handler silently.
//
//   ui::connect(Incluir, &QPushButton::clicked, this, [this] { ... });
//   void TSenha::keyPressEvent(QKeyEvent* e) { ui::guarded([&] { ... }); }
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// Runs f; an escaping exception goes to the handler. Returns false when f threw
// (Abort included), so callers can stop what came after.
bool guarded(const std::function<void()>& f) noexcept;

// Gives an escaping exception to the installed handler (Abort is swallowed here).
void handleException(std::exception_ptr error) noexcept;

namespace detail {

template <class F, class Tuple, std::size_t... I>
constexpr bool invocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

template <class F, class Tuple, std::size_t... I>
void invokeWith(F& f, Tuple& args, std::index_sequence<I...>)
{
    std::invoke(f, std::get<I>(args)...);
}

// Calls f with the longest leading part of the signal's arguments it accepts, as Qt
// does for slots that take fewer arguments than the signal carries.
template <std::size_t N, class F, class Tuple>
void invokeLeading(F& f, Tuple& args)
{
    if constexpr (invocableWith<F, Tuple>(std::make_index_sequence<N>{}))
        invokeWith(f, args, std::make_index_sequence<N>{});
    else if constexpr (N > 0)
        invokeLeading<N - 1>(f, args);
    else
        static_assert(N > 0 && sizeof(F) == 0, "slot cannot be called with the signal's arguments");
}

template <class F>
auto guardedSlot(F f)
{
    return [f = std::move(f)](auto&&... args) mutable {
        auto tuple = std::forward_as_tuple(args...);
        guarded([&] { invokeLeading<sizeof...(args)>(f, tuple); });
    };
}

}  // namespace detail

// Wraps a callable so that calling it runs through the guard.
template <class F>
auto guard(F f)
{
    return detail::guardedSlot(std::move(f));
}

// QObject::connect whose slot runs through the guard (functor or member function).
template <class Sender, class Signal, class Functor>
QMetaObject::Connection connect(const Sender* sender, Signal signal, const QObject* context, Functor slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Functor>) {
        using Receiver = typename QtPrivate::FunctionPointer<Functor>::Object;
        auto* receiver = static_cast<Receiver*>(const_cast<QObject*>(context));
        auto call = [receiver, slot](auto&&... args) -> decltype(std::invoke(slot, receiver, args...)) {
            return std::invoke(slot, receiver, args...);
        };
        return QObject::connect(sender, signal, context, detail::guardedSlot(std::move(call)), type);
    } else {
        return QObject::connect(sender, signal, context, detail::guardedSlot(std::move(slot)), type);
    }
}

}  // namespace ui
