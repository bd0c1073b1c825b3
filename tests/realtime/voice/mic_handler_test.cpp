/*
 * Runs MicHandler with a WAV file as the microphone and steps frames to move its recording along.
 * Initialize has to succeed before Record does anything. Recording then yields a clip that is
 * replaced after a set time or a pause, while a silent sound source plays it. The tests also cover
 * a device that never starts and one that is not allowed.
 */
#include "realtime/voice/mic_handler.h"

#include <gmock/gmock.h>

#include "platform/device/settings.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene_object.h"
#include "realtime/voice/iphone_speaker.h"
#include "sample_content/output.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;

struct Mic : testing::Test {
    Mic() {
        Settings::Current().microphoneFile = folder / "voice.wav";
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(440, 1)));
        StepFrames();
    }

    TempFolder folder;
    // Created before the constructor's body sets the microphone file. That is early enough,
    // because the tests call Initialize only afterwards.
    MicHandler& mic = SceneObject::Create("Mic").AddComponent<MicHandler>();
};

TEST_F(Mic, RecordsSilentlyAndGivesTheLatestSamples) {
    const LogCapture log;
    mic.Initialize(1024, 5);
    // There is no device 5, so the handler falls back to the first and logs the change. The
    // device's name is the file's path.
    EXPECT_THAT(log.Lines(), ElementsAre("MIC_INDEX:5 are changed to 0.", "Use:" + Settings::Current().microphoneFile,
                                         "MIC_FREQ:8000, 48000"));
    ASSERT_TRUE(mic.isReady());
    Speakers speakers;
    mic.Record();
    EXPECT_TRUE(mic.isRecording());
    StepFrames(3);
    ASSERT_TRUE(mic.clip());
    EXPECT_EQ(mic.clip()->Format().rate, 44100);
    // The width of one frequency step in hertz: 44100 / 1024 is about 43.07.
    EXPECT_FLOAT_EQ(mic.df(), 44100.0f / 1024);
    const auto heard = speakers.Listen(0.5);
    // The speakers stay silent although the tone is in the samples at about half of full scale, as
    // the next check shows.
    EXPECT_EQ(heard.Peak(), 0) << "never heard";
    EXPECT_NEAR(LevelAt(440, mic.GetData(), mic.clip()->Format()), 0.5, 0.02);
    EXPECT_EQ(mic.GetData().size(), 1024u);
}

TEST_F(Mic, StartsANewClipAfterTenSecondsAndAfterAPause) {
    mic.Initialize(256, 0);
    mic.Record();
    StepFrames(3);
    const auto first = mic.clip();
    StepSeconds(MicHandler::CLIP_SECONDS + 0.2);
    EXPECT_NE(mic.clip(), first);
    ASSERT_TRUE(mic.clip());
    const auto second = mic.clip();
    Frame::SetPaused(true);
    // Pausing drops the clip at once, before another frame is stepped. After resuming it takes
    // some frames to get a new one.
    EXPECT_FALSE(mic.clip());
    Frame::SetPaused(false);
    StepFrames(3);
    EXPECT_TRUE(mic.clip());
    EXPECT_NE(mic.clip(), second);
    mic.Stop();
    StepFrames(3);
    // Unlike after a pause, further frames do not bring the recording back.
    EXPECT_FALSE(mic.clip());
    EXPECT_FALSE(mic.isRecording());
}

TEST_F(Mic, WaitsForTheDeviceAFrameAtATimeAndNotForEver) {
    mic.Initialize(256, 0);
    mic.Record();
    const LogCapture log;
    // Frames in which no time passes, so the microphone records nothing.
    for (int frame = 1; frame < MicHandler::MAX_START_FRAMES; ++frame) Frame::Step();
    // One frame short of the limit: the clip exists, but the handler still holds back the sound
    // source.
    ASSERT_TRUE(mic.clip());
    EXPECT_FALSE(mic.Owner().GetComponent<SoundSource>()->IsPlaying());
    // This step reaches MAX_START_FRAMES, and the handler plays without the device and logs that
    // it has not started.
    Frame::Step();
    EXPECT_TRUE(mic.Owner().GetComponent<SoundSource>()->IsPlaying());
    EXPECT_THAT(log.Lines(), Contains(testing::HasSubstr("has not started")));
}

TEST_F(Mic, NeedsADeviceAndAnInitialization) {
    const LogCapture log;
    mic.Record();
    Settings::Current().allowMicrophone = false;
    mic.Initialize(1024, 0);
    // The failed Initialize leaves the handler as if it had never been called, so this Record logs
    // the same line as the first one.
    mic.Record();
    StepFrames(3);
    EXPECT_FALSE(mic.isReady());
    EXPECT_FALSE(mic.isRecording());
    EXPECT_FALSE(mic.clip());
    EXPECT_EQ(mic.df(), 0);
    EXPECT_THAT(log.Lines(), ElementsAre("Mic has not been initialized yet!", "Microphone not connected!",
                                         "Mic has not been initialized yet!"));
    iPhoneSpeaker::ForceToSpeaker();
    EXPECT_FALSE(iPhoneSpeaker::HeadsetConnected());
}

}  // namespace
}  // namespace selvik
