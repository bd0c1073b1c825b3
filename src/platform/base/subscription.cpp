/*
 * Runs an ending function once, however many copies of a handle exist, because all copies share
 * one state with one flag. A handle can be tied to an owner or put in a set, and both keep a copy
 * and dispose it later.
 */
#include "platform/base/subscription.h"

#include <atomic>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/ref.h"

namespace selvik {

struct Subscription::State {
    std::function<void()> end;
    std::atomic<bool> disposed = false;
};

Subscription::Subscription(std::function<void()> end) : state(std::make_shared<State>(std::move(end))) {}

void Subscription::Dispose() const {
    // The exchange lets a single caller through. A second thread returns at once, perhaps before
    // `end` has finished.
    if (!state || state->disposed.exchange(true)) return;
    // Moved out, because ending may destroy this very handle.
    if (const auto end = std::exchange(state->end, nullptr)) end();
}

bool Subscription::IsDisposed() const { return !state || state->disposed; }

Subscription Subscription::AddTo(Tracked* owner) const {
    Subscription self = *this;
    if (owner && owner->Life().IsAlive()) {
        owner->subscriptions.Add(self);
    } else {
        self.Dispose();
    }
    return self;
}

Subscription Subscription::AddTo(CompositeDisposable& set) const {
    set.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Subscription subscription) {
    // A long-lived owner must not collect the handles of everything that it ever waited for.
    if (disposables.size() == disposables.capacity())
        std::erase_if(disposables, std::mem_fn(&Subscription::IsDisposed));
    // Ended entries are dropped only when the vector is full: with room for 4 and 3 of them ended,
    // the fifth Add leaves 2 entries and needs no growth.
    disposables.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    // The list is emptied before the loop, so an ending may add to this set; what it adds waits
    // for the next Dispose.
    for (const auto& subscription : std::exchange(disposables, {})) Guarded("Dispose", [&] { subscription.Dispose(); });
}

}  // namespace selvik
