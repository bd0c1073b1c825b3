#pragma once

#include <type_traits>

#include "platform/streams/errors.h"
#include "platform/streams/observer.h"
#include "platform/streams/operators.h"

namespace selvik {
namespace detail {

/// Calls a handler, which may leave out a value that it has no use for.
template <class T, class Handler>
decltype(auto) CallWith(Handler& handler, const void* value) {
    if constexpr (std::is_invocable_v<Handler&, const T&>) {
        return std::invoke(handler, ValueAt<T>(value));
    } else {
        return handler();
    }
}

template <class T, class Handler>
using ResultWith = std::remove_cvref_t<decltype(CallWith<T>(std::declval<Handler&>(), nullptr))>;

template <class T>
class Awaited final : public Outcome {
    static constexpr bool IS_UNIT = std::is_same_v<T, Unit>;

public:
    explicit Awaited(SourcePtr source) : Outcome(std::move(source), IS_UNIT ? nullptr : CopyOf<T>) {}

    T await_resume() const {
        [[maybe_unused]] void* const value = LastValue();
        if constexpr (IS_UNIT) {
            return {};
        } else {
            return std::move(*static_cast<T*>(value));
        }
    }
};

}  // namespace detail

/// A stream of values that ends by completing, by failing, or never. It is cold, and cheap to copy: nothing happens
/// until it is subscribed, and each subscription does the work anew.
///
///     button->Clicks().Subscribe([this] { Close(); }).AddTo(*this);
///     const User user = co_await repository.GetUser().Timeout(10);
///
/// A function that is given a value may leave the parameter out. An error in an operator's function fails the stream;
/// one in a subscriber's handler is logged and ends that call alone. Times are seconds.
template <class T = Unit>
class [[nodiscard]] Observable {
public:
    using Value = T;

    explicit Observable(detail::SourcePtr source) : source(std::move(source)) {}

    /// Calls `start(Observer<T>)` for each subscription, on the subscribing thread. An error of it fails the stream.
    template <class Start>
    static Observable Create(Start start) {
        return Observable(detail::MakeSource(
            [start = std::move(start)](const detail::SinkPtr& sink) mutable { start(Observer<T>(sink)); }));
    }

    static Observable Just(T value) {
        return Create([value = std::move(value)](const Observer<T>& observer) {
            observer.Emit(value);
            observer.Complete();
        });
    }

    static Observable Empty() { return Observable(detail::Empty()); }

    static Observable Fail(std::exception_ptr error) { return Observable(detail::Failing(std::move(error))); }
    template <std::derived_from<std::exception> E>
    static Observable Fail(const E& error) {
        return Fail(std::make_exception_ptr(error));
    }

    /// Runs a routine for each subscription, on the main thread whoever subscribes, and ends as it ends; unsubscribing
    /// stops it. `make()` gives a `Task<T>` (for `Unit` also a `Routine`), whose result is emitted. Or
    /// `make(Observer<T>)` gives a `Routine` that emits by itself.
    template <class Make>
    static Observable FromRoutine(Make make) {
        return Observable(detail::FromRoutine([make = std::move(make)](detail::SinkPtr sink) mutable {
            if constexpr (std::is_invocable_v<Make&>) {
                return EmitResult(make(), Observer<T>(std::move(sink)));
            } else {
                return make(Observer<T>(std::move(sink)));
            }
        }));
    }

    /// Dropping the result does not unsubscribe. Without `onError`, a failure is logged.
    template <class OnValue>
    Subscription Subscribe(OnValue onValue, std::function<void(std::exception_ptr)> onError = {},
                           std::function<void()> onCompleted = {}) const {
        return detail::Subscribe(
            source, {[onValue = std::move(onValue)](const void* value) mutable { detail::CallWith<T>(onValue, value); },
                     std::move(onError), std::move(onCompleted)});
    }
    Subscription Subscribe() const { return detail::Subscribe(source, {}); }

    /// A function without a result gives `Unit`.
    template <class Convert>
    auto Map(Convert convert) const {
        using Result = detail::ResultWith<T, Convert>;
        using Mapped = std::conditional_t<std::is_void_v<Result>, Unit, Result>;
        return Observable<Mapped>(
            detail::Transform(source, [convert = std::move(convert)](const void* value, detail::Sink& next) mutable {
                if constexpr (std::is_void_v<Result>) {
                    detail::CallWith<T>(convert, value);
                    const Unit unit;
                    next.Emit(&unit);
                } else {
                    const Mapped& mapped = detail::CallWith<T>(convert, value);
                    next.Emit(&mapped);
                }
            }));
    }
    Observable<Unit> AsUnit() const {
        return Map([] {});
    }

