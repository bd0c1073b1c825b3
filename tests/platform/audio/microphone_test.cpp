/*
 * Uses a sound file as the microphone and checks how much sound has arrived after a given time on
 * the stepped clock, how loud it is, and when there is no microphone at all.
 */
#include "platform/audio/microphone.h"

#include <gmock/gmock.h>

#include "platform/audio/sound_source.h"
#include "platform/device/settings.h"
#include "platform/scene/scene_object.h"
#include "sample_content/output.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

struct MicrophoneFile : testing::Test {
    MicrophoneFile() {
        Settings::Current().microphoneFile = folder / "voice.wav";
        // A quarter of a second holds exactly 100 waves of 400 Hz, so the tone has no break where
        // the file starts over.
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(400, 0.25, 0.5f, 44100, 2)));
        StepFrames();
    }

    TempFolder folder;
};

TEST_F(MicrophoneFile, SpeaksAtThePaceOfTheClockAndDropsAnOldBacklog) {
    const auto microphone = Microphone::Open(Microphone::Devices().at(0), 16000);
    std::vector<float> samples(32000);
    // No time has passed since opening, so there is nothing to read yet.
    EXPECT_EQ(microphone->Read(samples), 0u);
    StepSeconds(0.4);
    // 0.4 s at 16000 samples a second, more than the file lasts, so it has to repeat.
    ASSERT_EQ(microphone->Read(samples), 6400u);
    EXPECT_NEAR(LevelAt(400, std::span(samples).first(6400), microphone->Format()), 0.5, 0.01);
    StepSeconds(2);
    // Of the 32000 samples of these 2 s only the last half second is kept.
    EXPECT_EQ(microphone->Read(samples), 8000u);
}

TEST_F(MicrophoneFile, CanBeMeasuredThroughASourceForASetTime) {
    auto& source = SceneObject::Create("Meter").AddComponent<SoundSource>();
    source.mute = true;
    source.SetClip(SoundClip::Streamed(Microphone::Open("", 44100), 1));
    source.Play();
    StepSeconds(0.9);
    // 882 samples are 0.02 s, or eight whole waves, which keeps the measured level exact.
    std::vector<float> samples(882);
    source.ReadOutput(samples);
    EXPECT_NEAR(LevelAt(400, samples, source.Clip()->Format()), 0.5, 0.01);
    // Makes 1.1 s in all, past the 1 s the clip was given.
    StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MicrophoneFile, GivesNothingWithoutPermissionAFileOrADevice) {
    const LogCapture log;
    Settings& settings = Settings::Current();
    settings.allowMicrophone = false;
    EXPECT_THAT(Microphone::Devices(), testing::IsEmpty());
    EXPECT_FALSE(Microphone::Open("", 48000));
    settings.allowMicrophone = true;
    for (const char* file : {"/nowhere.wav", ""}) {
        settings.microphoneFile = file;
        EXPECT_FALSE(Microphone::Open("", 48000)) << file;
    }
    EXPECT_THAT(Microphone::Devices(), testing::IsEmpty());
    // As many lines as there were refused calls to Open: one without permission and two for the
    // files.
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace selvik
