/*
 * Tests the two halves of a voice without a room: VoiceCapture, which turns microphone frames into
 * numbered Opus packets, and ReceivedVoice, which puts packets in order and decodes them as a
 * source reads. Packets go in through Put and samples come out through Read, so a test controls
 * arrival and playback separately. A ReceivedVoice made with a clock plays packets at their times,
 * one made without it plays them by number. Most checks measure the level of a known tone, as the
 * codec does not return the exact samples.
 */
#include <gmock/gmock.h>
#include <opus/opus.h>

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

using testing::ElementsAre;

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

// The time is in milliseconds on the play clock and matters just to a voice that was made with a
// clock; the others leave it at 0.
wire::Sound SoundOf(std::uint32_t sequence, std::vector<std::uint8_t> packet, std::uint64_t time = 0) {
    return {.objectId = 1, .sequence = sequence, .time = time, .packet = std::move(packet)};
}

/// As a source reads, half a frame at a time, while the clock `now` moves on as much.
std::vector<float> ReadFrames(ReceivedVoice& voice, int frames, double* now = nullptr) {
    std::vector<float> samples(frames * FRAME);
    for (std::size_t done = 0; done < samples.size(); done += FRAME / 2) {
        EXPECT_EQ(voice.Read(std::span(samples).subspan(done, FRAME / 2)), FRAME / 2);
        if (now) *now += static_cast<double>(FRAME) / 2 / VOICE_RATE;
    }
    return samples;
}

// The yardstick for a stream without losses: one fresh decoder that gets the packets in order, as
// the outcome of each depends on those before it.
std::vector<float> DecodedInOrder(const std::vector<std::vector<std::uint8_t>>& packets) {
    VoiceDecoder decoder;
    std::vector<float> samples(packets.size() * FRAME);
    for (std::size_t i = 0; i < packets.size(); ++i)
        decoder.Decode(packets[i], std::span(samples).subspan(i * FRAME, FRAME));
    return samples;
}

// Points into `samples`, which therefore has to outlive the result.
std::span<const float> FrameOf(const std::vector<float>& samples, int frame) {
    return std::span(samples).subspan(frame * FRAME, FRAME);
}

struct VoiceMicrophone : testing::Test {
    VoiceMicrophone() {
        // The setting makes the file the microphone: two seconds of a 440 Hz tone, more than the
        // captures here need.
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
        // Either branch moves the clock on by a frame, and the pump then takes what the microphone
        // recorded meanwhile. Listening already runs the frame, so it stands in for StepFrames().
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
    // Starts before a packet has arrived, so the source has to keep asking a stream that gives
    // nothing yet.
    source.Play();
    const int sent = Capture({[] { return true; }, [](auto) { return true; }}, *voice, 1, &speakers);
    // One second at 10 ms for each frame makes 100 packets, give or take two at the edges.
    EXPECT_NEAR(sent, static_cast<double>(VOICE_RATE) / FRAME, 2);
    // Leaves out the first half, which holds the start before anything was buffered.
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
    // The second hook is asked even when the first refuses, so the number of frames seen is about
    // 50 in each case, while a packet leaves only if both agree.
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
        EXPECT_NEAR(seen, static_cast<double>(VOICE_RATE) / FRAME / 2, 2) << c.begin << c.pre;
        // The tone's peak is met to within 0.01, as the hook gets the samples before they are
        // encoded.
        EXPECT_NEAR(loudest, 0.5, 0.01);
        EXPECT_EQ(sent, c.sent ? seen : 0) << c.begin << c.pre;
    }
}

TEST_F(VoiceMicrophone, CapturesOnAThreadOfItsOwnUntilItIsDestroyed) {
    // Atomic, as the capture thread counts while the test reads, and declared before the thread so
    // that it outlives it.
    std::atomic<int> sent = 0;
    auto thread = std::make_unique<CaptureThread>(std::make_unique<VoiceCapture>(
        Microphone::Open("", VOICE_RATE), VoiceCapture::Hooks{[] { return true; }, [](auto) { return true; }},
        Clock::RealTime, [&](std::uint32_t, double, std::vector<std::uint8_t> packet) {
            EXPECT_FALSE(packet.empty());
            ++sent;
        }));
    EXPECT_TRUE(StepUntil([&] { return sent >= 10; }));
    // The destructor has to wait for the thread: the total is read right after it, and a packet
    // sent later would change the count.
    thread.reset();
    const int total = sent;
    StepSeconds(0.2);
    EXPECT_EQ(sent, total);
}

