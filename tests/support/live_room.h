#pragma once

#include "core/visit/in_game_option.h"
#include "platform/room/zrk_network.h"
#include "realtime/avatars/avatar_initializer.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/roles/role_initializer.h"

// The audience side of an event enters its room the way set out here. It stands in for the live client until that
// exists: the audience role's initializer, through which the event scene finds the room set-up, the room set-up
// itself, the avatar pool that hands the room's performers to it, and the role's start-up as far as the realtime
// layer has it.

namespace selvik {

/// Equips a performer whom the room moves: its face and receivers, its own springs off (the relayed motion drives
/// those bones), then the motion lists and the motion receiver.
class AvatarInitializerMobile final : public AvatarInitializer {
public:
    /// Once.
    void Initialize();
};

/// The pool through which the room's objects are made on this client. Avatars get an `AvatarInitializerMobile`
/// between the pool's before and after hooks.
class AvatarPoolMobile final : public AvatarPool, public IZrkObjectPool {
public:
    /// Unless there is a pool already: one on a new object "AvatarPoolMobile", which becomes the pool and the room's.
    static void Create();

    SceneObject* Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position, Quat rotation) override;
    void Destroy(SceneObject& object) override;

private:
    void OnDestroy() override;
};

/// The event scene's room set-up for the audience: connects, joins and starts the role. It never throws; a failed
/// connect or join ends in a dialog and the way home. The event scene has made the room's client, the shared play
/// clock and the connector before it.
class LiveRoomSetupper final : public Component, public IRoomSetupper {
public:
    /// Takes a `LiveSceneParam`.
    Task<> Initialize(IParam param) override;

    /// Whether the room was joined and the role started.
    bool IsEntered() const { return isEntered; }
    /// How often it has left for home.
    int ReturnedHome() const { return returnedHome; }

private:
    void returnHome();

    bool isEntered = false;
    int returnedHome = 0;
};

/// The audience role as `RoleManager` pairs it: its room set-up is a `LiveRoomSetupper`; before the room it seats the
/// viewer's camera at the venue's first seat, and in the room it keeps reconnecting and reports its frame rate.
class LiveAudienceInitializer final : public RoleInitializer {
public:
    /// Makes the audience play this role from now on.
    static void Use();

    Task<> BeforeEnteringRoomInitialize() override;
    Task<> Initialize() override;
    bool IsMatchedType(const std::type_info& roleType) const override;
    IRoomSetupper& CreateRoomSetupper() override;
};

}  // namespace selvik
