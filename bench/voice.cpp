#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/greeting_host.h"
#include "figure.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/network_voice.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "support/dev_server.h"
#include "support/frames.h"
#include "support/memory_room.h"
#include "support/room_wire_client.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik::bench {
namespace {

constexpr int BURSTS = 5;
/// Bursts of a tone this far apart, each starting at another point of a frame.
constexpr double BURST_PERIOD = 0.5137;
constexpr double BURST_SECONDS = 0.1;
constexpr float HEARD = 0.1f;
constexpr std::uint32_t SPEAKER = 30;
constexpr std::uint32_t LISTENER = 31;

/// Counts the frames that the capture thread has handled.
class Counter : public DraventVoice {
public:
    bool OnPreEncode(std::span<const float>, int, int) override {
        ++frames;
        return true;
    }
    std::atomic<std::int64_t> frames = 0;
};

/// This client's own voice, and another's that plays here.
class Voices : public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3, Quat) override {
        auto& root = SceneObject::Create(modelPath);
        if (modelPath == "speaker") {
            counter = &root.AddComponent<Counter>();
            root.AddComponent<ZrkNetworkVoice>().SetTransmit(true);
        } else {
            root.AddComponent<SoundSource>();
            root.AddComponent<ZrkNetworkVoice>();
        }
        return &root;
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }

    Counter* counter = nullptr;
};

/// Who may own what, as the app's roles say: an operator anything, a fan its voice alone.
void TrustAsTheApp(std::vector<std::string> audienceTemplates) {
    ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) {
        const auto role = parameters.find("rl");
        const auto* index = role == parameters.end() ? nullptr : role->second.Get<std::int32_t>();
        return index && *index != 0 && *index != 8;
    });
    ZrkNetworkCore::SetAudienceTemplates(std::move(audienceTemplates));
}

/// The microphone: bursts of a tone, `BURST_PERIOD` apart, after a silent first period.
void RecordBursts(const std::filesystem::path& folder) {
    sample_content::Sound voice{.samples =
                                    std::vector<float>(static_cast<std::size_t>((BURSTS + 1) * BURST_PERIOD * 48000))};
    const auto tone = sample_content::Tone(1000, BURST_SECONDS);
    for (int burst = 1; burst <= BURSTS; ++burst)
        std::ranges::copy(tone.samples,
                          voice.samples.begin() + static_cast<std::ptrdiff_t>(burst * BURST_PERIOD * 48000));
    Settings::Current().microphoneFile = folder / "voice.wav";
    sample_content::Save(folder / "voice.wav", EncodeWav(voice));
}

/// Milliseconds from each burst's onset at the microphone to the first sample of it that the speakers played, the
/// worst of them; 1000 for a burst that never came out.
double WorstDelay(const std::vector<float>& heard, double listening, double recording) {
    double worst = 0;
    for (int burst = 1; burst <= BURSTS; ++burst) {
        const double onset = recording + burst * BURST_PERIOD;
        // Stereo: the frame is half the index.
        auto frame = static_cast<std::size_t>((onset - listening) * 48000);
        while (2 * frame < heard.size() && std::abs(heard[2 * frame]) < HEARD) ++frame;
        if (2 * frame >= heard.size()) return 1000.0;
        worst = std::max(worst, listening + static_cast<double>(frame) / 48000 - onset);
    }
    return worst * 1000;
}

/// Milliseconds from a sample that the microphone records to the moment that it comes out of the listener's mixed
/// output, the worst of several bursts: the capture thread's framing, Opus both ways, the room connection's sending
/// and receiving, the jitter buffer and the source's read-ahead, at the frame loop's pace. The room server is one in
/// memory that hands each frame back at once as another player's, so the network itself adds nothing.
const Figure LATENCY("voice.latency_ms", AtMost(100), [] {
    const TempFolder folder;
    RecordBursts(folder.Path());

    StepFrames(1);
    Voices pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    TrustAsTheApp({"speaker", "listener"});
    MemoryRoom server;
    std::mutex mutex;
    std::vector<wire::Sound> relayed;
    server.onReceive = [&](const wire::Message& message) {
        if (const auto* sound = std::get_if<wire::Sound>(&message)) {
            const std::scoped_lock lock(mutex);
            relayed.push_back(*sound);
        }
    };
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
    if (!StepUntil(ZrkNetworkCore::IsConnected)) return 1000.0;
    ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
    StepFrames(1);
    server.Send(wire::Joined{.room = {.Id = 42}, .playerId = 1});
    if (!StepUntil([] { return ZrkNetworkCore::Room() != nullptr; })) return 1000.0;
    server.Send(wire::Instantiate{.objectId = LISTENER, .owner = 5, .modelPath = "listener"});
    StepFrames(1);

    Speakers speakers;
    const double listening = Clock::RealTime();
    server.Send(wire::Instantiate{.objectId = SPEAKER, .owner = 1, .modelPath = "speaker"});
    // The microphone opens in this frame.
    StepFrames(1);
    const double recording = Clock::RealTime();
    if (!pool.counter) return 1000.0;
    std::vector<float> heard;
    while (Clock::RealTime() - recording < (BURSTS + 1) * BURST_PERIOD) {
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        heard.insert(heard.end(), more.begin(), more.end());
        // As though the capture thread kept up with the clock, and the room answered at once.
        const std::int64_t recorded = std::llround((Clock::RealTime() - recording) * 48000) / 960;
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (pool.counter->frames < recorded && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::vector<wire::Sound> sounds;
        {
            const std::scoped_lock lock(mutex);
            sounds.swap(relayed);
        }
        for (auto& sound : sounds) {
            sound.objectId = LISTENER;
            sound.sender = 1;
            server.Send(std::move(sound));
        }
    }
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);

    return WorstDelay(heard, listening, recording);
});

