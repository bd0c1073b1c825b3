/*
 * Measures the frame rate of a full hall: it loads the scene, fills it with a crowd, brings the
 * performers on, adds a camera and then times short runs of frames. The order matters, as the
 * crowd takes its positions from a component found in the loaded scene.
 */
#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "figure.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/crowd/audience_setting.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/sample_performer.h"

namespace selvik::bench {
namespace {

/// The sample hall with its crowd and both performers, from the default seat.
const Figure FRAME_RATE("venue.frames_per_second", AtLeast(25), [] {
    constexpr int FRAMES = 30;
    RegisterLayers();
    InstallSampleContent("Corvi");
    Scenes::LoadNow(AssetLoadManager::LoadSceneFromAssetBundle("StarlightHall").value_or(""), Scenes::Mode::Alone);
    const auto setting = AssetLoadManager::LoadSelvikAssetFromAssetBundle<AudienceSetting>(
        AudienceSetting::CUSTOMIZED_AUDIENCE_ASSET_PATH);
    const auto crowd = setting->CreateGroup(AudienceType::Default, 1);
    crowd->Initialize(SceneObject::Create("Crowd"), *FindComponent<AudiencePositionReference>());
    BringPerformersOnStage();
    SpawnYaml("{tag: MainCamera, position: [0, 1.1, -5.6], Camera: {}}");
    // These five seconds pass before the window opens and outside the timing, so that what happens
    // at the start of the show doesn't count.
    StepSeconds(5);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Window::Open("Selvik");
    const auto play = [] { StepFrames(FRAMES); };
    // The shortest of three runs counts, which keeps a passing disturbance out: 30 frames in 1.2 s
    // give 25, the lowest rate allowed.
    return FRAMES / std::min({Time(play), Time(play), Time(play)});
});

}  // namespace
}  // namespace selvik::bench
