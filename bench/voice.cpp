#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/greeting_host.h"
#include "figure.h"
#include "lossy_relay.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/received_voice.h"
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
/// On a lossy link the fan talks for longer, so that a run of losses has its chance: 16 bursts of 0.4 s.
constexpr int TALK_BURSTS = 16;
constexpr double TALK_BURST_SECONDS = 0.4;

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
void RecordBursts(const std::filesystem::path& folder, int bursts = BURSTS, double seconds = BURST_SECONDS) {
    sample_content::Sound voice{.samples =
                                    std::vector<float>(static_cast<std::size_t>((bursts + 1) * BURST_PERIOD * 48000))};
    const auto tone = sample_content::Tone(1000, seconds);
    for (int burst = 1; burst <= bursts; ++burst)
        std::ranges::copy(tone.samples,
                          voice.samples.begin() + static_cast<std::ptrdiff_t>(burst * BURST_PERIOD * 48000));
    Settings::Current().microphoneFile = folder / "voice.wav";
    sample_content::Save(folder / "voice.wav", EncodeWav(voice));
}

/// Milliseconds from each burst's onset at the microphone to the first sample of it that the speakers played, the
/// worst of them; 1000 for a burst that never came out.
double WorstDelay(const std::vector<float>& heard, double listening, double recording, int bursts = BURSTS) {
    double worst = 0;
    for (int burst = 1; burst <= bursts; ++burst) {
        const double onset = recording + burst * BURST_PERIOD;
        // Stereo: the frame is half the index.
        auto frame = static_cast<std::size_t>((onset - listening) * 48000);
        while (2 * frame < heard.size() && std::abs(heard[2 * frame]) < HEARD) ++frame;
        if (2 * frame >= heard.size()) return 1000.0;
        worst = std::max(worst, listening + static_cast<double>(frame) / 48000 - onset);
    }
    return worst * 1000;
}

/// Records, frame by frame, what another's voice plays here: the longest stretch of it that was made up or
/// silent beside a frame that carried the tone, in milliseconds. A stretch between two quiet frames lies between two
/// bursts, where no speech was sent.
class GapWatch {
public:
    GapWatch() {
        ReceivedVoice::Observe([this](ReceivedVoice::Played played, std::span<const float> samples) {
            const std::scoped_lock lock(mutex);
            const bool heard = played == ReceivedVoice::Played::Decoded || played == ReceivedVoice::Played::Recovered;
            if (!heard) {
                stretch += samples.size();
                return;
            }
            const bool loud = std::ranges::any_of(samples, [](float sample) { return std::abs(sample) >= HEARD; });
            if (stretch > 0 && (loud || lastLoud)) longest = std::max(longest, stretch);
            stretch = 0;
            lastLoud = loud;
        });
    }
    ~GapWatch() { ReceivedVoice::Observe(nullptr); }

    double LongestMs() {
        const std::scoped_lock lock(mutex);
        return static_cast<double>(longest) * 1000 / 48000;
    }

private:
    std::mutex mutex;
    std::size_t stretch = 0, longest = 0;
    bool lastLoud = false;
};

