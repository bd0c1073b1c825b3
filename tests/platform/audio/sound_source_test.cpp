/*
 * Plays sources into simulated Speakers and measures what arrives: the level at a given frequency
 * on the left or right, or the peak. A test builds a source, starts it, lets time pass through
 * Listen, StepSeconds or StepFrames, and then compares the level and the source's own clock.
 * Different frequencies tell overlapping sounds or the two halves of one clip apart. The last,
 * parameterised test uses no Speakers and goes through SDL's audio drivers instead.
 */
#include "platform/audio/sound_source.h"

#include <gmock/gmock.h>

#include "platform/audio/sound_filter.h"
#include "platform/audio/sound_listener.h"
#include "platform/registry.h"
#include "platform/scene/frame.h"
#include "platform/scene/template.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/speakers.h"

namespace selvik {
namespace {

using sample_content::Tone;

// Tolerance for a level on the scale where full amplitude is 1.
constexpr float CLOSE = 0.01f;

// Returns the source stopped, so that a test can still set volume, position or looping before
// Play.
SoundSource& SourceOf(std::shared_ptr<SoundClip> clip) {
    auto& source = SceneObject::Create("Source").AddComponent<SoundSource>();
    source.SetClip(std::move(clip));
    return source;
}

/// Half a second of 400 Hz, then half a second of 1,000 Hz.
std::shared_ptr<SoundClip> LowThenHigh() {
    // Samples can simply be appended because both tones share Tone's default rate and channel
    // count.
    auto sound = Tone(400, 0.5);
    std::ranges::copy(Tone(1000, 0.5).samples, std::back_inserter(sound.samples));
    return ClipOf(sound);
}

// Halves what passes through and notes on which side of the thread boundary the latest call ran.
// The flag is atomic because the filter may write it from an audio thread while the test reads it.
struct Halver : SoundFilter {
    void Filter(std::span<float> samples, int) override {
        for (float& sample : samples) sample /= 2;
        ranOnAnotherThread = std::this_thread::get_id() != mainThread;
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnAnotherThread = false;
};

TEST(SoundSource, PlaysAClipOfAnyFormatOnceAtItsPitchAndVolume) {
    Speakers speakers;
    for (const auto [rate, channels] : {SoundFormat{48000, 1}, {44100, 2}, {22050, 1}}) {
        SCOPED_TRACE(rate);
        // Amplitude 0.8 at volume 0.5 gives the 0.4 expected on both sides, for mono clips too. Of
        // the 0.49 s, 0.09 s remain after listening, so the further step of 0.1 s runs past the
        // end.
        auto& source = SourceOf(ClipOf(Tone(400, 0.49, 0.8f, rate, channels)));
        source.SetVolume(0.5f);
        source.Play();
        const auto heard = speakers.Listen(0.4);
        EXPECT_NEAR(heard.Left(400), 0.4, CLOSE);
        EXPECT_NEAR(heard.Right(400), 0.4, CLOSE);
        EXPECT_NEAR(source.Time(), 0.4, 0.001);
        EXPECT_TRUE(source.IsPlaying());
        StepSeconds(0.1);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(speakers.Listen().Peak(), 0);
    }
}

TEST(SoundSource, PausesSeeksMutesAndStartsOver) {
    Speakers speakers;
    auto& source = SourceOf(LowThenHigh());
    // A position set before Play is kept, and 0.6 s lies in the 1,000 Hz half.
    source.SetTime(0.6);
    source.Play();
    EXPECT_NEAR(speakers.Listen().Left(1000), 0.5, CLOSE);

    source.Pause();
    EXPECT_EQ(speakers.Listen().Peak(), 0);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_NEAR(speakers.Listen().Left(1000), 0.5, CLOSE);
    // Listen takes 0.1 s by default: 0.6 + 0.1 before the pause + 0.1 after it. The silent Listen
    // during the pause adds nothing.
    EXPECT_NEAR(source.Time(), 0.8, 0.001);

    source.SetTime(0.1);
    EXPECT_NEAR(speakers.Listen().Left(400), 0.5, CLOSE);
    // Muting changes the level but not the clock: 0.1 + 0.1 heard + 0.1 stepped + 0.1 silent makes
    // 0.4. The step comes before the next Listen so that sound queued before the change can run
    // out.
    source.mute = true;
    StepSeconds(0.1);
    EXPECT_EQ(speakers.Listen().Peak(), 0);
    EXPECT_NEAR(source.Time(), 0.4, 0.001);

    // Play on a source that is already playing starts over from zero, whereas after Pause it
    // resumes.
    source.Play();
    EXPECT_EQ(source.Time(), 0);
    source.Owner().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SoundSource, LoopsWithoutASeamUntilToldOtherwise) {
    Speakers speakers;
    // Whole cycles, but no whole count of blocks: any gap would shift the phase and lower the level.
    auto& source = SourceOf(ClipOf(Tone(1000, 0.033)));
    source.loop = true;
    source.Play();
    EXPECT_NEAR(speakers.Listen(1).Left(1000), 0.5, 0.002);
    // Thirty rounds of 0.033 s make 0.99 s, so one second of play ends 0.01 s into the next round.
    EXPECT_NEAR(source.Time(), 0.01, 0.001);
    // Clearing the flag in mid-play lets the current round finish. About 0.023 s of it are left,
    // well within the step below.
    source.loop = false;
    StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SoundSource, OneShotsOverlapTheClipAndGoWithTheirObject) {
    // The template names its component as text, so the component types have to be registered
    // before it is loaded.
    RegisterPlatform();
    Speakers speakers;
    AssetStore store(FilesInMemory({{"Hum.wav", EncodeWav(Tone(400, 1))},
                                    {"Fan.yaml", "SoundSource: {clip: Hum, volume: 0.5, playOnEnable: true}"}}));
    auto& source = *store.Load<Template>("Fan")->Instantiate().GetComponent<SoundSource>();
    // The one-shot's volume multiplies the source's: 0.5 amplitude * 0.5 * 0.4 = 0.1, beside 0.5 *
    // 0.5 = 0.25 for the clip that playOnEnable started.
    source.PlayOnce(ClipOf(Tone(1000, 1)), 0.4f);
    const auto heard = speakers.Listen();
    EXPECT_NEAR(heard.Left(400), 0.25, CLOSE);
    EXPECT_NEAR(heard.Left(1000), 0.1, CLOSE);

    source.Owner().Destroy();
    StepFrames();
    EXPECT_EQ(speakers.Listen().Peak(), 0);
}

TEST(SoundSource, IsHeardFromWhereItIsRelativeToTheListener) {
    Speakers speakers;
    auto& ears = SceneObject::Create("Ears").AddComponent<SoundListener>().GetTransform();
    ears.SetPosition({10, 0, 0});
    auto& source = SourceOf(ClipOf(Tone(400, 2, 0.5f, 48000, 2)));
    source.Play();
    StepFrames();
    source.spatial = true;
    const auto listenAt = [&](Vec3 position) {
        source.GetTransform().SetPosition(position);
        StepFrames(2);
        return speakers.Listen();
    };

    const auto near = listenAt({11, 0, 0});
    EXPECT_GT(near.Right(400), 3 * near.Left(400));
    // Four times the distance gives a quarter of the level: the offset from the listener grows
    // from 1 to 4.
    EXPECT_NEAR(listenAt({14, 0, 0}).Right(400), near.Right(400) / 4, CLOSE);
    // After a quarter turn about UP, the offset of +1 along z, which was neither left nor right
    // before, lies on the listener's left.
    ears.SetRotation(AngleAxis(90, UP));
    const auto turned = listenAt({10, 0, 1});
    EXPECT_GT(turned.Left(400), 3 * turned.Right(400));
}

TEST(SoundSource, AFilterChangesItsOwnObjectsSoundButNotTheTap) {
    Speakers speakers;
    auto& source = SourceOf(LowThenHigh());
    auto& filter = source.Owner().AddComponent<Halver>();
    source.Play();
    // This second source sits on another object, so its tone must keep 0.5 while the filtered one
    // drops to 0.25.
    SourceOf(ClipOf(Tone(2000, 1))).Play();
    const auto heard = speakers.Listen(0.5);
    EXPECT_NEAR(heard.Left(400), 0.25, CLOSE);
    EXPECT_NEAR(heard.Left(2000), 0.5, CLOSE);

    // The high half is queued by now, but is not being heard yet.
    std::vector<float> tap(960);
    // ReadOutput gives the sound as it was before the filter, hence 0.5 and not 0.25, and at the
    // point being heard, hence 400 Hz and not the 1,000 Hz already queued.
    source.ReadOutput(tap);
    EXPECT_NEAR(LevelAt(400, tap, {}), 0.5, CLOSE);

    filter.Destroy();
    // Sound that was filtered before the removal is still queued and has to play out before the
    // level can be back at 0.5.
    StepSeconds(0.2);
    EXPECT_NEAR(speakers.Listen().Left(1000), 0.5, CLOSE);
}

TEST(SoundSource, PlaysAStreamPromptlyAndThroughItsGaps) {
    struct Pipe : SoundStream {
        SoundFormat Format() const override { return {}; }
        // Returns fewer samples than asked for, down to none, when nothing is waiting. The source
        // has to take that as a gap and not as the end, so it is still playing after both bursts.
        std::size_t Read(std::span<float> samples) override {
            const auto count = std::min(waiting, samples.size());
            std::ranges::fill(samples.first(count), 0.5f);
            waiting -= count;
            return count;
        }

        std::size_t waiting = 0;
    };
    Speakers speakers;
    const auto pipe = std::make_shared<Pipe>();
    auto& source = SourceOf(SoundClip::Streamed(pipe));
    source.Play();
    for (int burst = 0; burst < 2; ++burst) {
        EXPECT_EQ(speakers.Listen().Peak(), 0);
        pipe->waiting = 1000;
        const auto heard = speakers.Listen(4 * FRAME_SECONDS).samples;
        // The stream is mono and the speakers are stereo, so 1000 samples are heard as 2000. An
        // exact count shows that none was lost, repeated or resampled, and that all arrived within
        // four frames.
        EXPECT_EQ(std::ranges::count_if(heard, [](float sample) { return sample > 0.4f; }), 2 * 1000);
    }
    EXPECT_TRUE(source.IsPlaying());
}

class SoundThread : public testing::TestWithParam<const char*> {};

TEST_P(SoundThread, PlaysOnTheMachinesClockWithOrWithoutACard) {
    // SDL reads this variable when it starts its audio, so it must be set before the source plays.
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    const LogCapture log;
    auto& source = SourceOf(ClipOf(Tone(400, 0.15)));
    const auto& filter = source.Owner().AddComponent<Halver>();
    // Frames are stepped as fast as the loop can turn, so the 0.15 s have to be measured by real
    // time and not by the number of frames.
    for (source.Play(); source.IsPlaying(); std::this_thread::yield()) Frame::Step();
    const bool hasCard = GetParam() == std::string("dummy");
    // With a card the filter runs on an audio thread. Without one it runs on the thread that steps
    // the frames, and a single log line tells of the missing card.
    EXPECT_EQ(filter.ranOnAnotherThread, hasCard);
    EXPECT_EQ(log.Lines().size(), hasCard ? 0u : 1u);

    // Shutdown has to cope with a sound in mid-play: the clip loops, and waiting for a time above
    // zero makes sure that it is under way.
    source.loop = true;
    for (source.Play(); source.Time() == 0; std::this_thread::yield()) Frame::Step();
    Frame::Shutdown();
}

// SDL's "dummy" is a card that nobody hears.
INSTANTIATE_TEST_SUITE_P(Drivers, SoundThread, testing::Values("dummy", "missing"));

}  // namespace
}  // namespace selvik
