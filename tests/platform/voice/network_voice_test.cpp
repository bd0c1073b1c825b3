/*
 * Drives the voice and music components of a room, from the microphone to the server and from
 * received sounds to the speakers. The tests with the NetworkVoice fixture use a room in memory,
 * collect what the client sends and inject sounds as if other players spoke; the last test runs
 * over real connections on loopback. Sounds leave on a capture thread, so the collected list has a
 * mutex and the hook's fields are atomic. Which way a voice works follows from its owner: player 1
 * is this client and records, while objects of other players play what arrives.
 */
#include "platform/voice/network_voice.h"

#include <mutex>

#include <gmock/gmock.h>

#include "platform/audio/microphone.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/voice_codec.h"
#include "sample_content/output.h"
#include "support/frames.h"
#include "support/memory_room.h"
#include "support/room_peer.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;

/// A hook that counts the frames that it sees and lets them be sent or not.
class Gate : public DraventVoice {
public:
    // A closed gate refuses here, before the base class is asked. OnPreEncode still runs for such
    // a frame, which is what lets the tests count frames that are not sent.
    bool OnBeginEncode(int channels, int samplingRate) override {
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(samplingRate, ZrkNetworkVoice::SAMPLING_RATE);
        return open && DraventVoice::OnBeginEncode(channels, samplingRate);
    }
    bool OnPreEncode(std::span<const float> samples, int, int) override {
        // Adds 1 for a frame of the full length and 0 for another, so a voice that handed out
        // frames of a wrong size would leave the waits on `seen` to time out.
        seen += samples.size() == ZrkNetworkVoice::FRAME_SECONDS * ZrkNetworkVoice::SAMPLING_RATE;
        return true;
    }

    // Both fields are shared between the test, which sets and reads them, and the capture thread,
    // which calls the hooks.
    std::atomic<bool> open = true;
    std::atomic<int> seen = 0;
};

/// Makes voice objects, a music object for "music".
class Voices : public IZrkObjectPool {
public:
    // The source and the streaming player are on the object before the voice is added. A music
    // object gets no Gate, so only objects made from other paths can be asked for one.
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3 position, Quat) override {
        auto& root = SceneObject::Create(modelPath);
        root.transform.SetPosition(position);
        root.AddComponent<SoundSource>();
        root.AddComponent<DraventStreamingPlayer>();
        if (modelPath == "music") {
            root.AddComponent<ZrkNetworkMusic>();
        } else {
            root.AddComponent<Gate>();
            root.AddComponent<ZrkNetworkVoice>();
        }
        return &root;
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }
};

// Sets up a room with player 1 as the local one and 5 and 6 as the others. The pool, the templates
// and the operator test are static settings, so they are in place before the room admits the
// player, and the destructor takes them back for the tests that follow.
class NetworkVoice : public testing::Test {
protected:
    NetworkVoice() {
        Settings::Current().microphoneFile = folder / "voice.wav";
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 2)));
        StepFrames(1);
        ZrkNetworkCore::SetObjectPool(&pool);
        // Every player's voice is one that a fan may own; the music is an operator's.
        ZrkNetworkCore::SetAudienceTemplates({"voice"});
        ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) { return parameters.contains("rl"); });
        // Keeps the sounds and lets other messages pass. The lock is needed as a sound may come
        // from the capture thread while the test reads the list.
        server.onReceive = [this](const wire::Message& message) {
            if (const auto* sound = std::get_if<wire::Sound>(&message)) {
                const std::scoped_lock lock(mutex);
                sent.push_back(*sound);
            }
        };
        SyncTimeManager::Initialize(false);
        EXPECT_TRUE(server.Admit(1, {}, {5, 6}, MemoryRoom::Operator()));
        // The room's clock runs 1000 s ahead.
        const double sentAt = server.SentOf<wire::ClockPing>().at(0).sentAt;
        server.Send(
            wire::ClockPong{sentAt, static_cast<std::uint64_t>(std::llround((Clock::RealTime() + 1000) * 1000))});
        StepFrames(1);
        EXPECT_TRUE(SyncTimeManager::IsSync());
    }
    ~NetworkVoice() override {
        // Disconnecting comes first, while the pool is still set and alive; the pointer to it is
        // cleared before the member goes.
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
        ZrkNetworkCore::SetAudienceTemplates({});
        ZrkNetworkCore::SetOperatorTest(nullptr);
    }

    // Lets the server create an object and waits the frame in which the client handles the
    // message. Owner 1 makes it the local player's voice, another owner a voice that plays.
    ZrkNetworkVoice& Make(std::uint32_t objectId, std::uint32_t owner, const std::string& path = "voice") {
        server.Send(wire::Instantiate{.objectId = objectId, .owner = owner, .modelPath = path});
        StepFrames(1);
        // The identity's own `Owner` is the player's.
        const Component& identity = *ZrkNetworkCore::FindIdentity(objectId);
        return *identity.Owner().GetComponent<ZrkNetworkVoice>();
    }

    // Returns a copy, so the caller can walk through it while the thread goes on adding.
    std::vector<wire::Sound> Sent() {
        const std::scoped_lock lock(mutex);
        return sent;
    }
    std::size_t SentCount() {
        const std::scoped_lock lock(mutex);
        return sent.size();
    }
    void ForgetSent() {
        const std::scoped_lock lock(mutex);
        sent.clear();
    }

    TempFolder folder;
    Voices pool;
    MemoryRoom server;
    std::mutex mutex;
    std::vector<wire::Sound> sent;
};

