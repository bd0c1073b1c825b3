/*
 * Implements the brokers that carry messages: a table from message type to handlers, one global
 * broker, and one broker per object made on demand. An object's broker is registered with its
 * DestroyCallback, and on destruction it is emptied and pooled for the next object. Handler lists
 * are shared and immutable, which lets handlers subscribe, unsubscribe or publish in the middle of
 * a delivery.
 */
#include "core/broker/message_broker.h"

#include <queue>
#include <unordered_map>

#include "core/broker/destroy_callback.h"
#include "platform/base/immortal.h"

namespace selvik {

/// A list is replaced and never changed, so a delivery keeps its handlers alive without copying them.
struct ReusableMessageBroker::Notifiers {
    using List = std::vector<std::shared_ptr<Handler>>;

    // Copies the list, changes the copy and swaps it in. Removing the last handler drops the
    // type's entry, and so does a removal for a type that had none, since the lookup creates an
    // empty entry first.
    void Change(std::type_index type, const std::function<void(List&)>& change) {
        const auto before = byType[type];
        auto after = before ? *before : List();
        change(after);
        if (after.empty()) {
            byType.erase(type);
        } else {
            byType[type] = std::make_shared<const List>(std::move(after));
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<const List>> byType;
};

ReusableMessageBroker::ReusableMessageBroker() : notifiers(std::make_shared<Notifiers>()) {}

void ReusableMessageBroker::ClearNotifiers() {
    if (IsDisposed()) throw std::logic_error("ReusableMessageBroker has been disposed");
    // Moved out first, since freeing a handler's captures may end other subscriptions.
    std::exchange(notifiers->byType, {});
}

// Subscriptions hold the table weakly, so ending one after this does nothing.
void ReusableMessageBroker::Dispose() { notifiers.reset(); }

void ReusableMessageBroker::Deliver(std::type_index type, const void* message) {
    if (IsDisposed()) return;
    const auto found = notifiers->byType.find(type);
    if (found == notifiers->byType.end()) return;
    // Holding the list keeps this delivery to it: a handler added meanwhile waits for the next
    // message, and one removed meanwhile still gets this one.
    const auto snapshot = found->second;
    for (const auto& handler : *snapshot) (*handler)(message);
}

Subscription ReusableMessageBroker::Add(std::type_index type, Handler handler) {
    if (IsDisposed()) return {};
    const auto added = std::make_shared<Handler>(std::move(handler));
    notifiers->Change(type, [&](auto& list) { list.push_back(added); });
    // Weak on both sides, so a Subscription that outlives the broker or a clearing keeps no
    // handler alive and can still be ended.
    return Subscription([parent = std::weak_ptr(notifiers), type, target = std::weak_ptr(added)] {
        if (const auto table = parent.lock()) table->Change(type, [&](auto& list) { std::erase(list, target.lock()); });
    });
}

namespace {

class ObjectBrokers {
public:
    IMessageBroker* Get(SceneObject& object) {
        if (const auto found = byObject.find(object.Id()); found != byObject.end()) return found->second.get();
        auto& destruction = DestroyCallback::GetOrAddDestroyCallback(object);
        // Register would ignore a handler now, so a broker made here would never be returned and
        // its entry would stay in the map.
        if (destruction.CalledDestroy()) return nullptr;
        destruction.Register([this](SceneObject& destroyed) { OnSceneObjectDestroyed(destroyed); });
        return (byObject[object.Id()] = Rent()).get();
    }

private:
    using Broker = std::unique_ptr<ReusableMessageBroker>;

    // Takes the broker that has waited longest in the pool, or makes one when the pool is empty.
    Broker Rent() {
        if (pool.empty()) return std::make_unique<ReusableMessageBroker>();
        auto broker = std::move(pool.front());
        pool.pop();
        return broker;
    }
    void Return(Broker broker) {
        if (broker->IsDisposed()) return;
        // Must precede the pooling, or the next object to rent this broker would inherit the old
        // handlers.
        broker->ClearNotifiers();
        pool.push(std::move(broker));
    }
    void OnSceneObjectDestroyed(const SceneObject& object) {
        // The entry leaves the map before its handlers are freed, so a lookup made meanwhile
        // cannot find this broker. An unknown id gives an empty node and nothing happens.
        if (auto entry = byObject.extract(object.Id())) Return(std::move(entry.mapped()));
    }

    std::unordered_map<std::uint64_t, Broker> byObject;
    std::queue<Broker> pool;
};

}  // namespace

ReusableMessageBroker& BrokerHolder::GlobalBroker() { return Immortal<ReusableMessageBroker>(); }

IMessageBroker* BrokerHolder::GetObjectBroker(Ref<SceneObject> object) {
    return object ? Immortal<ObjectBrokers>().Get(*object) : nullptr;
}

}  // namespace selvik
