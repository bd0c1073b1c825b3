/*
 * Checks that sounds load through the asset store and decode to the expected format, length and
 * level, that unusable bytes are refused with an error naming the clip, and that a set of built-in
 * effects are short and begin and end near silence. Levels are measured on samples read straight
 * out of the clip, so no playback or frame stepping is needed.
 */
#include "platform/audio/sound_clip.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "sample_content/output.h"
#include "sample_content/video/video_writer.h"
#include "support/frames.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using sample_content::EncodeWav;
using sample_content::Tone;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Read fills the span it is given, so the vector must have its full size first: one second of
// 44100 Hz stereo is 88200 floats.
std::vector<float> SamplesOf(const SoundClip& clip) {
    std::vector<float> samples(clip.Frames() * clip.Format().channels);
    clip.Read(0, samples);
    return samples;
}

TEST(SoundClip, LoadsPlainAndCompressedFilesByPath) {
    const TempFolder folder;
    const auto tone = Tone(440, 1, 0.5f, 44100, 2);
    sample_content::Save(folder / "Sounds/Plain.wav", EncodeWav(tone));
    SaveVideo(folder / "Sounds/Packed.m4a", sample_content::Video{.sound = tone});
    AssetStore store(AssetStore::Folder(folder.Path()));

    for (const std::string name : {"Plain", "Packed"}) {
        const auto clip = store.Load<SoundClip>("Sounds/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Format(), (SoundFormat{44100, 2}));
        // 0.03 s is 1323 frames at 44100 Hz. A lossy codec works in blocks and need not return the
        // exact length or level.
        EXPECT_NEAR(clip->Length(), 1, 0.03);
        EXPECT_NEAR(LevelAt(440, SamplesOf(*clip), clip->Format()), 0.5, 0.03);
    }
    EXPECT_FALSE(store.Load<SoundClip>("Sounds/Missing"));
}

TEST(SoundClip, RefusesWhatIsNoUsableSound) {
    const TempFolder folder;
    const auto good = EncodeWav(Tone(440, 0.1));
    // The playlist case names this file, which is a valid sound on purpose: a decoder that
    // followed the reference would succeed, and no error would be thrown.
    sample_content::Save(folder / "other.wav", good);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", std::string(5000, 'x')},
        {"cut header", good.substr(0, 30)},
        {"no samples", EncodeWav({})},
        {"absurd rate", EncodeWav({.rate = 3, .samples = {0, 0}})},
        {"too many channels", EncodeWav(Tone(440, 0.1, 0.5f, 8000, 40))},
        {"playlist", "ffconcat version 1.0\nfile " + (folder / "other.wav").string() + "\n"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_THAT([&] { SoundClip::Decode(name, file); }, ThrowsMessage<AssetError>(HasSubstr(name)));
}

TEST(SoundClip, TheAppsOwnEffectsAreShortAudibleAndFreeOfClicks) {
    for (const std::string name :
         {"SELVIK_TapSE_03", "SELVIK_TapSE_04", "SELVIK_TapSE_05", "SE_SELECT_04_2", "SE_DL_OAD_OK_2", "SE_DL_ERROR"}) {
        SCOPED_TRACE(name);
        const auto clip = AssetStore::BuiltIn().Load<SoundClip>("EmbeddedSound/" + name);
        ASSERT_TRUE(clip);
        EXPECT_LT(clip->Length(), 1.5);
        const auto samples = SamplesOf(*clip);
        EXPECT_NEAR(HeardSound{samples}.Peak(), 0.45, 0.15);
        // A first or last sample away from zero is a jump from or to silence, heard as a click.
        EXPECT_NEAR(samples.front(), 0, 0.001);
        EXPECT_NEAR(samples.back(), 0, 0.001);
    }
}

}  // namespace
}  // namespace selvik
