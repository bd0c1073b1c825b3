#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace selvik {

class CompositeDisposable;
class Tracked;
template <class T>
class Ref;

/// A handle that ends something, once. Copies share it, and dropping them ends nothing. Safe on any thread.
class Subscription {
public:
    /// Stands for nothing, and so reads as disposed.
    Subscription() = default;
    explicit Subscription(std::function<void()> end);

    void Dispose() const;
    bool IsDisposed() const;

    /// Disposes it when `owner` is destroyed, or at once when there is no owner. Main thread only.
    Subscription AddTo(Tracked* owner) const;
    Subscription AddTo(Tracked& owner) const { return AddTo(&owner); }
    template <class T>
    Subscription AddTo(const Ref<T>& owner) const {
        return AddTo(dynamic_cast<Tracked*>(owner.Get()));
    }
    Subscription AddTo(CompositeDisposable& set) const;

    bool operator==(const Subscription&) const = default;

private:
    struct State;
    std::shared_ptr<State> state;
};

/// Subscriptions that end together. The list stays usable afterwards. Not locked.
class CompositeDisposable {
public:
    void Add(Subscription subscription);
    /// Disposes the entries that are there now, in the order in which they were added.
    void Dispose();
    bool IsEmpty() const { return disposables.empty(); }

private:
    std::vector<Subscription> disposables;
};

}  // namespace selvik
