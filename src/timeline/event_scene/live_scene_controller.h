#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/scene/template.h"

namespace selvik {

/// The controller of the event scene, in which every visit with a room runs: a live, a greeting or a talk. It loads the
/// visit's venue on top and makes it the active scene, prepares the set list, starts the room's client and shared play
/// clock, seats the crowd's manager and hands over to the current role's room set-up. While it lives, the venue's
/// video surfaces and voice-level meter get what connects them to the room as they announce themselves.
class LiveSceneController final : public BaseSceneController {
public:
    static std::string SceneName(const IParam&) { return CoreSceneDefine::Name::InGameCommon; }

    /// Takes a `LiveSceneParam`. A venue that cannot be loaded ends in the standard error popup, whose button leads
    /// home; a step that the visit can do without (the set list, the room set-up) is logged when it fails, and the
    /// rest goes on.
    Routine Initialize(IParam param) override;

    /// Made when the venue's camera data asks for a crowd; the in-game controls build the crowd.
    std::shared_ptr<Template> audienceManagerTemplate;

private:
    void ReceiveSetupMessages();

    SELVIK_FIELDS(LiveSceneController, Component, audienceManagerTemplate)
};

}  // namespace selvik
