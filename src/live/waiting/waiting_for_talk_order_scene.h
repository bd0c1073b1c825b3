#pragma once

#include "core/scenes/scene_controller.h"
#include "core/visit/in_game_option.h"
#include "live/room/live_main.h"

namespace selvik {

/// The talk's waiting room: the venue with the user's seat and an information panel, which polls the event's status
/// and hands over to the event scene as greeting audience once the user's turn is near. Its parameter is a
/// `LiveSceneParam` whose options the event entry filled.
class WaitingForTalkOrderSceneController final : public BaseSceneController {
public:
    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::WaitingForTalkOrder; }
    Routine Initialize(IParam param) override;
};

}  // namespace selvik
