#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/scenes/scene_controller.h"
#include "core/visit/vr_type.h"
#include "live/room/live_main.h"
#include "platform/scene/template.h"
#include "realtime/crowd/audience_manager.h"

namespace selvik {

class WelcomeLiveController;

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

/// A free sample live played from downloaded content alone: no service, no room, no other fans. It seats the user at
/// the venue's first seat with the usual controls, plays the record's timeline between fades, and returns when the
/// timeline stops, at its end or on the back key.
class WelcomeLiveSceneController final : public BaseSceneController {
public:
    /// The crowd's seats stay anonymous: a sample live has no audience to name.
    class WelcomeLiveAudienceDownloader final : public IDownloader {
    public:
        void Download(int /*count*/, Found /*found*/) override {}
    };

    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::WelcomeLive; }
    /// Takes a `WelcomeLiveParam`. A record or venue that the content lacks is logged and leads straight back.
    Routine Initialize(IParam param) override;

    bool FromRegistryScene() const { return fromRegistryScene; }

    /// Made when the venue's camera data asks for a crowd.
    std::shared_ptr<Template> audienceManagerTemplate;

private:
    void OnUpdate() override;

    /// The stop action of the timeline: through the headset-removal scene in the headset view, else to the shell.
    void returnMainPage();
    /// Back to the scene that opened the welcome live, without the headset scene: the flat view's way back, and that
    /// of a welcome live that cannot start, which has no visit options yet and whose headset view is not on.
    void LeaveUnstarted();

    std::shared_ptr<WelcomeLiveParam> welcomeLiveParam;
    bool fromRegistryScene = false;
    WelcomeLiveAudienceDownloader audienceDownloader;
    Ref<WelcomeLiveController> liveController;
    bool wasBackPressed = false;

    SELVIK_FIELDS(WelcomeLiveSceneController, Component, audienceManagerTemplate)
};

}  // namespace selvik
