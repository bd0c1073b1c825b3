#include <gmock/gmock.h>

#include "platform/audio/microphone.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/received_voice.h"
#include "platform/voice/internal/voice_capture.h"
#include "sample_content/output.h"
#include "support/frames.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

constexpr SoundFormat VOICE{VOICE_RATE, 1};
constexpr std::size_t FRAME = VOICE_FRAME_SAMPLES;

/// Opus packets of tones one after the other, one packet for each frame.
std::vector<std::vector<std::uint8_t>> PacketsOf(std::initializer_list<double> hertz, int frames, float level = 0.5f) {
    VoiceEncoder encoder;
    std::vector<std::vector<std::uint8_t>> packets;
    for (const double each : hertz) {
        const auto tone = sample_content::Tone(each, frames * static_cast<double>(FRAME) / VOICE_RATE, level);
        for (int i = 0; i < frames; ++i)
            packets.push_back(encoder.Encode(std::span(tone.samples).subspan(i * FRAME, FRAME)));
    }
    return packets;
}

wire::Sound SoundOf(std::uint32_t sequence, std::vector<std::uint8_t> packet, std::uint64_t time = 0) {
    return {.objectId = 1, .sequence = sequence, .time = time, .packet = std::move(packet)};
}

/// As a source reads, 10 ms at a time, while the clock `now` moves on as much.
std::vector<float> ReadFrames(ReceivedVoice& voice, int frames, double* now = nullptr) {
    std::vector<float> samples(frames * FRAME);
    for (std::size_t done = 0; done < samples.size(); done += FRAME / 2) {
        EXPECT_EQ(voice.Read(std::span(samples).subspan(done, FRAME / 2)), FRAME / 2);
        if (now) *now += 0.01;
    }
    return samples;
}

std::vector<float> DecodedInOrder(const std::vector<std::vector<std::uint8_t>>& packets) {
    VoiceDecoder decoder;
    std::vector<float> samples(packets.size() * FRAME);
    for (std::size_t i = 0; i < packets.size(); ++i)
        decoder.Decode(packets[i], std::span(samples).subspan(i * FRAME, FRAME));
    return samples;
}

std::span<const float> FrameOf(const std::vector<float>& samples, int frame) {
    return std::span(samples).subspan(frame * FRAME, FRAME);
}

struct VoiceMicrophone : testing::Test {
    VoiceMicrophone() {
        Settings::Current().microphoneFile = folder / "voice.wav";
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 2)));
        StepFrames();
    }

    /// Captures the microphone into `voice` through `hooks` for that long, a pump after each frame.
    int Capture(VoiceCapture::Hooks hooks, ReceivedVoice& voice, double seconds, Speakers* speakers = nullptr) {
        int sent = 0;
        VoiceCapture capture(Microphone::Open("", VOICE_RATE), std::move(hooks), Clock::RealTime,
                             [&](std::uint32_t sequence, double time, std::vector<std::uint8_t> packet) {
                                 EXPECT_GT(time, 0);
                                 voice.Put(SoundOf(sequence, std::move(packet)));
                                 ++sent;
                             });
        for (double passed = 0; passed < seconds; passed += FRAME_SECONDS) {
            if (speakers) {
                const auto more = speakers->Listen(FRAME_SECONDS).samples;
                heard.samples.insert(heard.samples.end(), more.begin(), more.end());
            } else {
                StepFrames();
            }
            capture.Pump();
        }
        return sent;
    }

    TempFolder folder;
    HeardSound heard;
};

TEST_F(VoiceMicrophone, ATonePlaysOutOfTheSpeakersAfterItWasEncodedAndBuffered) {
    Speakers speakers;
    const auto voice = std::make_shared<ReceivedVoice>();
    auto& source = SceneObject::Create("Voice").AddComponent<SoundSource>();
    source.SetClip(SoundClip::Streamed(voice));
    source.Play();
    const int sent = Capture({[] { return true; }, [](auto) { return true; }}, *voice, 1, &speakers);
    EXPECT_NEAR(sent, VOICE_RATE / FRAME, 2);
    const auto later = std::span(heard.samples).last(heard.samples.size() / 2);
    EXPECT_NEAR(LevelAt(440, later, SoundFormat{48000, 2}), 0.5, 0.1);
    EXPECT_LT(LevelAt(1000, later, SoundFormat{48000, 2}), 0.05);
}

TEST_F(VoiceMicrophone, TheHooksSeeEveryFrameAndGateWhatIsSent) {
    struct Case {
        bool begin;
        bool pre;
        bool sent;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        ReceivedVoice voice;
        int seen = 0;
        float loudest = 0;
        const int sent = Capture({[&] { return c.begin; },
                                  [&](std::span<const float> samples) {
                                      EXPECT_EQ(samples.size(), FRAME);
                                      ++seen;
                                      for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
                                      return c.pre;
                                  }},
                                 voice, 0.5);
        EXPECT_NEAR(seen, VOICE_RATE / FRAME / 2, 2) << c.begin << c.pre;
        EXPECT_NEAR(loudest, 0.5, 0.01);
        EXPECT_EQ(sent, c.sent ? seen : 0) << c.begin << c.pre;
    }
}