TEST_F(NetworkVoice, SendsTheMicrophoneOnAThreadToItsTargetsOnlyWhileTransmitting) {
    ZrkNetworkVoice& voice = Make(30, 1);
    auto& gate = *voice.Owner().GetComponent<Gate>();
    voice.SetStreamType(VoiceStreamType::MULTICAST);
    voice.SetMulticastTarget({{.Id = 5}});
    StepSeconds(0.5);
    EXPECT_EQ(Microphone::OpenCount(), 0) << "the microphone stays closed while nothing is sent";
    EXPECT_EQ(gate.seen, 0);
    EXPECT_EQ(SentCount(), 0u);

    voice.SetTransmit(true);
    ASSERT_TRUE(StepUntil([&] { return SentCount() >= 10; }));
    const auto sounds = Sent();
    EXPECT_THAT(sounds, Each(Field(&wire::Sound::objectId, 30u)));
    EXPECT_THAT(sounds, Each(Field(&wire::Sound::players, ElementsAre(5u))));
    // Each frame starts where the one before ended, or later where the microphone dropped what the thread, held back
    // while the test ran the clock on, left unread; never over the one before.
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        EXPECT_GT(sounds[i].sequence, sounds[i - 1].sequence);
        // Times are whole milliseconds, so two of them may differ by up to one less than the true
        // distance; the 1 makes up for it. With frames of 10 ms, sounds two numbers apart must lie
        // at least 19 ms apart.
        EXPECT_GE(static_cast<double>(sounds[i].time - sounds[i - 1].time) + 1,
                  ZrkNetworkVoice::FRAME_SECONDS * 1000 * (sounds[i].sequence - sounds[i - 1].sequence));
    }
    // On the room's clock, give or take how far the test's waiting has run the clock ahead of the thread.
    EXPECT_NEAR(sounds.back().time / 1000.0, SoundRoute::SharedClockNow(), 1);

    // Everyone but the sender, then no one while its gate or the voice is shut, or while a multicast has no target.
    voice.SetStreamType(VoiceStreamType::BROADCAST);
    // A frame that the thread was sending as the type changed may still name the target; the thread sends in order,
    // so from the first frame to everyone on, all are.
    ASSERT_TRUE(StepUntil([&] {
        const auto sounds = Sent();
        return !sounds.empty() && sounds.back().players.empty();
    }));
    // From here on the list holds only sounds sent after the first one without targets, and an
    // empty list of players means everyone.
    ForgetSent();
    ASSERT_TRUE(StepUntil([&] { return SentCount() >= 3; }));
    EXPECT_THAT(Sent(), Each(Field(&wire::Sound::players, testing::IsEmpty())));
    const std::vector<std::function<void()>> shut = {
        [&] { gate.open = false; },
        [&] {
            voice.SetStreamType(VoiceStreamType::MULTICAST);
            voice.SetMulticastTarget({});
        },
    };
    for (const auto& each : shut) {
        // Puts back what the case before has shut, so that each case closes exactly one thing.
        gate.open = true;
        voice.SetTransmit(true);
        voice.SetStreamType(VoiceStreamType::BROADCAST);
        StepFrames(2);
        each();
        // The frame that the capture thread was encoding as it shut may still come.
        const int seen = gate.seen;
        ASSERT_TRUE(StepUntil([&] { return gate.seen >= seen + 2; }));
        ForgetSent();
        ASSERT_TRUE(StepUntil([&] { return gate.seen >= seen + 12; }));
        EXPECT_EQ(SentCount(), 0u);
    }

    // Switched off, the voice closes the microphone too, and opens it again when it is switched back on.
    gate.open = true;
    voice.SetStreamType(VoiceStreamType::BROADCAST);
    StepFrames(2);
    EXPECT_EQ(Microphone::OpenCount(), 1);
    voice.SetTransmit(false);
    ASSERT_TRUE(StepUntil([&] { return Microphone::OpenCount() == 0; }, 1));
    // Emptied only once the microphone is closed, so a sound from the last open moment does not
    // count. After that the hooks must stand still as well, unlike with a closed gate.
    ForgetSent();
    const int seen = gate.seen;
    StepSeconds(0.5);
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_EQ(gate.seen, seen);
    voice.SetTransmit(true);
    ASSERT_TRUE(StepUntil([&] { return SentCount() >= 3; }));
    EXPECT_EQ(Microphone::OpenCount(), 1);
}

