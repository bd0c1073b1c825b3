#pragma once

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// The base of the component that equips a performer whom another client moves: the receivers of the room's messages,
/// the gaze parts and, for a costume without a head, the avatar's face. The client's own set-up derives from it and
/// calls `instantiateFace` first and `initializeOtherAvatar` second.
class AvatarInitializer : public ZrkBehaviour {
protected:
    AvatarInitializer() = default;

    void initializeOtherAvatar();
    /// None for a costume that has its own head, or when the head or the bone that carries it is missing.
    SceneObject* instantiateFace();

    void initializeEyes();
    void initializeExpression();
    void initializeAvatarColorChanging();
    void initializeAvatarShader();

    /// Set by the derived component once it has equipped the avatar, so that it does so only once.
    bool avatarInitialized = false;
};

}  // namespace selvik
