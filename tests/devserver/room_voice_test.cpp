#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/voice_codec.h"
#include "platform/voice/network_voice.h"
#include "sample_content/output.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/room_wire_client.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using Json = nlohmann::json;
using Transport = RoomWireClient::Transport;

constexpr std::uint64_t SEND_OFF_ROOM = 112;
/// The greeting's operator, who alone may hear a fan; the other fans may not.
constexpr std::uint32_t TARGET = 2, BYSTANDER = 4242, OTHER_FAN = 4243;
constexpr const char* VOICE = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";
constexpr double TONE_HERTZ = 440;

/// Counts the frames that the capture thread has taken from the microphone.
class Counter : public DraventVoice {
public:
    bool OnPreEncode(std::span<const float>, int, int) override {
        ++frames;
        return true;
    }
    std::atomic<int> frames = 0;
};

/// Gives this client's voice object a counter; the show's objects have no counterpart here.
class Voices : public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3, Quat) override {
        if (modelPath != VOICE) return nullptr;
        auto& root = SceneObject::Create(modelPath);
        counter = &root.AddComponent<Counter>();
        voice = &root.AddComponent<ZrkNetworkVoice>();
        return &root;
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }

    Counter* counter = nullptr;
    ZrkNetworkVoice* voice = nullptr;
};

/// A listener's share of the speaker's voice.
struct Heard {
    std::vector<wire::Sound> sounds;
    VoiceDecoder decoder;
    /// The tone's level in the last frame decoded.
    float level = 0;
};

/// The real client speaks a WAV tone through the development server's send-off room to its operator; two bare clients
/// of other fans listen.
class RoomVoiceThreads : public testing::TestWithParam<Zrk::ZrkConnectionType> {
protected:
    RoomVoiceThreads() {
        server.Control("set", Json{{"room_guests", {OTHER_FAN, BYSTANDER}}}.dump());
        Settings::Current().microphoneFile = folder / "tone.wav";
        sample_content::Save(folder / "tone.wav", EncodeWav(sample_content::Tone(TONE_HERTZ, 8)));
        StepFrames(1);
        ZrkNetworkCore::SetObjectPool(&pool);
        // As the app's roles say: the two audience roles operate nothing, and a fan owns a voice alone.
        ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) {
            const auto role = parameters.find("rl");
            const auto* index = role == parameters.end() ? nullptr : role->second.Get<std::int32_t>();
            return index && *index != 0 && *index != 8;
        });
        ZrkNetworkCore::SetAudienceTemplates({"Prefabs/VoiceObject/GreetingVoiceChatMobileObject"});
    }
    ~RoomVoiceThreads() override {
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
        ZrkNetworkCore::SetOperatorTest(nullptr);
        ZrkNetworkCore::SetAudienceTemplates({});
    }

    Transport Wire() const { return GetParam() == Zrk::ZrkConnectionType::TCP ? Transport::Tcp : Transport::Enet; }

    std::unique_ptr<RoomWireClient> Listener(std::uint32_t player) {
        auto client = std::make_unique<RoomWireClient>(Wire(), port);
        EXPECT_TRUE(std::holds_alternative<wire::Welcome>(client->Next().value_or(wire::Refused{})));
        EXPECT_TRUE(std::holds_alternative<wire::Joined>(
            client->Join(SEND_OFF_ROOM, player, server.RoomTicket(SEND_OFF_ROOM, player), 8)));
        return client;
    }

    /// What has come to `client` of the voice so far, without waiting.
    void Drain(RoomWireClient& client, Heard& heard) {
        while (const auto message = client.Next(std::chrono::milliseconds(0)))
            if (const auto* sound = std::get_if<wire::Sound>(&*message); sound && sound->sender == sample) {
                std::vector<float> frame(VOICE_FRAME_SAMPLES);
                heard.decoder.Decode(sound->packet, frame);
                heard.level = LevelAt(TONE_HERTZ, frame, {VOICE_RATE, 1});
                heard.sounds.push_back(*sound);
            }
    }

    /// Steps until the microphone has given `frames` more, listening all the while. The clock keeps behind the
    /// machine's, so that the microphone, which speaks at its pace, cannot run ahead of the network.
    void Record(int frames) {
        const int until = pool.counter->frames + frames;
        ASSERT_TRUE(StepUntil(
            [&] {
                Drain(*otherFan, toOtherFan);
                Drain(*bystander, toBystander);
                return pool.counter->frames >= until;
            },
            0));
    }

    /// Steps for `seconds` of the clock, which keeps behind the machine's as in `Record`, listening all the while.
    void Listen(double seconds) {
        const double end = Clock::RealTime() + seconds;
        ASSERT_TRUE(StepUntil(
            [&] {
                Drain(*otherFan, toOtherFan);
                Drain(*bystander, toBystander);
                return Clock::RealTime() >= end;
            },
            0));
    }

    /// The frames that the operator has heard from the speaker.
    std::int64_t FramesHeard() {
        const Json heard = Json::parse(server.Control("greeting_heard"))["heard"];
        for (const auto& entry : heard)
            if (entry["room_id"] == SEND_OFF_ROOM && entry["player_id"] == sample) return entry["frames"];
        return 0;
    }
    /// Frames on their way have arrived once the count stands still for a while.
    std::int64_t SettledFramesHeard() {
        for (std::int64_t last = -1;;) {
            const auto now = FramesHeard();
            if (now == last) return now;
            last = now;
            Listen(0.1);
        }
    }

    TempFolder folder;
    DevServer server;
    int port = Json::parse(server.Control("set"))["room_port"];
    std::uint32_t sample = 100 + std::stoi(server.Account()["id"]);
    Voices pool;
    std::unique_ptr<RoomWireClient> otherFan, bystander;
    Heard toOtherFan, toBystander;
};

