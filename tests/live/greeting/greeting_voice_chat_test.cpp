/*
 * Runs the real voice chat controller between a scripted web service and a room in memory. Set-up
 * asks the service for a voice object, up to three times; the room then announces the object to
 * its owner, and a turn transmits once that voice and a performer are both there. The fixture
 * notes the addressees of each sound message the room receives, so the tests judge by what was
 * really sent as well as by the voice's own flag. Visit must create the options before set-up can
 * end, and a voice must be announced before it can speak.
 */
#include <mutex>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/registry.h"
#include "core/visit/in_game_option.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_voice_chat_controller_imple.h"
#include "platform/audio/microphone.h"
#include "platform/base/base64.h"
#include "platform/device/settings.h"
#include "platform/room/wire.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "platform/voice/network_voice.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "service/gateway/api_common.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/scripted_server.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The id this client is admitted under and the owner of each announced voice; the two must match
// for the voice to be the user's own.
constexpr std::uint32_t ME = 7;
constexpr char INSTANTIATE[] = "/v1/event/instantiate";
constexpr int EVENT = 2;
constexpr int SCHEDULE = 21;

/// Notes the error exits instead of leaving the visit.
class ExitCountingVoiceChat final : public GreetingVoiceChatControllerImple {
public:
    int exits = 0;

protected:
    void ReturnToHomeForError() override { ++exits; }
};

// Gives the role's position in the manager's list, which is the number a player carries in the
// "rl" parameter. The cast also accepts classes derived from R, so the first match in the list
// wins. A missing role throws, so that no test goes on with a wrong number.
template <class R>
std::int32_t RoleIndex() {
    const auto& roles = RoleManager::Instance().Roles();
    for (std::size_t i = 0; i < roles.size(); ++i)
        if (dynamic_cast<const R*>(roles[i].get())) return static_cast<std::int32_t>(i);
    throw std::logic_error("no such role");
}

