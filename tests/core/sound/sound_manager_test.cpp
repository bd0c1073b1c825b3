/*
 * Plays synthetic tones through the one shared sound manager and judges the result by counting the
 * sources that play or by measuring how loud a frequency is at the speakers. Sounds that are mixed
 * get different pitches, so one listening can tell them apart. The fixture loads the sound list
 * before each of its tests, and the tests then step frames or seconds, because requests take
 * effect as time moves on. The last test works without the fixture, as it needs a list that cannot
 * be found.
 */
#include "core/sound/sound_manager.h"

#include <gmock/gmock.h>

#include "core/sound/volume_changer.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/speakers.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class Sounds : public testing::Test {
protected:
    Sounds() { manager.Initialize("EmbeddedSound/SoundData"); }

    static SoundElement Tone(double hertz, float volume = 1) {
        return {ClipOf(sample_content::Tone(hertz, 3, 0.25f)), volume};
    }
    int PlayingCount() const {
        return static_cast<int>(std::ranges::count_if(FindComponents<SoundSource>(), &SoundSource::IsPlaying));
    }

    Speakers speakers;
    SoundManager& manager = SoundManager::Instance();
};

TEST_F(Sounds, OneEffectStartsInAFrameAndThoseBeyondTheChannelsAreDropped) {
    for (int i = 0; i < 3; ++i) manager.PlaySE("se_dl_oad_ok_2");
    StepFrames(3);
    EXPECT_EQ(PlayingCount(), 1);

    // Twenty requests join the effect that already plays. At one start a frame, two frames raise
    // the count from 1 to 3; twenty frames would raise it to 21, but it ends at 16.
    for (int i = 0; i < 20; ++i) manager.PlaySE(Tone(440));
    StepFrames(2);
    EXPECT_EQ(PlayingCount(), 3);
    StepFrames(18);
    EXPECT_EQ(PlayingCount(), 16);
    StepSeconds(3.1);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(Sounds, AFadeEndsWhatWasPlayingButNotWhatStartsDuringIt) {
    manager.PlaySE(Tone(400));
    manager.PlayBGM(Tone(600));
    StepFrames(2);
    manager.StopAllSE();
    manager.StopBGM(0.5f);
    StepFrames(2);
    manager.PlaySE(Tone(800));
    manager.PlayBGM(Tone(1000, 0.5f));
    StepSeconds(1);
    const auto heard = speakers.Listen();
    EXPECT_LT(heard.Left(400) + heard.Left(600), 0.01f);
    EXPECT_GT(heard.Left(800), 0.1f);
    // The second music has volume 0.5 against the effect's 1, so half the loudness shows that the
    // fade of the first music did not touch it.
    EXPECT_NEAR(heard.Left(1000), heard.Left(800) / 2, 0.01f);
}

TEST_F(Sounds, TheSameMusicGoesOnWithoutRestartingEvenOutOfAFade) {
    const auto music = Tone(600, 0.2f);
    const auto& source = *manager.Owner().Find("BGM")->GetComponent<SoundSource>();
    manager.PlayBGM(music);
    StepSeconds(0.5);
    manager.PlayBGM(music);
    manager.StopBGM(1);
    StepSeconds(0.5);
    manager.PlayBGM(music);
    StepSeconds(1);
    // The steps of 0.5, 0.5 and 1 seconds add up to 2. A restart at the second call would leave
    // 1.5 here, and one at the third call 1.
    EXPECT_NEAR(source.Time(), 2, 0.1);
    // The third call comes halfway through a fade of one second, so the volume has to return to
    // the music's own 0.2.
    EXPECT_EQ(source.Volume(), 0.2f);

    manager.StopBGM(1);
    StepSeconds(1.1);
    EXPECT_FALSE(source.Clip());
}

TEST_F(Sounds, TheVolumeChangerScalesItsObjectsSound) {
    manager.PlayBGM(Tone(600));
    StepFrames(6);
    const float plain = speakers.Listen().Left(600);
    manager.Owner().Find("BGM")->AddComponent<VolumeChanger>().volumeRatio = 2;
    StepSeconds(0.3);
    EXPECT_NEAR(speakers.Listen().Left(600), plain * 2, 0.01f);
}

TEST(SoundList, ThatIsMissingIsEmpty) {
    const LogCapture log;
    SoundManager::Instance().Initialize("Nowhere");
    SoundManager::Instance().PlaySE("Tap");
    SoundManager::Instance().PlayBGM("Theme");
    StepFrames();
    EXPECT_THAT(log.Lines(), ElementsAre(EndsWith("Nowhere Load Error"), EndsWith("Not found -> Tap"),
                                         EndsWith("Not found -> Theme")));
}

}  // namespace
}  // namespace selvik
