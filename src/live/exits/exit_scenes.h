#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/scenes/scene_controller.h"
#include "live/room/live_main.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

struct InGameKicked2dSceneParam {
    /// Shown instead of the scene's own text when not empty.
    std::string Message;
};

class InGameKicked2dSceneController;

/// Shows the message and leads to the user main scene on OK.
class InGameKicked2dScenePresenter {
public:
    explicit InGameKicked2dScenePresenter(InGameKicked2dSceneController& controller) : controller(controller) {}
    void Initialize(const std::string& message);

private:
    void OnOk();

    InGameKicked2dSceneController& controller;
    bool isLeaving = false;
};

/// The fan was sent out of a venue: a message and OK, which adds the user main scene and unloads this one.
class InGameKicked2dSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::InGameKicked2d; }
    Routine Initialize(IParam param) override;

private:
    friend class InGameKicked2dScenePresenter;

    Ref<Button> okButton;
    Ref<Label> textBody;
    std::unique_ptr<InGameKicked2dScenePresenter> scenePresenter;

    SELVIK_FIELDS(InGameKicked2dSceneController, Component, okButton, textBody)
};

struct RemoveHMDSceneParam {
    /// Shown instead of the scene's own text when not empty.
    std::string Message;
    /// Leads to the registry-select scene rather than the user main scene.
    bool FromRegistryScene = false;
};

/// Asks a headset user to take the headset off; a tap, or a minute, then turns the display back to a flat portrait
/// screen and leads on.
class RemoveHMDSceneController final : public UserBaseSceneController {
public:
    static constexpr float AUTO_MOVE_SECONDS = 60;
    static inline const std::string FROM_REGISTRY_MESSAGE = "画面タップでタイトル画面に戻ります";

    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::RemoveHMD; }
    Routine Initialize(IParam param) override;

    bool fromRegistryScene() const { return sceneParam && sceneParam->FromRegistryScene; }

private:
    Routine WaitAndMove();

    Ref<Label> textMessage;
    std::optional<RemoveHMDSceneParam> sceneParam;

    SELVIK_FIELDS(RemoveHMDSceneController, Component, textMessage)
};

}  // namespace selvik
