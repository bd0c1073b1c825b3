#pragma once

#include <memory>

#include "core/scenes/scene_controller.h"
#include "core/visit/in_game_option.h"
#include "live/room/live_main.h"
#include "live/waiting/waiting_presenters.h"
#include "platform/scene/template.h"
#include "service/events/event_status.h"

namespace selvik {

/// The talk's waiting room: the venue with the user's seat and an information panel, which polls the event's status
/// and hands over to the event scene as greeting audience once the user's turn is near. Its parameter is a
/// `LiveSceneParam` whose options the event entry filled.
class WaitingForTalkOrderSceneController final : public BaseSceneController {
public:
    /// Failed polls in a row after which the room gives up and leads home.
    static constexpr int RETRY_COUNT = 3;
    static constexpr float WAIT_SECONDS = 3;
    static constexpr char PANEL_PATH[] = "UI/InformationForWaitng";

    static std::string SceneName(const IParam&) { return LiveMainSceneDefine::Name::WaitingForTalkOrder; }
    Routine Initialize(IParam param) override;

    /// Made when the venue's camera data asks for a crowd.
    std::shared_ptr<Template> audienceManagerTemplate;
    /// The panel's texts, from when the panel is made.
    Ref<WaitingForTalkEventPresenter> presenter;

private:
    void OnDestroy() override;
    /// Ends with the waiting: the hand-over, the ended text and the way home leave no poll behind.
    Routine Polling();
    /// True when the waiting has ended, in the event scene, with the ended text or on the way home.
    Task<bool> CheckOrder(std::shared_ptr<EventStatus> status);
    void ShowPleaseWait(const EventStatus& status);
    /// False when the talk has no venue to go to.
    bool GoToEventScene(std::shared_ptr<EventStatus> status);
    Task<> ReturnHome();

    std::shared_ptr<InGameOption> option;
    /// Once the room hands over, the waiting music plays on into the talk.
    bool keepBGM = false;

    SELVIK_FIELDS(WaitingForTalkOrderSceneController, Component, audienceManagerTemplate)
};

}  // namespace selvik
