/*
 * Lays out one greeting visit for tests to build on: the popup director, sound, info board and
 * time gauge are made first, then a controller is started in a room held in memory. A test
 * prepares what the REST calls answer, calls Start with the first room parameters, and from then
 * on steers the visit through Change while ReachesState steps frames until a state comes. The fake
 * voice chat is shared between the test and the controller, so its flags decide how the
 * controller's requests end and its counters show what was asked of it.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/sound/sound_manager.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/remaining_time_ui.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/template.h"
#include "service/events/event_status.h"
#include "support/fake_device.h"
#include "support/fake_shell.h"
#include "support/memory_room.h"
#include "support/service_test.h"

namespace selvik {

/// The user's voice chat as the states see it, which transmits once a receiving player is there.
struct FakeVoiceChat final : IGreetingVoiceChat {
    bool IsInitialized() const override { return initialized; }
    Task<> SetTargetAvatorIDAndTransmit() override { return Transmit(this); }
    // Each call counts, even with nothing transmitting, so disables can exceed transmitStarts.
    void SetTransmitDisable() override {
        transmitting = false;
        ++disables;
    }
    Task<> CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue> response, int eventId) override {
        return Create(this, std::move(response), eventId);
    }

    // Static with the object passed in, so the coroutine holds a bare pointer and the fake must
    // outlive the wait. Clearing receiverPresent beforehand holds the routine here until the test
    // sets it again; SetTransmitDisable does not end that wait.
    static Task<> Transmit(FakeVoiceChat* self) {
        co_await Until([self] { return self->receiverPresent; });
        self->transmitting = true;
        ++self->transmitStarts;
    }
    static Task<> Create(FakeVoiceChat* self, ResponseHolder<api::JsonValue> response, int eventId) {
        // Noted before the answer is chosen, so refused requests are listed too.
        self->requestedEvents.push_back(eventId);
        if (self->refusesObjects) {
            response->Fail(SelvikException("refused"));
        } else {
            response->Succeed(*api::JsonValue::Read("{}"));
        }
        co_return;
    }

    // The defaults give the smooth case, with set-up done, a listener there and requests granted;
    // a test flips one of them to take another path.
    bool initialized = true;
    bool receiverPresent = true;
    bool refusesObjects = false;
    bool transmitting = false;
    int transmitStarts = 0;
    int disables = 0;
    std::vector<int> requestedEvents;
};

/// A greeting visit of the sample fan in a room in memory, whose parameters the test sets as the operator would, with
/// the development server behind the REST calls.
class GreetingVisit : public ServiceTest {
protected:
    // The user's number in the queue. ServeQueue and Visit both use it, and against a
    // current_player of 3 it leaves 5 - 3 = 2 places to go.
    static constexpr int MINE = 5;
    static constexpr std::uint32_t ME = 1;
    static constexpr const char* LIST = "/v1/event/list_audiences";
    static constexpr const char* STATUS = "/v1/event/get_event_status";
    static constexpr const char* TITLE = "星降るお見送り会";

    GreetingVisit() {
        RegisterLayers();
        // Taking the clock over moves it on to a whole second, which must not eat into the connection's time-out.
        StepFrames(1);
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        SoundManager::Instance().Initialize("EmbeddedSound/SoundData");
        ResourcesUtil::RequireTemplate("Prefabs/Greeting/GreetingInfoBoard")->Instantiate();
        // Inactive objects are searched as well, so the gauge is found even while its object is
        // switched off.
        gauge = ResourcesUtil::RequireTemplate(RemainingTimeUI::TEMPLATE_FOR_2D)
                    ->Instantiate()
                    .GetComponentInChildren<RemainingTimeUI>(Inactive::Include);
    }
    // A destructor's body runs before the members are destroyed, so the connection closes while
    // the room still exists.
    ~GreetingVisit() override { ZrkNetwork::DisconnectServer(); }

    // Doubled braces come out of fmt as single ones. The name goes in unescaped, so a quote or
    // backslash in it would break the JSON.
    static std::string Audience(int number, std::uint32_t playerId, const std::string& name) {
        return fmt::format(R"({{"number": {}, "player_id": {}, "nickname": "{}", "nickname_kana": "", )"
                           R"("icon_url": "", "twitter_name": "", "penlight": 1}})",
                           number, playerId, name);
    }
    /// The queue of the visit: two fans ahead of the user, one behind.
    void ServeQueue() {
        server.Malform({LIST, DevServer::ALWAYS}, "",
                       fmt::format(R"({{"audiences": [{}, {}, {}, {}]}})", Audience(3, 201, "ひかり"),
                                   Audience(4, 202, "そら"), Audience(MINE, ME, "ほしの"), Audience(6, 203, "つき")));
    }

    void Visit(VRType view) {
        auto option = std::make_shared<InGameOption>();
        option->EventID = sample::OPEN_LIVE;
        option->VRType = view;
        EventFacts facts{.Id = sample::OPEN_LIVE, .Title = TITLE};
        // Hides the fixture's MemoryRoom of the same name, within this function only.
        const EventRoom room{.PlayerId = static_cast<int>(ME), .Number = MINE, .DisplayNumber = MINE};
        option->EventStatus =
            std::make_shared<EventStatus>(std::make_shared<LiveEvent>(facts), room, std::nullopt, room, std::nullopt);
        InGameOptionObject::Create<InGameOptionObject>(option);
    }

    // A failed ASSERT returns from this function alone, so Start would still go on to make the
    // controller.
    void Enter(RoomParameters parameters) { ASSERT_TRUE(room.Admit(ME, std::move(parameters))); }
    void Change(RoomParameters changes) {
        room.Send(wire::RoomParametersChanged{std::move(changes)});
        // Gives the client a frame to take the change in before the test looks at the outcome.
        StepFrames(1);
    }

    /// The greeting as the role starts it, in a room with those parameters.
    void Start(RoomParameters parameters, GreetingMode mode = GreetingMode::SendOff, VRType view = VRType::Swipe) {
        // The options and the admission come before the controller, so that both are in place when
        // Initialize runs.
        Visit(view);
        Enter(std::move(parameters));
        controller = &SceneObject::Create("GreetingAudienceController").AddComponent<GreetingAudienceController>();
        controller->Initialize(mode, voice);
    }
    bool ReachesState(MobileGreetingState state) {
        // Gives false when the limit of 10 runs out, so the caller has to check it. Needs the
        // controller that Start makes.
        return StepUntil([&] { return controller->CurrentState() == state; }, 10);
    }
    /// Waiting for the user's turn, two places ahead.
    void StartWaiting() {
        // Served before Start, so that the queue is ready by the time the controller can ask for
        // it.
        ServeQueue();
        Start({{"current_player", std::int32_t{3}},
               {"room_state", Started()},
               {"talktime", std::int32_t{60}},
               {"interval", std::int32_t{30}}});
        ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingMyOrder));
    }
    static std::int32_t Started() { return static_cast<std::int32_t>(GreetingState::Started); }
    static std::int32_t State(GreetingState state) { return static_cast<std::int32_t>(state); }

    static std::string BoardText() { return GreetingInfoBoard::Instance->textComponent->Text(); }

    MemoryRoom room;
    FakeShell& shell = FakeShell::Create();
    std::shared_ptr<FakeVoiceChat> voice = std::make_shared<FakeVoiceChat>();
    Ref<RemainingTimeUI> gauge;
    Ref<GreetingAudienceController> controller;
};

}  // namespace selvik