TEST(ReceivedVoice, PlaysReorderedAndLatePacketsInTheirOrder) {
    const auto packets = PacketsOf({440}, 8);
    ReceivedVoice voice;
    // Packets 0 to 3 are all there before the first read, so their order can be put right without
    // a gap.
    for (const int i : {1, 0, 3, 2}) voice.Put(SoundOf(i, packets[i]));
    auto heard = ReadFrames(voice, 4);
    // Late, yet ahead of its turn.
    for (const int i : {4, 6, 5, 7}) voice.Put(SoundOf(i, packets[i]));
    const auto more = ReadFrames(voice, 4);
    heard.insert(heard.end(), more.begin(), more.end());
    // Compared sample by sample. One concealed or skipped frame between the two batches would
    // change the result, as the decoder's state would differ from there on.
    EXPECT_EQ(heard, DecodedInOrder(packets));
}

TEST(ReceivedVoice, ConcealsALostPacketAndFallsSilentWhenTheSpeakerStops) {
    const auto packets = PacketsOf({440}, 10);
    ReceivedVoice voice;
    for (int i = 0; i < 10; ++i)
        if (i != 5) voice.Put(SoundOf(i, packets[i]));
    const auto heard = ReadFrames(voice, 10);
    // Frame 5 still carries the tone although its own packet never came.
    EXPECT_GT(LevelAt(440, FrameOf(heard, 5), VOICE), 0.2);
    EXPECT_NEAR(LevelAt(440, FrameOf(heard, 9), VOICE), 0.5, 0.1);
    // Concealing fades, and then the stream gives nothing until the next packet.
    std::vector<float> after(FRAME);
    int given = 0;
    for (int i = 0; i < 20; ++i) given += voice.Read(after) > 0;
    // Counts the reads that gave anything. Concealing is limited to MAX_CONCEALED samples, so
    // after that many frames the remaining reads of the twenty return 0.
    EXPECT_EQ(given, ReceivedVoice::MAX_CONCEALED / FRAME);
    // Number 100 comes long after 9. The voice takes it as a fresh start and plays it with the
    // next read, without waiting for or concealing the 90 numbers between.
    voice.Put(SoundOf(100, PacketsOf({440}, 1)[0]));
    EXPECT_EQ(voice.Read(after), FRAME);
}

TEST(ReceivedVoice, RecoversALostFrameFromTheCopyInTheNextAndTellsWhatItPlayed) {
    using enum ReceivedVoice::Played;
    const auto packets = PacketsOf({440}, 12);
    std::vector<ReceivedVoice::Played> played;
    ReceivedVoice::Observe([&](ReceivedVoice::Played kind, std::span<const float>) { played.push_back(kind); });
    ReceivedVoice voice;
    // 5 is lost and 6 came; 8 and 9 are both lost, so only 9 comes back, from 10.
    for (int i = 0; i < 12; ++i)
        if (i != 5 && i != 8 && i != 9) voice.Put(SoundOf(i, packets[i]));
    const auto heard = ReadFrames(voice, 12);
    // The observer is shared by all voices and refers to the local `played`, so it has to be taken
    // off before the test ends.
    ReceivedVoice::Observe(nullptr);
    // One entry for each frame, in playing order. Frame 5 comes back from packet 6. At frame 8
    // packet 9 is missing as well, so there is no copy to use; at frame 9 packet 10 has arrived
    // and brings one.
    EXPECT_THAT(played, ElementsAre(Decoded, Decoded, Decoded, Decoded, Decoded, Recovered, Decoded, Decoded, Concealed,
                                    Recovered, Decoded, Decoded));
    EXPECT_NEAR(LevelAt(440, FrameOf(heard, 5), VOICE), 0.5, 0.15) << "the copy, not a guess that fades";
}

