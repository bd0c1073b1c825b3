#pragma once

#include "core/loading/loading_director.h"
#include "platform/streams/observable.h"

namespace selvik {

/// For a call that the user waits for: the overlay shows from the subscription until the stream has ended.
template <class T>
Observable<T> WhileLoading(const Observable<T>& call) {
    const Ref overlay = LoadingDirector::Instance();
    return call.OnSubscribe([overlay] { overlay->BeginWait(); }).Finally([overlay] {
        if (overlay) overlay->EndWait();
    });
}

}  // namespace selvik
