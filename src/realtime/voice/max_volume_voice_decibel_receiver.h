#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/scenery/sound_meters.h"

namespace selvik {

/// Takes the loudest voice level in the room, which the operator client sends, to the meter on its object.
class MaxVolumeVoiceDecibelReceiver : public ZrkBehaviour {
public:
    /// The operator client's calls reach the meter by it.
    static constexpr std::uint32_t ZrkIdentityID = 305028762;

    /// Remote call.
    void SyncAvatarVoiceDecibelBar(std::int32_t maxValue);

private:
    void OnCreate() override;

    Ref<MaxVolumeVoiceDecibelController> controller;
};

}  // namespace selvik
