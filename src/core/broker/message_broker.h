#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>

#include "platform/base/ref.h"

namespace selvik {

class SceneObject;

/// Delivers a message, inside the publisher's call, to those who subscribed to exactly its type, oldest first.
///
/// A delivery goes to the handlers that were there when it began. An error of one ends it and reaches the publisher.
/// Main thread only.
class IMessageBroker {
public:
    virtual ~IMessageBroker() = default;

    template <class T>
    void Publish(const T& message) {
        Deliver(typeid(T), &message);
    }

    /// `handler` takes the message, or nothing.
    template <class T, class Call>
    Subscription Subscribe(Call handler) {
        return Add(typeid(T), [handler = std::move(handler)](const void* message) mutable {
            if constexpr (std::invocable<Call&, const T&>) {
                handler(*static_cast<const T*>(message));
            } else {
                handler();
            }
        });
    }

protected:
    using Handler = std::function<void(const void*)>;

    virtual void Deliver(std::type_index type, const void* message) = 0;
    virtual Subscription Add(std::type_index type, Handler handler) = 0;
};

class ReusableMessageBroker final : public IMessageBroker {
public:
    ReusableMessageBroker();
    ReusableMessageBroker(const ReusableMessageBroker&) = delete;
    ReusableMessageBroker& operator=(const ReusableMessageBroker&) = delete;

    /// Throws `std::logic_error` once it is disposed.
    void ClearNotifiers();
    /// From then on it delivers nothing.
    void Dispose();
    bool IsDisposed() const { return !notifiers; }

private:
    struct Notifiers;

    void Deliver(std::type_index type, const void* message) override;
    Subscription Add(std::type_index type, Handler handler) override;

    std::shared_ptr<Notifiers> notifiers;
};

namespace BrokerHolder {

ReusableMessageBroker& GlobalBroker();
/// The object's own broker, which goes with it; none when there is no object or its destruction has been handled.
IMessageBroker* GetObjectBroker(Ref<SceneObject> object);

}  // namespace BrokerHolder
}  // namespace selvik