TEST(ReceivedVoice, PlaysAnotherSendersLongerFramesForTheirLength) {
    // 20 ms packets, as the show's host sends its music.
    constexpr int SAMPLES = 2 * FRAME, COUNT = 20;
    int error = 0;
    const std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder(
        opus_encoder_create(VOICE_RATE, 1, OPUS_APPLICATION_AUDIO, &error), opus_encoder_destroy);
    const auto tone = sample_content::Tone(440, COUNT * SAMPLES / double{VOICE_RATE});
    std::vector<wire::Sound> sounds;
    for (int i = 0; i < COUNT; ++i) {
        std::vector<std::uint8_t> packet(MAX_VOICE_PACKET);
        // The encoder returns the number of bytes written, and the packet is cut to it. An error
        // is a negative number, which as a size is too large for any vector, so resize throws and
        // the test fails.
        packet.resize(opus_encode_float(encoder.get(), tone.samples.data() + i * SAMPLES, SAMPLES, packet.data(),
                                        MAX_VOICE_PACKET));
        sounds.push_back(SoundOf(i, packet, 10000 + 20 * i));
    }
    // The music plays a packet when the clock plus READ_AHEAD reaches its time. At this value that
    // is 10 s, the time of the first packet, so it is due with the first read.
    double now = 10 - ReceivedVoice::READ_AHEAD;
    ReceivedVoice voice, music([&] { return now; });
    for (const auto& sound : sounds) {
        voice.Put(sound);
        music.Put(sound);
    }
    const auto fromVoice = ReadFrames(voice, COUNT * 2), fromMusic = ReadFrames(music, COUNT * 2, &now);
    for (const auto* heard : {&fromVoice, &fromMusic}) {
        SCOPED_TRACE(heard == &fromVoice ? "voice" : "music");
        // The middle half, clear of the codec's start and of the end of the tone.
        const auto later = std::span(*heard).subspan(heard->size() / 4, heard->size() / 2);
        EXPECT_NEAR(LevelAt(440, later, VOICE), 0.5, 0.1);
        EXPECT_GT(std::ranges::min(later), -0.6) << "no gaps between the frames";
        // A gap would be filled with zeros, at least dozens in a row, while a tone crossing zero
        // hardly ever hits it exactly.
        EXPECT_LT(std::ranges::count(later, 0.0f), 4);
    }
}

TEST(ReceivedVoice, PlaysAnUnreadablePacketAsSilenceAndDropsAnOversizedOne) {
    ReceivedVoice voice;
    std::vector<std::uint8_t> junk(200);
    // A fixed pattern, so each run feeds the decoder the same bytes.
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // One byte over the limit. It must not even be queued: the read after it gives nothing, and
    // number 0 is still free for the proper packet further down.
    voice.Put(SoundOf(0, std::vector<std::uint8_t>(MAX_VOICE_PACKET + 1, 0x55)));
    std::vector<float> frame(FRAME);
    EXPECT_EQ(voice.Read(frame), 0u) << "nothing came";
    const auto packets = PacketsOf({440}, 3);
    for (std::uint32_t i = 0; i < 3; ++i) voice.Put(SoundOf(i, i == 1 ? junk : packets[i]));
    const auto heard = ReadFrames(voice, 3);
    // Also fails for samples that are not numbers, as each comparison with one is false.
    EXPECT_TRUE(std::ranges::all_of(heard, [](float sample) { return std::abs(sample) <= 1; }));
}

TEST(ReceivedVoice, AddsTheGainInDecibels) {
    const auto packets = PacketsOf({440}, 6, 0.2f);
    std::vector<float> levels;
    // 6 dB are a factor of 10^(6/20) = 1.995, which lies within 0.01 of 2. The tone has a level of
    // 0.2, so it can double without reaching the limit of 1, and the ratio cancels what the codec
    // itself takes away.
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
    constexpr int FRAMES = 200 * VOICE_RATE / 1000 / FRAME;
    const auto packets = PacketsOf({300, 900}, FRAMES);
    double now = 0;
    ReceivedVoice music([&] { return now; });
    // Put in from last to first, so the voice has to sort them by itself.
    for (int i = 2 * FRAMES - 1; i >= 0; --i) music.Put(SoundOf(i, packets[i], 10000 + i * FRAME * 1000 / VOICE_RATE));
    std::vector<float> samples(FRAME);
    EXPECT_EQ(music.Read(samples), 0u) << "before the clock is known";

    // The play time is now 9.9 s, a tenth of a second early. Packets are waiting, so the read is
    // filled with silence instead of giving 0 as it did before the clock was known.
    now = 9.9 - ReceivedVoice::READ_AHEAD;
    EXPECT_EQ(music.Read(samples), FRAME);
    EXPECT_EQ(*std::ranges::max_element(samples), 0) << "before the first frame's time";

    // Jumps to 10.24 s, which is frame 24, within the high tone. The frames before it are skipped,
    // not caught up on, so nothing of the low tone may be heard.
    now = 10.24 - ReceivedVoice::READ_AHEAD;
    const auto high = ReadFrames(music, 4, &now);
    EXPECT_NEAR(LevelAt(900, high, VOICE), 0.5, 0.1);
    EXPECT_LT(LevelAt(300, high, VOICE), 0.05);
    // What is past the play time is never played.
    music.Put(SoundOf(0, packets[0], 10000));
    // The last frame begins at 10.39 s, so by now it is over too. Neither the packet put in again
    // nor the frames left unread from 10.28 s on may sound.
    now = 10.40 - ReceivedVoice::READ_AHEAD;
    const auto past = ReadFrames(music, 2, &now);
    EXPECT_EQ(*std::ranges::max_element(past), 0);
}

}  // namespace
}  // namespace selvik