TEST_F(NetworkVoice, TheThreadFollowsHooksThatComeAndGo) {
    ZrkNetworkVoice& voice = Make(30, 1);
    voice.SetTransmit(true);
    auto& first = *voice.Owner().GetComponent<Gate>();
    auto& second = voice.Owner().AddComponent<Gate>();
    // The second hook was added after transmitting began, so its count rises only if the thread
    // takes up hooks that come later.
    ASSERT_TRUE(StepUntil([&] { return second.seen >= 5; }));
    second.open = false;
    // The reference to the first hook is not used again after this, as the frame that follows may
    // remove it.
    first.Destroy();
    StepFrames(1);
    ForgetSent();
    const int seen = second.seen;
    ASSERT_TRUE(StepUntil([&] { return second.seen >= seen + 10; }));
    // One sound may still be that of a frame being encoded as the second gate closed.
    EXPECT_LE(SentCount(), 1u) << "every hook must let a frame through";
}

TEST_F(NetworkVoice, PlaysWhatArrivesForItsObjectFromItsPlace) {
    Speakers speakers;
    ZrkNetworkVoice& voice = Make(30, 5);
    ZrkNetworkVoice& other = Make(31, 6);
    voice.Set3D(true);
    // 6 dB multiply a level by 10^(6/20), about 2, so the tone of 0.2 is expected at 0.4 further
    // down.
    voice.Owner().GetComponent<DraventStreamingPlayer>()->SetCurrentGain(6);
    // Measures the latest 20 ms that the source gave out, 960 samples of one channel at 48000 Hz,
    // before they are mixed for the speakers.
    const auto LevelOf = [](const ZrkNetworkVoice& voice) {
        std::vector<float> samples(960);
        voice.Owner().GetComponent<SoundSource>()->ReadOutput(samples);
        return LevelAt(440, samples, {48000, 1});
    };
    const auto tone = sample_content::Tone(440, 0.6, 0.2f);
    VoiceEncoder encoder;
    std::vector<float> heard;
    // Frames come at the pace at which they are played, a little ahead.
    constexpr std::uint32_t FRAMES = 60, SWITCH = 30;
    constexpr std::size_t SAMPLES = VOICE_FRAME_SAMPLES;
    std::uint32_t frame = 0;
    for (double passed = 0; frame < FRAMES; passed += FRAME_SECONDS) {
        // Sends what falls due within the next 40 ms, so the voice has a small stock and is not
        // flooded. With frames of 10 ms the first pass sends about four of them.
        for (; frame < FRAMES && frame * ZrkNetworkVoice::FRAME_SECONDS < passed + 0.04; ++frame) {
            // Until now everything went to object 31, so 30 must be silent while 31 sounds. The
            // numbers simply run on, so the first sound for object 30 has number 30, not 0.
            if (frame == SWITCH) {
                EXPECT_EQ(LevelOf(voice), 0) << "another object's";
                EXPECT_NEAR(LevelOf(other), 0.2, 0.05);
            }
            const auto packet = encoder.Encode(std::span(tone.samples).subspan(frame * SAMPLES, SAMPLES));
            server.Send(wire::Sound{.objectId = frame < SWITCH ? 31u : 30u, .sequence = frame, .packet = packet});
        }
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        // Keeps what is heard once 50 frames are sent, well after the switch, so only object 30 is
        // still speaking.
        if (frame >= FRAMES - 10) heard.insert(heard.end(), more.begin(), more.end());
    }
    EXPECT_NEAR(LevelOf(voice), 0.4, 0.1) << "6 dB louder";
    EXPECT_TRUE(voice.Owner().GetComponent<SoundSource>()->spatial);
    EXPECT_FALSE(other.Owner().GetComponent<SoundSource>()->spatial);
    EXPECT_GT(HeardSound{heard}.Left(440), 0.1);
    EXPECT_EQ(SentCount(), 0u) << "another's voice records nothing here";
}