// Counts lines, not occurrences: a line that holds the part twice counts once.
std::size_t CountOf(const std::vector<std::string>& lines, const std::string& part) {
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

/// The greeting's controller object where the user stands, in a room in memory that this client has joined as player
/// 7, against a scripted service that fails the first `failures` requests for the voice object. The microphone is a
/// tone.
class GreetingVoiceChatThread : public testing::Test {
protected:
    GreetingVoiceChatThread() {
        RegisterLayers();
        // The address and the microphone file are set before APICommon::Setup and before any voice
        // can open the microphone.
        Settings::Current().apiBaseUrl = service.Url();
        Settings::Current().microphoneFile = folder / "voice.wav";
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 10)));
        APICommon::Setup();
        service.On(INSTANTIATE, [this](const SeenRequest&) {
            // The counter goes up before it is compared. With failures = 2, requests 1 and 2 get
            // the 503 and request 3 gets the empty object.
            if (++answered > failures) return ScriptedReply{.body = "{}"};
            return ScriptedReply{.status = 503, .body = R"({"code": 14, "error": "busy", "message": "busy"})"};
        });
        RoleManager::Instance().Initialize({});
        StepFrames(1);
        server.onReceive = [this](const wire::Message& message) {
            if (const auto* sound = std::get_if<wire::Sound>(&message)) {
                // The same lock guards the copy made in SoundTargets, so a test can read the list
                // while sound is still arriving.
                const std::scoped_lock lock(mutex);
                soundTargets.push_back(sound->players);
            }
        };
        DraventPlayerManager::Create();
        // An EXPECT, since ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(server.Admit(ME));

        auto& object = SceneObject::Create("GreetingAudienceController");
        // A place away from the origin, so the request test can tell that the object's own
        // position was sent.
        object.transform.SetPosition(Vec3(1, 0, -2));
        auto& controller = object.AddComponent<GreetingAudienceController>();
        voiceChat = object.AddComponent<ExitCountingVoiceChat>();
        voiceChat->SetUp(object.transform, controller);
    }
    // Runs while the members still exist, so the room's callback, which uses the mutex and the
    // list, is cut off before those are destroyed.
    ~GreetingVoiceChatThread() override {
        ZrkNetwork::DisconnectServer();
        Frame::Shutdown();
    }

    // Keeps to the requests for the voice object, so other calls to the service do not disturb the
    // counts.
    std::vector<SeenRequest> Requests() const {
        std::vector<SeenRequest> found;
        for (auto& request : service.Requests())
            if (request.target == INSTANTIATE) found.push_back(request);
        return found;
    }

    static void Visit(int eventId) {
        auto option = std::make_shared<InGameOption>();
        option->EventID = eventId;
        option->EventScheduleID = SCHEDULE;
        InGameOptionObject::Create<InGameOptionObject>(option);
    }

    /// Runs the set-up to its end.
    void SetUpVoice() {
        // Needs the options from Visit first; without them the set-up goes on waiting and this
        // fails at its limit.
        const auto setup = voiceChat->StartRoutine(voiceChat->SetupZrkNetworkVoice());
        ASSERT_TRUE(StepUntil([&] { return setup.IsDone(); }, 5));
    }

    /// As the room server makes the object that the service was asked for, on its owner's client.
    ZrkNetworkVoice& AnnounceVoice(std::uint32_t objectId) {
        server.Send(wire::Instantiate{
            .objectId = objectId, .owner = ME, .modelPath = GreetingVoiceChatControllerImple::VOICE_OBJECT_PATH});
        // The object is made when the client handles the message, so the frame must pass before it
        // can be looked up. The returned reference is good until the room destroys that object.
        StepFrames(1);
        const Component& identity = *ZrkNetworkCore::FindIdentity(objectId);
        return *identity.Owner().GetComponent<ZrkNetworkVoice>();
    }

    void PlayerJoins(std::uint32_t id, std::int32_t role) {
        server.Send(wire::PlayerJoined{{.Id = id, .Parameters = {{"rl", role}}}});
        StepFrames(1);
    }

    std::vector<std::vector<std::uint32_t>> SoundTargets() {
        const std::scoped_lock lock(mutex);
        return soundTargets;
    }
    /// Waits for sound to go out, and gives whom the frames since the call went to.
    std::vector<std::vector<std::uint32_t>> NextSounds() {
        // Returns only what came after the call: with 12 entries at the start it waits for 17 and
        // gives those from index 12 on. If sound stops, the EXPECT records the failure, which
        // matters because Each would accept an empty list.
        const auto before = SoundTargets().size();
        EXPECT_TRUE(StepUntil([&] { return SoundTargets().size() >= before + 5; }, 3));
        const auto all = SoundTargets();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    TempFolder folder;
    ScriptedServer service;
    // Both counters are atomic, so the service's handler may use them on another thread than the
    // test's.
    std::atomic<int> answered = 0;
    std::atomic<int> failures = 0;
    MemoryRoom server;
    Ref<ExitCountingVoiceChat> voiceChat;
    std::mutex mutex;
    std::vector<std::vector<std::uint32_t>> soundTargets;
};

