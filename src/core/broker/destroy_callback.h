#pragma once

#include <functional>

#include "platform/scene/scene_object.h"

namespace selvik {

/// Ends subscriptions and then calls handlers when its object is destroyed, each in the order of their adding.
class DestroyCallback final : public Component {
public:
    using Handler = std::function<void(SceneObject&)>;

    static DestroyCallback& GetOrAddDestroyCallback(SceneObject& object);

    /// One that comes after the destruction never runs.
    Subscription Register(Handler handler);
    /// One that comes after the destruction is disposed at once.
    void AddDisposableOnDestruction(const Subscription& disposable);
    bool CalledDestroy() const { return calledDestroy; }

private:
    void OnDestroy() override;

    bool calledDestroy = false;
    std::vector<std::shared_ptr<Handler>> onDestroyed;
    CompositeDisposable disposables;
};

/// Registers nothing when there is no object.
Subscription SubscribeOnDestruction(Ref<SceneObject> object, DestroyCallback::Handler handler);
/// Disposes it at once when there is no object.
Subscription DisposeOnDestruction(Subscription disposable, Ref<SceneObject> object);

}  // namespace selvik