TEST_P(RoomVoiceThreads, AToneReachesOnlyItsTargetAndOnlyWhileTransmitting) {
    otherFan = Listener(OTHER_FAN);
    bystander = Listener(BYSTANDER);
    ZrkNetwork::ConnectServer(GetParam(), "127.0.0.1", port, 5000);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(
        SEND_OFF_ROOM,
        {.m_playerId = sample, .m_parameters = {{"rl", 0}}, .m_ticket = server.RoomTicket(SEND_OFF_ROOM, sample)});
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));

    // The client asks the service for its voice, as a greeting does.
    const auto placed = wire::Encode(wire::Instantiate{.position = {0, 1.5f, 2}});
    const Json order = {{"event_id", sample::OPEN_LIVE},
                        {"type", "SENDOFF"},
                        {"prefab_name", VOICE},
                        {"param", EncodeBase64(std::string(placed.begin(), placed.end()))}};
    const auto reply = server.Call("/v1/event/instantiate", order.dump(), server.IssueTokens().access);
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_TRUE(StepUntil([&] { return pool.voice != nullptr; }));
    ZrkNetworkVoice& voice = *pool.voice;
    voice.SetStreamType(VoiceStreamType::MULTICAST);
    voice.SetMulticastTarget({*ZrkNetworkCore::FindPlayer(TARGET)});

    Listen(0.5);
    EXPECT_EQ(FramesHeard(), 0) << "not transmitting yet";
    EXPECT_EQ(pool.counter->frames, 0) << "nor is the microphone open";

    voice.SetTransmit(true);
    Record(50);
    // The last frames may still be on their way.
    EXPECT_GE(FramesHeard(), 40);

    voice.SetTransmit(false);
    // The frame that was being encoded as it stopped may still go, and those sent may still be on their way.
    const auto whileOn = SettledFramesHeard();
    Listen(1);
    EXPECT_LE(FramesHeard(), whileOn + 2) << "still transmitting";
    EXPECT_TRUE(toBystander.sounds.empty()) << "the bystander heard the voice";

    // Nor may a fan speak to another fan.
    voice.SetMulticastTarget({*ZrkNetworkCore::FindPlayer(OTHER_FAN)});
    voice.SetTransmit(true);
    Record(50);
    voice.SetTransmit(false);
    EXPECT_TRUE(toOtherFan.sounds.empty()) << "another fan heard the voice";
    const Json dropped = Json::parse(server.Control("room_dropped"))["dropped"];
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0]["what"], "Sound");
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomVoiceThreads,
                         testing::Values(Zrk::ZrkConnectionType::TCP, Zrk::ZrkConnectionType::TQD),
                         [](const auto& info) { return info.param == Zrk::ZrkConnectionType::TCP ? "Tcp" : "Enet"; });

}  // namespace
}  // namespace selvik
