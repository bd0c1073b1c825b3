#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/master/event_records.h"
#include "core/sound/external_sound_util.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/files.h"
#include "support/content.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

struct Lobby : WithLayers, testing::WithParamInterface<const char*> {};

// What plays between the shows: the lobby music that the room's levers name, as a loop, and the two promotional
// videos of each live.
TEST_P(Lobby, HasItsMusicAndEachLiveItsTwoVideos) {
    InstallSampleContent(GetParam());
    const auto music = ExternalSoundUtil::GetAudioClip("lobby_loop");
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->Length(), 19.2, 0.01);
    const auto entering = ExternalSoundUtil::GetRandomSoundElement(ExternalSoundType::LiveEventEnteringBGM, 0.2f);
    EXPECT_TRUE(entering) << "the waiting music is the same loop";

    ASSERT_FALSE(Live::Records().empty());
    for (const auto& live : Live::Records()) {
        std::vector<std::string> files;
        for (const auto& video : live->PromotionalVideos()) {
            files.push_back(video->fileName);
            // Videos are downloaded as they are, beside the packed files.
            EXPECT_TRUE(ReadFile(SampleContentSource() / GetParam() / "Videos" / video->fileName)) << video->fileName;
        }
        EXPECT_THAT(files, testing::ElementsAre("PromoStars.mp4", "PromoWaves.mp4")) << live->id;
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, Lobby, testing::Values("Corvi", "Lumen"));

}  // namespace
}  // namespace selvik
