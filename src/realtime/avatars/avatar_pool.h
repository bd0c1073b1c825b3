#pragma once

#include <functional>

#include "platform/room/room_types.h"
#include "realtime/avatars/avatar_object.h"

namespace selvik {

/// The base of the pool through which the room makes its objects on this client: it loads the template from the
/// content or from the app, and keeps the performers it made so that they can be found by avatar id. The client's own
/// pool derives from it and decides when the hooks around an avatar's set-up run.
class AvatarPool : public Component {
public:
    using BeforeAvatarInitializeCallback = std::function<void(SceneObject& avatar)>;
    using AfterAvatarInitializeCallback = std::function<void(SceneObject& avatar)>;
    using BeforeAvatarDestroyCallback = std::function<void(SceneObject& avatar)>;

    /// None until a derived pool has made itself the one, and again once it is disabled.
    static AvatarPool* Instance() { return instance.Get(); }

    // Each runs in the order of adding, for as long as the pool lives.
    void AddBeforeAvatarInitalizerCallback(BeforeAvatarInitializeCallback callback);
    void AddAfterAvatarInitalizerCallback(AfterAvatarInitializeCallback callback);
    void AddBeforeAvatarDestroyCallback(BeforeAvatarDestroyCallback callback);

    void BeforeAvatarInitialize(SceneObject& avatar) const;
    void AfterAvatarInitialize(SceneObject& avatar) const;

    /// The first performer made, among those still here, who wears a costume of that avatar.
    AvatarObject* FindAvatar(std::int32_t avatarId) const;

protected:
    AvatarPool() = default;
    static void SetInstance(AvatarPool& pool) { instance = pool; }

    /// None when the path leaves the content or the app's assets, or names no template. A copy tagged "Avatar" gets an
    /// `AvatarObject` and is listed.
    SceneObject* avatarInstantiate(InstantiateType type, const std::string& modelPath, Vec3 position, Quat rotation);
    void avatarDestroy(SceneObject& object);

    void OnDisable() override;

private:
    static inline Ref<AvatarPool> instance;

    std::vector<BeforeAvatarInitializeCallback> beforeAvatarInitializes;
    std::vector<AfterAvatarInitializeCallback> afterAvatarInitializes;
    std::vector<BeforeAvatarDestroyCallback> beforeAvatarDestroies;
    /// In the order of making.
    std::vector<Ref<AvatarObject>> avatars;
};

}  // namespace selvik