    template <class Test>
    Observable Filter(Test test) const {
        return Observable(
            detail::Transform(source, [test = std::move(test)](const void* value, detail::Sink& next) mutable {
                if (detail::CallWith<T>(test, value)) next.Emit(value);
            }));
    }

    /// Runs `action` on each value before passing it on.
    template <class Action>
    Observable Do(Action action) const {
        return Filter([action = std::move(action)](const T& value) mutable {
            detail::CallWith<T>(action, &value);
            return true;
        });
    }

    /// Subscribes to the stream that `select` gives for each value, and merges them. Completes when all have.
    template <class Select>
    auto FlatMap(Select select) const {
        return Observable<typename detail::ResultWith<T, Select>::Value>(
            detail::FlatMap(source, [select = std::move(select)](const void* value) mutable {
                return detail::CallWith<T>(select, value).source;
            }));
    }

    /// After a failure, goes on with the stream that `recover(std::exception_ptr)` gives. `Catch<E>` takes only errors
    /// of that kind, and calls `recover(const E&)`.
    template <class E = void, class Recover>
    Observable Catch(Recover recover) const {
        return Observable(detail::Catch(source, [recover = std::move(recover)](std::exception_ptr error) mutable {
            if constexpr (std::is_void_v<E>) {
                return Observable(detail::CallWith<std::exception_ptr>(recover, &error)).source;
            } else {
                const E* const found = ErrorAs<E>(error);
                return found ? Observable(detail::CallWith<E>(recover, found)).source : detail::Failing(error);
            }
        }));
    }

    /// Runs `action` just before each subscription to this stream.
    Observable OnSubscribe(std::function<void()> action) const { return With(detail::OnSubscribe, std::move(action)); }
    /// Runs `action` once: after the completion or failure has been handled, or on disposal.
    Observable Finally(std::function<void()> action) const { return With(detail::Finally, std::move(action)); }
    /// Completes after one value; fails with `EmptyStreamError` when there is none.
    Observable First() const { return With(detail::First); }
    /// Subscribes again after a failure, up to `attempts` subscriptions in all.
    Observable Retry(int attempts) const { return With(detail::Retry, attempts); }
    /// Fails with `TimeoutError`, on the main thread, when that much frame time passes without a value or the end.
    Observable Timeout(double seconds) const { return With(detail::Timeout, seconds); }
    /// Follows whichever stream emits or ends first, and unsubscribes from the other.
    Observable Race(const Observable& other) const { return With(detail::Race, other.source); }
    /// Passes a value on, and drops those of the next `seconds`.
    Observable ThrottleFirst(double seconds) const { return With(detail::ThrottleFirst, seconds); }

    /// Subscribes on a worker, which may block. Unsubscribing stops the delivery, never that work.
    Observable SubscribeOnWorker() const { return With(detail::SubscribeOnWorker); }
    Observable SubscribeOnMain() const { return With(detail::SubscribeOnMain); }
    /// Delivers everything on the main thread, in a later frame and in order.
    Observable ObserveOnMain() const { return With(detail::ObserveOnMain, detail::CopyOf<T>); }

    /// Subscribes and waits for the end. Gives the last value or throws the error; a stream of anything but `Unit`
    /// that has no value gives `EmptyStreamError`. Stopping the routine unsubscribes.
    detail::Awaited<T> operator co_await() const { return detail::Awaited<T>(source); }
    /// The same for a worker, which it blocks. Throws `CancelledError` at shutdown, and `std::logic_error` on the main
    /// thread.
    T Wait() const {
        detail::Outcome::RefuseMainThread();
        const detail::Awaited<T> outcome(source);
        outcome.Block();
        return outcome.await_resume();
    }

protected:
    detail::SourcePtr source;

private:
    template <class>
    friend class Observable;

    template <class Operator, class... Arguments>
    Observable With(Operator apply, Arguments... arguments) const {
        return Observable(apply(source, std::move(arguments)...));
    }

    template <class Result>
    static Routine EmitResult(Task<Result> task, Observer<T> observer) {
        if constexpr (std::is_void_v<Result>) {
            co_await task;
            observer.Emit();
        } else {
            observer.Emit(co_await task);
        }
    }
};

/// Emits `value` and completes, inside the subscription.
template <class T = Unit>
Observable<T> Just(T value = {}) {
    return Observable<T>::Just(std::move(value));
}

}  // namespace selvik