TEST_F(VoiceMicrophone, CapturesOnAThreadOfItsOwnUntilItIsDestroyed) {
    std::atomic<int> sent = 0;
    auto thread = std::make_unique<CaptureThread>(std::make_unique<VoiceCapture>(
        Microphone::Open("", VOICE_RATE), VoiceCapture::Hooks{[] { return true; }, [](auto) { return true; }},
        Clock::RealTime, [&](std::uint32_t, double, std::vector<std::uint8_t> packet) {
            EXPECT_FALSE(packet.empty());
            ++sent;
        }));
    EXPECT_TRUE(StepUntil([&] { return sent >= 10; }));
    thread.reset();
    const int total = sent;
    StepSeconds(0.2);
    EXPECT_EQ(sent, total);
}

TEST(ReceivedVoice, PlaysReorderedAndLatePacketsInTheirOrder) {
    const auto packets = PacketsOf({440}, 8);
    ReceivedVoice voice;
    for (const int i : {1, 0, 3, 2}) voice.Put(SoundOf(i, packets[i]));
    auto heard = ReadFrames(voice, 4);
    // Late, yet ahead of its turn.
    for (const int i : {4, 6, 5, 7}) voice.Put(SoundOf(i, packets[i]));
    const auto more = ReadFrames(voice, 4);
    heard.insert(heard.end(), more.begin(), more.end());
    EXPECT_EQ(heard, DecodedInOrder(packets));
}

TEST(ReceivedVoice, ConcealsALostPacketAndFallsSilentWhenTheSpeakerStops) {
    const auto packets = PacketsOf({440}, 10);
    ReceivedVoice voice;
    for (int i = 0; i < 10; ++i)
        if (i != 5) voice.Put(SoundOf(i, packets[i]));
    const auto heard = ReadFrames(voice, 10);
    EXPECT_GT(LevelAt(440, FrameOf(heard, 5), VOICE), 0.2);
    EXPECT_NEAR(LevelAt(440, FrameOf(heard, 9), VOICE), 0.5, 0.1);
    // Concealing fades, and then the stream gives nothing until the next packet.
    std::vector<float> after(FRAME);
    int given = 0;
    for (int i = 0; i < 20; ++i) given += voice.Read(after) > 0;
    EXPECT_EQ(given, ReceivedVoice::MAX_CONCEALED / FRAME);
    voice.Put(SoundOf(100, PacketsOf({440}, 1)[0]));
    EXPECT_EQ(voice.Read(after), FRAME);
}

TEST(ReceivedVoice, PlaysAnUnreadablePacketAsSilenceAndDropsAnOversizedOne) {
    ReceivedVoice voice;
    std::vector<std::uint8_t> junk(200);
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 37 + 11);
    voice.Put(SoundOf(0, std::vector<std::uint8_t>(MAX_VOICE_PACKET + 1, 0x55)));
    std::vector<float> frame(FRAME);
    EXPECT_EQ(voice.Read(frame), 0u) << "nothing came";
    const auto packets = PacketsOf({440}, 3);
    for (std::uint32_t i = 0; i < 3; ++i) voice.Put(SoundOf(i, i == 1 ? junk : packets[i]));
    const auto heard = ReadFrames(voice, 3);
    EXPECT_TRUE(std::ranges::all_of(heard, [](float sample) { return std::abs(sample) <= 1; }));
}

TEST(ReceivedVoice, AddsTheGainInDecibels) {
    const auto packets = PacketsOf({440}, 6, 0.2f);
    std::vector<float> levels;
    for (const float gain : {0.0f, 6.0f}) {
        ReceivedVoice voice;
        voice.SetGain(gain);
        for (int i = 0; i < 6; ++i) voice.Put(SoundOf(i, packets[i]));
        const auto heard = ReadFrames(voice, 6);
        levels.push_back(LevelAt(440, std::span(heard).last(2 * FRAME), VOICE));
    }
    EXPECT_NEAR(levels[1] / levels[0], 2, 0.01);
}

TEST(ReceivedVoice, PlaysMusicWhenThePlayClockReachesItsTime) {
    // 200 ms of a low tone from 10 s on the clock, then 200 ms of a high one.
    const auto packets = PacketsOf({300, 900}, 10);
    double now = 0;
    ReceivedVoice music([&] { return now; });
    for (int i = 19; i >= 0; --i) music.Put(SoundOf(i, packets[i], 10000 + 20 * i));
    std::vector<float> samples(FRAME);
    EXPECT_EQ(music.Read(samples), 0u) << "before the clock is known";

    now = 9.9 - ReceivedVoice::READ_AHEAD;
    EXPECT_EQ(music.Read(samples), FRAME);
    EXPECT_EQ(*std::ranges::max_element(samples), 0) << "before the first frame's time";

    now = 10.24 - ReceivedVoice::READ_AHEAD;
    const auto high = ReadFrames(music, 4, &now);
    EXPECT_NEAR(LevelAt(900, high, VOICE), 0.5, 0.1);
    EXPECT_LT(LevelAt(300, high, VOICE), 0.05);
    // What is past the play time is never played.
    music.Put(SoundOf(0, packets[0], 10000));
    now = 10.40 - ReceivedVoice::READ_AHEAD;
    const auto past = ReadFrames(music, 2, &now);
    EXPECT_EQ(*std::ranges::max_element(past), 0);
}

}  // namespace
}  // namespace selvik
