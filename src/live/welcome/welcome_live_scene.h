#pragma once

#include <cstdint>

#include "core/scenes/scene_controller.h"
#include "core/visit/vr_type.h"
#include "live/room/live_main.h"

namespace selvik {

/// Which welcome live the scene plays, and how.
struct WelcomeLiveParam {
    WelcomeLiveParam(std::int32_t sampleLiveIndex, VRType vrType, bool fromRegistryScene)
        : SampleLiveIndex(sampleLiveIndex), VrType(vrType), FromRegistryScene(fromRegistryScene) {}

    /// The id of the `WelcomeLive` record, the same as the shell's record.
    std::int32_t SampleLiveIndex = 0;
    selvik::VRType VrType = selvik::VRType::Swipe;
    /// The sample of a user who is not signed in, which leads back to the registry-select scene.
    bool FromRegistryScene = false;
};

/// A free sample live played from downloaded content alone: no service, no room, no other fans.
class WelcomeLiveSceneController final : public BaseSceneController {
public:
    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::WelcomeLive; }
    Routine Initialize(IParam param) override;

    bool FromRegistryScene() const { return fromRegistryScene; }

private:
    bool fromRegistryScene = false;
};

}  // namespace selvik
