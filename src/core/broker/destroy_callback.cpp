/*
 * Ties subscriptions and handlers to the life of a scene object through a component that is added
 * on first use. The free functions accept a missing object as well.
 */
#include "core/broker/destroy_callback.h"

#include "platform/base/log.h"

namespace selvik {

DestroyCallback& DestroyCallback::GetOrAddDestroyCallback(SceneObject& object) {
    return object.GetOrAddComponent<DestroyCallback>();
}

Subscription DestroyCallback::Register(Handler handler) {
    if (calledDestroy) return {};
    const std::weak_ptr added = onDestroyed.emplace_back(std::make_shared<Handler>(std::move(handler)));
    // Holds both the component and the handler weakly, so a kept Subscription prolongs neither.
    return Subscription([parent = Ref(this), added] {
        if (parent) std::erase(parent->onDestroyed, added.lock());
    });
}

void DestroyCallback::AddDisposableOnDestruction(const Subscription& disposable) {
    calledDestroy ? disposable.Dispose() : disposables.Add(disposable);
}

void DestroyCallback::OnDestroy() {
    // Set before anything runs, so that a handler which registers another during the destruction
    // gets an empty Subscription.
    calledDestroy = true;
    disposables.Dispose();
    // The list is moved out first, so handlers may end subscriptions without disturbing the loop.
    // One that is ended by an earlier handler still runs.
    for (const auto& handler : std::exchange(onDestroyed, {})) Guarded("DestroyCallback", [&] { (*handler)(Owner()); });
}

Subscription SubscribeOnDestruction(Ref<SceneObject> object, DestroyCallback::Handler handler) {
    return object ? DestroyCallback::GetOrAddDestroyCallback(*object).Register(std::move(handler)) : Subscription();
}

Subscription DisposeOnDestruction(Subscription disposable, Ref<SceneObject> object) {
    if (object) {
        DestroyCallback::GetOrAddDestroyCallback(*object).AddDisposableOnDestruction(disposable);
    } else {
        disposable.Dispose();
    }
    return disposable;
}

}  // namespace selvik
