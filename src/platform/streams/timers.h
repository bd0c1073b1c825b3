#pragma once

#include "platform/streams/observable.h"

// Streams of the frame loop. They follow frame time, and emit on the main thread after the routines of a frame, from
// the frame after the subscription on. They end silently at shutdown.
namespace selvik {

/// Emits once and completes.
Observable<> Timer(double seconds);
/// Emits every `seconds`, without drift and at most once a frame.
Observable<> Interval(double seconds);
Observable<> EveryFrame();

/// Emits what `read` gives: at the subscription, and then in each frame in which it has changed.
template <class Read, class T = std::remove_cvref_t<std::invoke_result_t<const Read&>>>
Observable<T> WatchValue(Read read) {
    const auto watch = [read = std::move(read)](const Observer<T>& observer) {
        T first = read();
        observer.Emit(first);
        const auto look = [read, observer, last = std::move(first)]() mutable {
            const auto& now = read();
            if (now != last) observer.Emit(last = now);
        };
        observer.Own(EveryFrame().Do(look).Subscribe([] {}, [observer](auto error) { observer.Fail(error); }));
    };
    return Observable<T>::Create(watch).SubscribeOnMain();
}

}  // namespace selvik
