#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

/// The board over the venue that shows what the operators picked: the countdown to the start, a notice that the live
/// has ended, is paused or stopped, or a free message.
class InformationInLiveController : public Component {
public:
    static constexpr char TEMPLATE_PATH[] = "UI/InformationInLive";

    /// A copy of the board at the scene root, placed where the venue's camera data puts it, showing `status`.
    static Ref<InformationInLiveController> CreateAndInitialize(InLiveStatus status);

    /// Shows the content of `status` alone; an unknown status shows nothing.
    void Initialize(InLiveStatus status);

    Ref<SceneObject> liveEndedRoot;
    Ref<SceneObject> livePauseRoot;
    Ref<SceneObject> liveStopRoot;
    Ref<SceneObject> flexibleMessageRoot;
    Ref<SceneObject> countDownRoot;
    Ref<SceneObject> backGroundObject;

    SELVIK_FIELDS(InformationInLiveController, Component, liveEndedRoot, livePauseRoot, liveStopRoot,
                  flexibleMessageRoot, countDownRoot, backGroundObject)
};

}  // namespace selvik