TEST_F(GreetingVoiceChatThread, RetriesAFailedRequestAtOnceWithTheUsersPlace) {
    failures = 2;
    const LogCapture log;
    const auto setup = voiceChat->StartRoutine(voiceChat->SetupZrkNetworkVoice());
    // The routine is already running, but it has no event to ask for until Visit creates the
    // options.
    StepFrames(3);
    EXPECT_THAT(Requests(), IsEmpty()) << "not before the visit's options exist";
    Visit(EVENT);
    ASSERT_TRUE(StepUntil([&] { return setup.IsDone(); }, 5));

    EXPECT_TRUE(voiceChat->IsInitialized());
    EXPECT_EQ(voiceChat->exits, 0);
    const auto lines = log.Lines();
    EXPECT_EQ(CountOf(lines, "Error CreateGreetingVoiceChatMobileObject count=1/3"), 1);
    EXPECT_EQ(CountOf(lines, "Error CreateGreetingVoiceChatMobileObject count=2/3"), 1);
    // The third request succeeds, so the third error line must not appear.
    EXPECT_EQ(CountOf(lines, "count=3/3"), 0);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The retries must repeat the whole request, so each of the three bodies is checked and not
    // just the last.
    for (const auto& request : requests) {
        const auto body = nlohmann::json::parse(request.body);
        EXPECT_EQ(body["event_id"], EVENT);
        EXPECT_EQ(body["type"], "SENDOFF");
        EXPECT_EQ(body["prefab_name"], "Prefabs/VoiceObject/GreetingVoiceChatMobileObject");
        EXPECT_EQ(body["event_schedule_id"], SCHEDULE);
        // The param field holds a room message, encoded to bytes and then to Base64; it is undone
        // in the reverse order here.
        const auto bytes = DecodeBase64(body["param"].get<std::string>());
        ASSERT_TRUE(bytes);
        const auto message = wire::Decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        const auto* placement = std::get_if<wire::Instantiate>(&message);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->type, InstantiateType::Resources);
        EXPECT_EQ(placement->position, Vec3(1, 0, -2));
        // The controller's object was never turned, so this is the identity, with w first.
        EXPECT_EQ(placement->rotation, Quat(1, 0, 0, 0));
        EXPECT_THAT(placement->data, IsEmpty());
    }
}

TEST_F(GreetingVoiceChatThread, ThreeFailedRequestsLeaveOnceAndNeverInitialise) {
    failures = 100;
    Visit(EVENT);
    const LogCapture log;
    SetUpVoice();
    // A few more frames, in which a fourth request or a second exit would show itself.
    StepFrames(5);
    EXPECT_EQ(voiceChat->exits, 1);
    EXPECT_FALSE(voiceChat->IsInitialized());
    EXPECT_EQ(Requests().size(), 3u);
    EXPECT_EQ(CountOf(log.Lines(), "Error CreateGreetingVoiceChatMobileObject count=3/3"), 1);

    // A reconnection's request has its outcome handed back, and leaves the exit to whoever asked.
    const auto response = std::make_shared<SelvikApiResponse<api::JsonValue>>();
    // Asks directly, with a response of its own, as a reconnection does. It makes three more
    // attempts, which brings the requests to 3 + 3 = 6, while the exit count stays at 1.
    const auto again = voiceChat->StartRoutine(voiceChat->CreateGreetingVoiceChatMobileObject(response, 2));
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }, 5));
    EXPECT_FALSE(response->Success());
    EXPECT_EQ(voiceChat->exits, 1);
    EXPECT_EQ(Requests().size(), 6u);
}

