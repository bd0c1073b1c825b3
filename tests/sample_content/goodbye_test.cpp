/*
 * Checks the good-bye voice in two ways: as content installed for each title, and as raw samples
 * straight from the generator. The first looks it up by kind and by name and limits its length,
 * and the second measures its notes and its ending.
 */
#include "sample_content/sound/goodbye.h"

#include <gmock/gmock.h>

#include "core/sound/external_sound_util.h"
#include "platform/audio/sound_clip.h"
#include "support/content.h"
#include "support/speakers.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

struct GoodBye : WithLayers, testing::WithParamInterface<const char*> {};

// The send-off ends with the performer's good-bye, which each title carries as its one sound of that kind.
TEST_P(GoodBye, EachTitleHasTheSendOffsGoodByeVoice) {
    InstallSampleContent(GetParam());
    // Looked up by kind here and by name below, so both routes to the sound must work.
    const auto voice = ExternalSoundUtil::GetRandomSoundElement(ExternalSoundType::SendOffGoodByeVoice, 1);
    ASSERT_TRUE(voice);
    const auto clip = ExternalSoundUtil::GetAudioClip("goodbye_voice");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 1.5);
    EXPECT_LT(clip->Length(), 4.0) << "it must not hold the fan up at the doors";
}

INSTANTIATE_TEST_SUITE_P(Titles, GoodBye, testing::Values("Corvi", "Lumen"));

TEST(GoodByeVoice, SingsThreeFallingNotesAndFadesToNothing) {
    const auto sound = sample_content::GoodByeVoice();
    const SoundFormat format{sound.rate, 1};
    const auto window = [&](double at) {
        // Cuts out a tenth of a second. With one channel, seconds times the rate is the sample's
        // index. The latest cut starts at 1.4, so the sound must last at least 1.5 seconds.
        return std::span(sound.samples).subspan(static_cast<std::size_t>(at * sound.rate), sound.rate / 10);
    };
    // G, E and C, each strongest in its own syllable.
    const double notes[] = {392.0, 329.6, 261.6}, middles[] = {0.3, 0.75, 1.4};
    // In each syllable its own note must be more than twice as strong as either of the other two.
    for (int syllable = 0; syllable < 3; ++syllable) {
        SCOPED_TRACE(syllable);
        for (int other = 0; other < 3; ++other)
            if (other != syllable)
                EXPECT_GT(LevelAt(notes[syllable], window(middles[syllable]), format),
                          2 * LevelAt(notes[other], window(middles[syllable]), format));
    }
    float tail = 0;
    // Takes the loudest sample of the last hundredth of a second, whatever its sign.
    for (const float sample : std::span(sound.samples).last(sound.rate / 100)) tail = std::max(tail, std::abs(sample));
    EXPECT_LT(tail, 0.01f) << "it ends in a click";
}

}  // namespace
}  // namespace selvik
