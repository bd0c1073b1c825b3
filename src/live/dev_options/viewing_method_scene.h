#pragma once

#include "core/scenes/scene_controller.h"
#include "core/visit/vr_type.h"
#include "live/room/live_main.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/toggle.h"

namespace selvik {

/// The developer's way into an event scene without the service: a role from two switches and a view mode from three
/// buttons, with the content title, content code and player id of the developer options, for a local room server.
class ViewingMethodSceneController final : public UserBaseSceneController {
public:
    static constexpr int LOCAL_SERVER_PORT = 21001;
    static constexpr char LOCAL_SERVER_ROOM_ID[] = "2";
    static constexpr char NO_LIVE[] =
        "ContentCode:{0}に紐づくLive情報が見つかりません\nContentCodeかcsvを見直してください";
    static constexpr char NO_SCENE[] = "SceneId:{0}に合致するシーンが見つかりません\nContentCode:{1}を見直してください";

    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::ViewingMethod; }
    Routine Initialize(IParam param) override;

    void showPlaneMode(IParam param) { enterToRoom(std::move(param), VRType::Swipe); }
    void showMonoEyeMode(IParam param) { enterToRoom(std::move(param), VRType::SingleEye); }
    void showCompoundEyesMode(IParam param) { enterToRoom(std::move(param), VRType::BothEye); }
    /// Chooses the role, downloads the content, and changes to the event scene; a failed download, or a content code
    /// without a live or a venue, leaves the user here to choose again.
    void enterToRoom(IParam param, VRType vrType);

private:
    void ChooseRole() const;
    void goEventScene(VRType vrType);

    Ref<Button> planeButton;
    Ref<Button> monoEyeButton;
    Ref<Button> compoundEyesButton;
    /// The send-off greeting; it wins over the talk when both are on.
    Ref<Toggle> isGreeting;
    Ref<Toggle> isTalk;

    SELVIK_FIELDS(ViewingMethodSceneController, Component, planeButton, monoEyeButton, compoundEyesButton, isGreeting,
                  isTalk)
};

}  // namespace selvik