/// The speaker's own voice, multicast to the greeting's performer, and the performer's, which plays here as soon as it
/// can.
class RoomVoices : public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3, Quat) override {
        if (modelPath != SPEAKER_TEMPLATE && modelPath != devserver::GreetingHost::VOICE_TEMPLATE) return nullptr;
        auto& root = SceneObject::Create(modelPath);
        if (modelPath == SPEAKER_TEMPLATE) {
            counter = &root.AddComponent<Counter>();
            auto& voice = root.AddComponent<ZrkNetworkVoice>();
            voice.SetStreamType(VoiceStreamType::MULTICAST);
            if (const auto* performer = ZrkNetworkCore::FindPlayer(devserver::GreetingHost::PLAYER_ID))
                voice.SetMulticastTarget({*performer});
            voice.SetTransmit(true);
            // The microphone opens in this frame.
            recording = Clock::RealTime();
        } else {
            root.AddComponent<SoundSource>();
            root.AddComponent<ZrkNetworkVoice>();
        }
        return &root;
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }

    static constexpr const char* SPEAKER_TEMPLATE = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";
    Counter* counter = nullptr;
    double recording = 0;
};

/// The same through the development server's room on loopback, over ENet, with the objects made by the service as
/// for a greeting. During the speaker's turn in a talk, the performer sends each frame that reaches it back to the
/// speaker, a fixed moment later that the figure leaves out, so the sound crosses the room twice; the frame loop keeps
/// to the wall clock, so that the network's own delays count in full.
const Figure ROOM_LATENCY("voice.room_latency_ms", AtMost(100), [] {
    const TempFolder folder;
    RecordBursts(folder.Path());
    StepFrames(1);
    DevServer server;
    const int port = nlohmann::json::parse(server.Control("set"))["room_port"];
    server.GiveTicket(sample::SlotId(sample::TALK));
    server.Control("greeting", R"({"talktime": 3600})");
    const std::string token = server.IssueTokens().access;
    const auto speaker = static_cast<std::uint32_t>(100 + std::stoi(server.Account()["id"]));
    constexpr std::uint64_t ROOM = sample::SlotId(sample::TALK) * 10 + 1;

    RoomVoices pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    TrustAsTheApp({RoomVoices::SPEAKER_TEMPLATE});
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TQD, "127.0.0.1", port, 5000);
    if (!StepUntil(ZrkNetworkCore::IsConnected)) return 1000.0;
    ZrkNetwork::JoinRoom(
        ROOM, {.m_playerId = speaker, .m_parameters = {{"rl", 8}}, .m_ticket = server.RoomTicket(ROOM, speaker)});
    if (!StepUntil([] { return ZrkNetworkCore::Room() != nullptr; })) return 1000.0;
    // The six fans before the speaker are away, and passed over. The clock must not run far ahead of the room.
    const auto myTurn = [] {
        const auto* room = ZrkNetworkCore::Room();
        if (!room) return false;
        const auto number = room->Parameter.find("current_player"), state = room->Parameter.find("room_state");
        return number != room->Parameter.end() && state != room->Parameter.end() && number->second == RoomValue(7) &&
               state->second == RoomValue(1);
    };
    if (!StepUntil(myTurn, 4)) return 1000.0;
    if (!StepUntil([] { return ZrkNetworkCore::FindPlayer(devserver::GreetingHost::PLAYER_ID) != nullptr; }))
        return 1000.0;

    Speakers speakers;
    const nlohmann::json order = {
        {"event_id", sample::TALK}, {"type", "FOR_EVENT"}, {"prefab_name", RoomVoices::SPEAKER_TEMPLATE}};
    if (server.Call("/v1/event/instantiate", order.dump(), token).status != 200) return 1000.0;
    if (!StepUntil([&] { return pool.counter != nullptr; })) return 1000.0;
    std::vector<float> heard;
    // What the speakers play from here on is heard; the first burst comes a period after the microphone opened.
    const double listening = Clock::RealTime(), started = listening;
    const auto wallStart = std::chrono::steady_clock::now();
    while (Clock::RealTime() - pool.recording < (BURSTS + 1) * BURST_PERIOD) {
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        heard.insert(heard.end(), more.begin(), more.end());
        const auto due = wallStart + std::chrono::duration<double>(Clock::RealTime() - started);
        while (std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);
    const double worst = WorstDelay(heard, listening, pool.recording);
    return worst >= 1000 ? worst : worst - static_cast<double>(devserver::GreetingHost::ECHO_MS);
});

}  // namespace
}  // namespace selvik::bench
