#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/gaze/eye_presenter.h"

namespace selvik {

/// Sets how wide a performer's gaze may stray, from the "stareType" parameter of the performer's avatar id, set by any
/// player.
class StareTypeReceiver : public ZrkBehaviour {
public:
    /// The avatar id is that of the costume whose file name is this object's.
    void Initialize(EyePresenter& eyePresenter);

private:
    void OnPlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& changedKeys) override;
    bool FindAvatarId();

    Ref<EyePresenter> presenter;
    std::optional<std::int32_t> avatarId;
};

}  // namespace selvik
