#pragma once

#include "platform/room/zrk_network.h"
#include "realtime/avatars/avatar_initializer.h"
#include "realtime/avatars/avatar_pool.h"

namespace selvik {

/// Equips a performer whom the room moves: its face and receivers, its own springs off (the relayed motion drives
/// those bones), then the motion lists and the motion receiver.
class AvatarInitializerMobile final : public AvatarInitializer {
public:
    /// Once.
    void Initialize();
};

/// The pool through which the room's objects are made on this client. Avatars get an `AvatarInitializerMobile`
/// between the pool's before and after hooks; other objects are handed back as they are.
class AvatarPoolMobile final : public AvatarPool, public IZrkObjectPool {
public:
    /// Unless there is a pool already: one on a new object "AvatarPoolMobile", which becomes the pool and the room's.
    static void Create();

    SceneObject* Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position, Quat rotation) override;
    void Destroy(SceneObject& object) override;

private:
    void OnDestroy() override;
};

}  // namespace selvik
