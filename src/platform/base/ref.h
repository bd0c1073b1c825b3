#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "platform/base/subscription.h"

namespace selvik {

/// Tells whether one `Tracked` object still exists. It may be copied on any thread, and is asked on the main thread.
class Lifetime {
public:
    Lifetime() = default;

    bool IsAlive() const { return slot && *slot == id; }
    /// False when it never stood for an object.
    bool IsSet() const { return slot != nullptr; }

private:
    friend class Tracked;

    std::uint64_t* slot = nullptr;
    std::uint64_t id = 0;
};

/// The base of anything that a `Ref` can point to: scene objects, components, presenters. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const Lifetime& Life() const { return life; }
    /// Unique in this process, and never used again.
    std::uint64_t Id() const { return life.id; }

protected:
    /// Empties every `Ref` ahead of the destructor, so that none reaches a half-destroyed object.
    void Expire() { *life.slot = 0; }
    /// Ends what was tied to this object with `Subscription::AddTo`. The destructor does it at the latest.
    void DisposeSubscriptions() { subscriptions.Dispose(); }

private:
    friend class Subscription;

    Lifetime life;
    CompositeDisposable subscriptions;
};

/// Something was used that is gone, or was never there.
class MissingObjectError : public std::logic_error {
public:
    explicit MissingObjectError(const std::type_info& type);
};

/// A weak reference that reads as empty once its target is destroyed. `T` is `Tracked`, or an interface of something
/// that is. Following an empty one throws `MissingObjectError`, which ends the current hook or routine alone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* object) : target(object), life(object ? LifeOf(*object) : Lifetime()) {}
    template <std::derived_from<T> U>
    Ref(U& object) : Ref(&object) {}
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life.IsAlive() ? target : nullptr; }
    explicit operator bool() const { return life.IsAlive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!life.IsAlive()) throw MissingObjectError(typeid(T*));
        return *target;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    static Lifetime LifeOf(const U& object) {
        return dynamic_cast<const Tracked&>(object).Life();
    }

    T* target = nullptr;
    Lifetime life;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Tracked> T>
Ref(T&) -> Ref<T>;

}  // namespace selvik