/// Milliseconds from a sample that the microphone records to the moment that it comes out of the listener's mixed
/// output, the worst of several bursts: the capture thread's framing, Opus both ways, the room connection's sending
/// and receiving, the jitter buffer and the source's read-ahead, at the frame loop's pace. The room server is one in
/// memory that hands each frame back at once as another player's, so the network itself adds nothing. A burst that
/// was made up or silent anywhere in its course counts as never heard: on this link nothing may underrun.
const Figure LATENCY("voice.latency_ms", AtMost(50), [] {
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
    GapWatch gaps;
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
        const std::int64_t recorded = std::llround((Clock::RealTime() - recording) / ZrkNetworkVoice::FRAME_SECONDS);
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

    return gaps.LongestMs() > 0 ? 1000.0 : WorstDelay(heard, listening, recording);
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

struct Road {
    /// Milliseconds, as `WorstDelay` gives them, less the performer's wait.
    double delay = 1000;
    double longestGap = 1000;
};

/// The greeting road through the development server's room, over ENet, with the objects made by the service as for a
/// greeting, directly on loopback or through `link`. During the speaker's turn in a talk, the performer sends each
/// frame that reaches it back to the speaker, a fixed moment later that the figure leaves out, so the sound crosses
/// the room twice; the frame loop keeps to the wall clock, so that the network's own delays count in full.
Road GreetingRoad(std::optional<LossyRelay::Link> link, int bursts, double burstSeconds) {
    const TempFolder folder;
    RecordBursts(folder.Path(), bursts, burstSeconds);
    StepFrames(1);
    DevServer server;
    const int port = nlohmann::json::parse(server.Control("set"))["room_port"];
    std::optional<LossyRelay> relay;
    if (link) relay.emplace(port, *link);
    server.GiveTicket(sample::SlotId(sample::TALK));
    server.Control("greeting", R"({"talktime": 3600})");
    const std::string token = server.IssueTokens().access;
    const auto speaker = static_cast<std::uint32_t>(100 + std::stoi(server.Account()["id"]));
    constexpr std::uint64_t ROOM = RoomId::Of(sample::SlotId(sample::TALK), RoomId::Kind::Live).Value();

    RoomVoices pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    TrustAsTheApp({RoomVoices::SPEAKER_TEMPLATE});
    ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TQD, "127.0.0.1", relay ? relay->Port() : port, 5000);
    if (!StepUntil(ZrkNetworkCore::IsConnected)) return {};
    ZrkNetwork::JoinRoom(
        ROOM, {.m_playerId = speaker, .m_parameters = {{"rl", 8}}, .m_ticket = server.RoomTicket(ROOM, speaker)});
    if (!StepUntil([] { return ZrkNetworkCore::Room() != nullptr; })) return {};
    // The six fans before the speaker are away, and passed over. The clock must not run far ahead of the room.
    const auto myTurn = [] {
        const auto* room = ZrkNetworkCore::Room();
        if (!room) return false;
        const auto number = room->Parameter.find("current_player"), state = room->Parameter.find("room_state");
        return number != room->Parameter.end() && state != room->Parameter.end() && number->second == RoomValue(7) &&
               state->second == RoomValue(1);
    };
    if (!StepUntil(myTurn, 4)) return {};
    if (!StepUntil([] { return ZrkNetworkCore::FindPlayer(devserver::GreetingHost::PLAYER_ID) != nullptr; })) return {};

    Speakers speakers;
    GapWatch gaps;
    const nlohmann::json order = {
        {"event_id", sample::TALK}, {"type", "FOR_EVENT"}, {"prefab_name", RoomVoices::SPEAKER_TEMPLATE}};
    if (server.Call("/v1/event/instantiate", order.dump(), token).status != 200) return {};
    if (!StepUntil([&] { return pool.counter != nullptr; })) return {};
    std::vector<float> heard;
    // What the speakers play from here on is heard; the first burst comes a period after the microphone opened.
    const double listening = Clock::RealTime(), started = listening;
    const auto wallStart = std::chrono::steady_clock::now();
    while (Clock::RealTime() - pool.recording < (bursts + 1) * BURST_PERIOD) {
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        heard.insert(heard.end(), more.begin(), more.end());
        const auto due = wallStart + std::chrono::duration<double>(Clock::RealTime() - started);
        while (std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);
    const double worst = WorstDelay(heard, listening, pool.recording, bursts);
    return {.delay = worst >= 1000 ? worst : worst - static_cast<double>(devserver::GreetingHost::ECHO_MS),
            .longestGap = gaps.LongestMs()};
}

/// The delay through the development server's room on a perfect loopback.
const Figure ROOM_LATENCY("voice.room_latency_ms", AtMost(100),
                          [] { return GreetingRoad({}, BURSTS, BURST_SECONDS).delay; });

/// The same road while the link loses 10 % of the datagrams each way and holds each of the others back by up to
/// 20 ms: the longest stretch of the performer's voice, as it plays here, that was made up or silent where speech was
/// sent, and the worst delay of the bursts.
const Figure LOSSY_GAP("voice.lossy_gap_ms", AtMost(60),
                       [] { return GreetingRoad(LossyRelay::Link{}, TALK_BURSTS, TALK_BURST_SECONDS).longestGap; });
const Figure LOSSY_LATENCY("voice.lossy_latency_ms", AtMost(100),
                           [] { return GreetingRoad(LossyRelay::Link{}, TALK_BURSTS, TALK_BURST_SECONDS).delay; });

}  // namespace
}  // namespace selvik::bench
