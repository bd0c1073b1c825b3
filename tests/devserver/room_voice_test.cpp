#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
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
constexpr std::uint32_t TARGET = 4242, BYSTANDER = 4243;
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

/// The real client speaks a WAV tone through the development server's send-off room; two bare clients listen.
class RoomVoiceThreads : public testing::TestWithParam<Zrk::ZrkConnectionType> {
protected:
    RoomVoiceThreads() {
        server.Control("set", Json{{"room_guests", {TARGET, BYSTANDER}}}.dump());
        Settings::Current().microphoneFile = folder / "tone.wav";
        sample_content::Save(folder / "tone.wav", EncodeWav(sample_content::Tone(TONE_HERTZ, 3)));
        StepFrames(1);
        ZrkNetworkCore::SetObjectPool(&pool);
    }
    ~RoomVoiceThreads() override {
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
    }

    Transport Wire() const { return GetParam() == Zrk::ZrkConnectionType::TCP ? Transport::Tcp : Transport::Enet; }

    std::unique_ptr<RoomWireClient> Listener(std::uint32_t player) {
        auto client = std::make_unique<RoomWireClient>(Wire(), port);
        EXPECT_TRUE(std::holds_alternative<wire::Welcome>(client->Next().value_or(wire::Refused{})));
        EXPECT_TRUE(std::holds_alternative<wire::Joined>(client->Join(SEND_OFF_ROOM, player, 8)));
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
                Drain(*target, toTarget);
                Drain(*bystander, toBystander);
                return pool.counter->frames >= until;
            },
            0));
    }

    TempFolder folder;
    DevServer server;
    int port = Json::parse(server.Control("set"))["room_port"];
    std::uint32_t sample = 100 + std::stoi(server.Account()["id"]);
    Voices pool;
    std::unique_ptr<RoomWireClient> target, bystander;
    Heard toTarget, toBystander;
};

TEST_P(RoomVoiceThreads, AToneReachesOnlyItsTargetAndOnlyWhileTransmitting) {
    target = Listener(TARGET);
    bystander = Listener(BYSTANDER);
    ZrkNetwork::ConnectServer(GetParam(), "127.0.0.1", port, 5000);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(SEND_OFF_ROOM, {.m_playerId = sample, .m_parameters = {{"rl", 0}}});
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

    Record(25);
    EXPECT_TRUE(toTarget.sounds.empty()) << "not transmitting yet";

    voice.SetTransmit(true);
    Record(50);
    // The last frames may still be on their way.
    ASSERT_GE(toTarget.sounds.size(), 40u);
    EXPECT_GT(toTarget.level, 0.2f) << "the tone comes through";
    for (const auto& sound : toTarget.sounds) EXPECT_EQ(sound.players, std::vector<std::uint32_t>{TARGET});

    voice.SetTransmit(false);
    // The frame that was being encoded as it stopped may still go, and those sent may still be on their way.
    Record(10);
    const std::size_t whileOn = toTarget.sounds.size();
    Record(50);
    EXPECT_LE(toTarget.sounds.size(), whileOn + 2) << "still transmitting";
    EXPECT_TRUE(toBystander.sounds.empty()) << "the bystander heard the voice";
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomVoiceThreads,
                         testing::Values(Zrk::ZrkConnectionType::TCP, Zrk::ZrkConnectionType::TQD),
                         [](const auto& info) { return info.param == Zrk::ZrkConnectionType::TCP ? "Tcp" : "Enet"; });

}  // namespace
}  // namespace selvik
