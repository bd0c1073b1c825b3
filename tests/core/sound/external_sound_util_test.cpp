/*
 * Installs a small content pack with three sounds and checks that they are picked by type, found
 * by exact name, and held in a cache that a scene change empties.
 */
#include "core/sound/external_sound_util.h"

#include <set>

#include <gmock/gmock.h>

#include "core/scenes/scene_manager.h"
#include "platform/scene/template.h"
#include "sample_content/sound/sound.h"
#include "support/app.h"
#include "support/content.h"

namespace selvik {
namespace {

// Does nothing itself; the change to Lobby needs a controller to find there.
struct LobbyController final : BaseSceneController {
    static std::string SceneName(const IParam&) { return "Lobby"; }
};

TEST(ExternalSounds, AreChosenByTypeAndStayCachedUntilTheSceneChanges) {
    App app("external-sounds");
    app.StartIdle();
    const auto wav = EncodeWav(sample_content::Tone(440, 0.01));
    // All names share the same audio, so clips are told apart by pointer. dawn and dusk have type
    // 0, bye has 100.
    InstallContent("Corvi", {{"Data/TSV/external_sounds.tsv", "id\nint\n1\t0\tdawn\n2\t0\tdusk\n3\t100\tbye\n"},
                             {"ExternalSounds/dawn.wav", wav},
                             {"ExternalSounds/dusk.wav", wav},
                             {"ExternalSounds/bye.wav", wav}});
    using namespace ExternalSoundUtil;
    CacheSounds();
    std::set<std::shared_ptr<SoundClip>> picked;
    // If both sounds are equally likely, the chance that 64 picks miss one of them is 1 in 2^63.
    for (int i = 0; i < 64; ++i)
        picked.insert(GetRandomSoundElement(ExternalSoundType::LiveEventEnteringBGM, 1).audioClip);
    EXPECT_THAT(picked, testing::UnorderedElementsAre(GetAudioClip("dawn"), GetAudioClip("dusk")));
    EXPECT_FALSE(GetRandomSoundElement(ExternalSoundType::LiveEventLeavingBGM, 1));
    EXPECT_FALSE(GetAudioClip("Dawn"));

    ComponentRegistry::Add<LobbyController>();
    AssetStore::BuiltIn().Mount(FilesInMemory({{"Scenes/Lobby.yaml", "children: [{LobbyController: {}}]"}}));
    const auto change = SelvikSceneManager::Instance().ChangeScene<LobbyController>();
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    // The set keeps the old clips alive, so a newly loaded one cannot reuse their address. The
    // check therefore holds whether the cache now gives a new clip or none.
    EXPECT_FALSE(picked.contains(GetAudioClip("dawn")));
}

}  // namespace
}  // namespace selvik