TEST_F(GreetingVoiceChatThread, AVisitWithoutAnEventLeavesUnasked) {
    for (const int eventId : {0, -1}) {
        // Reset for each id, so that both rounds must leave exactly once.
        voiceChat->exits = 0;
        Visit(eventId);
        const LogCapture log;
        SetUpVoice();
        EXPECT_EQ(voiceChat->exits, 1) << eventId;
        EXPECT_THAT(log.Lines(), Contains(HasSubstr("eventIdが" + std::to_string(eventId))));
        EXPECT_FALSE(voiceChat->IsInitialized());
    }
    // Covers both rounds: neither id may reach the service.
    EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(GreetingVoiceChatThread, TransmitsToThePerformersOnlyOnceTheVoiceAndAListenerAreThere) {
    Visit(EVENT);
    SetUpVoice();
    ASSERT_TRUE(voiceChat->IsInitialized());
    {
        // The turn ends before the object has announced itself.
        const LogCapture log;
        // With no voice known yet, ending the turn just leaves a note in the log and must not
        // fail.
        voiceChat->SetTransmitDisable();
        EXPECT_THAT(log.Lines(), Contains(HasSubstr("zrkNetworkVoice is null")));
    }

    // The turn starts before the voice is known and before any performer is in the room.
    const auto turn = voiceChat->StartRoutine(voiceChat->SetTargetAvatorIDAndTransmit());
    StepFrames(3);
    // Another fan is in the room but does not count as a listener, so the turn goes on waiting
    // even when the voice arrives.
    PlayerJoins(11, RoleIndex<RoleAudience>());
    auto& voice = AnnounceVoice(30);
    StepFrames(10);
    EXPECT_FALSE(turn.IsDone());
    EXPECT_FALSE(voice.Transmit()) << "no one who hears a fan is there";
    EXPECT_THAT(SoundTargets(), IsEmpty());

    // The performer was the last thing missing. The sounds that follow name player 10 alone, which
    // shows that fan 11 is left out.
    PlayerJoins(10, RoleIndex<RoleGreetingAvatar>());
    ASSERT_TRUE(StepUntil([&] { return turn.IsDone(); }));
    EXPECT_TRUE(voice.Transmit());
    EXPECT_THAT(NextSounds(), Each(ElementsAre(10u)));

    // A performer who comes now is not reached until the targets are set again.
    PlayerJoins(12, RoleIndex<RoleGreetingAvatar>());
    // The targets are fixed when the turn starts, so player 12 stays unheard until the next call
    // gathers them anew.
    EXPECT_THAT(NextSounds(), Each(ElementsAre(10u)));
    voiceChat->SetTransmitDisable();
    EXPECT_FALSE(voice.Transmit());

    // After a reconnection the room makes a new object, which takes the old one's place.
    server.Send(wire::Destroy{30});
    auto& renewed = AnnounceVoice(31);
    const auto again = voiceChat->StartRoutine(voiceChat->SetTargetAvatorIDAndTransmit());
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    EXPECT_TRUE(renewed.Transmit());
    // The new start gathers both performers, and the list names them in the order 10, 12.
    EXPECT_THAT(NextSounds(), Each(ElementsAre(10u, 12u)));
    EXPECT_EQ(voiceChat->exits, 0);
}

TEST_F(GreetingVoiceChatThread, EveryVoiceOfTheUsersFallsSilentAndClosesTheMicrophoneWhenTheTurnEnds) {
    Visit(EVENT);
    SetUpVoice();
    PlayerJoins(10, RoleIndex<RoleGreetingAvatar>());
    auto& first = AnnounceVoice(30);
    StepFrames(5);
    // The voice exists and a performer is present, yet the microphone stays closed until the turn
    // starts.
    EXPECT_EQ(Microphone::OpenCount(), 0) << "not before the turn";
    const auto turn = voiceChat->StartRoutine(voiceChat->SetTargetAvatorIDAndTransmit());
    ASSERT_TRUE(StepUntil([&] { return turn.IsDone(); }));
    EXPECT_THAT(NextSounds(), Each(ElementsAre(10u)));
    EXPECT_EQ(Microphone::OpenCount(), 1);

    // The room sends the user's object again while the first still speaks, and the turn ends.
    auto& second = AnnounceVoice(31);
    // The first voice is the one speaking although the second is now the newest, so the call has
    // to reach both. Silencing just the latest would leave the user on air.
    voiceChat->SetTransmitDisable();
    EXPECT_FALSE(first.Transmit());
    EXPECT_FALSE(second.Transmit());
    ASSERT_TRUE(StepUntil([] { return Microphone::OpenCount() == 0; }));
    // Counted only after the microphone has closed, so that sound from before that moment is not
    // taken for a leak in the half second that follows.
    const auto sent = SoundTargets().size();
    StepSeconds(0.5);
    EXPECT_EQ(SoundTargets().size(), sent) << "nothing after the turn";

    // Of two, only the newest speaks.
    const auto again = voiceChat->StartRoutine(voiceChat->SetTargetAvatorIDAndTransmit());
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    EXPECT_FALSE(first.Transmit());
    EXPECT_TRUE(second.Transmit());
    // One open microphone again, although the user has two voice objects in the room.
    EXPECT_TRUE(StepUntil([] { return Microphone::OpenCount() == 1; }));
}

}  // namespace
}  // namespace selvik
