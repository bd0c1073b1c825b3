#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"

namespace selvik {

/// Shows and hides a performer at the room's word. A new performer stays hidden for its first frames, while its motion
/// has not arrived, and then takes the last word it got, or shows itself when none came.
class AvatarStatusReceiver : public ZrkBehaviour {
public:
    static constexpr int STARTING_FRAMES = 10;

    /// Not for a performer that this client moves itself.
    void SetVisible(bool isVisible);

private:
    void OnCreate() override;
    void OnStart() override;
    Routine WaitForStart();
    void Apply(bool isVisible);

    Ref<AvatarStatusPresenter> presenter;
    bool isStarting = true;
    bool lastVisible = true;
};

/// The status presenter of the avatars whose meshes are not all skinned and which cast real shadows.
class LumivoAvatarStatusPresenter : public AvatarStatusPresenter {
public:
    bool HasMeshRenderer() const override { return true; }
    bool UseRealtimeShadow() const override { return true; }

    SELVIK_FIELDS(LumivoAvatarStatusPresenter, AvatarStatusPresenter)
};

}  // namespace selvik