TEST_F(NetworkVoice, PlaysMusicWhenThePlayClockReachesItsTime) {
    Speakers speakers;
    Make(40, 5, "music");
    const auto tone = sample_content::Tone(440, 1);
    VoiceEncoder encoder;
    // The first frame carries the present time on the room's clock, and the others follow at the
    // length of a frame. All go out at once, so what delays them is the clock and not their
    // arrival.
    const auto start = static_cast<std::uint64_t>(std::llround(SoundRoute::SharedClockNow() * 1000));
    constexpr std::size_t SAMPLES = VOICE_FRAME_SAMPLES;
    constexpr auto MS = static_cast<std::uint64_t>(SAMPLES * 1000 / VOICE_RATE);
    for (std::uint32_t frame = 0; frame < 1000 / MS; ++frame)
        server.Send(wire::Sound{.objectId = 40,
                                .sequence = frame,
                                .time = start + MS * frame,
                                .packet = encoder.Encode(std::span(tone.samples).subspan(frame * SAMPLES, SAMPLES))});
    // Listens until 50 ms before the music is due. The step after it goes 50 ms past that point,
    // so neither check touches the moment at which the tone sets in.
    EXPECT_EQ(speakers.Listen(SyncTimeManager::PLAY_DELAY - 0.05).Peak(), 0);
    StepSeconds(0.1);
    EXPECT_NEAR(speakers.Listen(0.3).Left(440), 0.5, 0.15);
}

// The parameter is the kind of connection, so the same path through the room is tested on each
// transport.
class NetworkVoiceThread : public testing::TestWithParam<Zrk::ZrkConnectionType> {};

TEST_P(NetworkVoiceThread, ATonePassesThroughTheRoomOnLoopbackToAnotherPlayersVoice) {
    TempFolder folder;
    Settings::Current().microphoneFile = folder / "voice.wav";
    sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 4)));
    StepFrames(1);
    Voices pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    // Both voices are ones that a fan may own.
    ZrkNetworkCore::SetAudienceTemplates({"speaker", "listener"});
    // Has to exist before the client connects, as the client needs its port.
    RoomPeer peer(GetParam(), {.present = {5}, .playerId = 1});
    ZrkNetwork::ConnectServer(GetParam(), "127.0.0.1", peer.Port(), 5000);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));
    peer.Send(wire::Instantiate{.objectId = 31, .owner = 5, .modelPath = "listener"});
    peer.Send(wire::Instantiate{.objectId = 30, .owner = 1, .modelPath = "speaker"});
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::FindIdentity(30) && ZrkNetworkCore::FindIdentity(31); }));
    const Component& speaker = *ZrkNetworkCore::FindIdentity(30);
    speaker.Owner().GetComponent<ZrkNetworkVoice>()->SetTransmit(true);

    // The room hands what this client says back to it as player 5's.
    Speakers speakers;
    std::size_t relayed = 0;
    std::vector<float> heard;
    // Called over and over until it returns true. `relayed` lives outside, so a sound is passed
    // back once although Received() hands out the earlier messages again. Object 31 belongs to
    // player 5, hence the new object and sender: under its own number the sound would be for the
    // object that recorded it.
    const auto relay = [&] {
        const auto received = peer.Received();
        for (; relayed < received.size(); ++relayed)
            if (const auto* sound = std::get_if<wire::Sound>(&received[relayed])) {
                wire::Sound back = *sound;
                back.objectId = 31;
                back.sender = 5;
                peer.Send(back);
            }
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        heard.insert(heard.end(), more.begin(), more.end());
        // The last 9600 samples are 100 ms of stereo at 48000 Hz, fewer at the start. Looking only
        // at these keeps the silence before the first sound from pulling the level down.
        const std::size_t recent = std::min<std::size_t>(heard.size(), 9600);
        return LevelAt(440, std::span(heard).last(recent), {48000, 2}) > 0.2;
    };
    EXPECT_TRUE(StepUntil(relay, 3));
    // Both the pool and the peer are local to the test, so the connection ends and the static
    // pointer is cleared before they go.
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);
    ZrkNetworkCore::SetAudienceTemplates({});
}

INSTANTIATE_TEST_SUITE_P(Transports, NetworkVoiceThread,
                         testing::Values(Zrk::ZrkConnectionType::TCP, Zrk::ZrkConnectionType::TQD));

}  // namespace
}  // namespace selvik
