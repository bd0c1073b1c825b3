/*
 * Builds up a title's venue step by step and photographs it, with each picture's view held to a
 * triangle budget. The one test loads the scene alone, fills the seats, brings on the performers
 * and spawns the camera, then visits the seats, the light presets, the props, the greeting places
 * and the doors. Nothing is taken away in between, so the order matters: each picture shows all
 * that was added before it, and later views carry the cost of the crowd and the props.
 */
#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/master/venue_records.h"
#include "platform/render/scene_drawing.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/beat/sequencer.h"
#include "presentation/crowd/audience_material_setter.h"
#include "presentation/crowd/audience_setting.h"
#include "presentation/crowd/penlight.h"
#include "presentation/lights/base_light_changer.h"
#include "presentation/lights/spot_light_look_target.h"
#include "presentation/props/physic_prop.h"
#include "presentation/scenery/scenery.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/camera_params.h"
#include "presentation/viewer/greeting_param.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"

namespace selvik {
namespace {

// Holds for one view at a time, not for the venue as a whole; exactly 40,000 still passes.
constexpr int TRIANGLE_BUDGET = 40'000;

// Throws because it has a value to return, and the framework's ASSERT macros work only in
// functions that return nothing. The exception fails the test at that point.
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    auto asset = AssetLoadManager::LoadSelvikAssetFromAssetBundle<T>(path);
    if (!asset) throw std::runtime_error("the title lacks " + path);
    return asset;
}

// The caller owns the crowd and keeps it for as long as pictures are taken.
std::unique_ptr<IAudienceGroup> FillSeats() {
    const auto setting = Load<AudienceSetting>(AudienceSetting::CUSTOMIZED_AUDIENCE_ASSET_PATH);
    const auto table = Load<PenlightColorSetting>(PenlightColorSetting::CUSTOMIZED_PENLIGHT_ASSET_PATH)->colorTable;
    auto crowd = setting->CreateGroup(AudienceType::Default, 1);
    crowd->Initialize(SceneObject::Create("Crowd"), *FindComponent<AudiencePositionReference>());
    EXPECT_EQ(crowd->AudienceCount(), setting->audienceCountTotal);
    for (int i = 0; i < crowd->AudienceCount(); ++i) {
        // Spreads the colours without chance, so pictures can be compared between runs. With 4
        // colours, seat 1 gets 7 % 11 % 4 = 3 and seat 3 gets 21 % 11 % 4 = 2; the pattern repeats
        // after 11 seats. The table must not be empty, as its size is a divisor.
        const auto& color = table[i * 7 % 11 % table.size()];
        auto& seat = *crowd->GetModifier(i);
        seat.SetMainColor(color.penlightColor);
        seat.SetSubColor(color.penlightEmissionColor);
        seat.SetSwing(true);
        // Seven offsets from 0 to 0.3 keep neighbours from swinging in step: seat 6 gets 0.3 and
        // seat 7 starts again at 0. The cast comes first, as a whole-number division would give 0
        // for all.
        seat.SetOffsetTime(static_cast<float>(i % 7) / 20);
        seat.Apply();
    }
    std::vector<Color> colors;
    colors.reserve(table.size());
    for (const auto& color : table) colors.push_back(color.penlightColor);
    FindComponent<AudienceMaterialSetter>()->SetColors(colors);
    return crowd;
}

class SampleVenue : public testing::TestWithParam<std::string> {
protected:
    // Needs a main camera in the scene. The angles are in degrees. A view over the budget is
    // reported by its picture's name, and the test goes on to the next.
    void Look(const std::string& picture, Vec3 from, Vec3 angles) {
        Transform& eye = Camera::Main()->GetTransform();
        eye.SetPosition(from);
        eye.SetRotation(FromEuler(angles));
        driver.Save(picture);
        EXPECT_LE(SceneDrawing::Prepare().triangles, TRIANGLE_BUDGET) << picture;
    }

    Driver driver{"venue/" + GetParam()};
};

TEST_P(SampleVenue, HasItsPartsAndKeepsItsBudget) {
    RegisterLayers();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    InstallSampleContent(GetParam());
    const std::string name = SampleVenueName(GetParam());
    Scenes::LoadNow(AssetLoadManager::LoadSceneFromAssetBundle(name).value_or(""), Scenes::Mode::Alone);

    // Must hold before FillSeats, which uses both components without asking whether they were
    // found.
    ASSERT_TRUE(FindComponent<AudiencePositionReference>() && FindComponent<AudienceMaterialSetter>());
    EXPECT_TRUE(FindComponent<SpotLightLookTarget>() && FindComponent<Tamber::Sequencer>());
    EXPECT_TRUE(FindComponent<VideoRenderer>() && FindComponent<CustomMessageTexturesContainer>());
    EXPECT_EQ(FindComponents<TvScreenObject>().size(), 2);
    const auto crowd = FillSeats();
    Load<ShaderVariantCollection>("ScriptableObjects/ShaderVariantCollections/" + name + "_svc")->WarmUp();

    // Akari's microphone and Luna's wand, from the title's tables and templates.
    EXPECT_EQ(BringPerformersOnStage(), 2);
    // Look moves the main camera, so it has to be there before the first picture.
    SpawnYaml("{tag: MainCamera, Camera: {}}");
    const auto params = Load<CameraParams>("ScriptableObjects/CameraParams/" + name);
    EXPECT_EQ(params->sceneName, name);
    // The loop below reads both lists with one index.
    ASSERT_EQ(params->userSeatPositions.size(), params->userSeatRotations.size());
    StepSeconds(3.2);
    for (std::size_t i = 0; i < params->userSeatPositions.size(); ++i)
        Look("seat", params->userSeatPositions[i], {0, params->userSeatRotations[i], 0});
    Look("from-the-stage", {0, 1.5, 1}, {0, 180, 0});

    auto* lights = BaseLightChanger::FindLightChanger();
    ASSERT_TRUE(lights);
    // Counts down so that preset 0 comes last and lights the pictures that follow. The size is
    // made signed because an unsigned counter would never fall below 0.
    for (int preset = static_cast<int>(lights->LightSettings().size()) - 1; preset >= 0; --preset) {
        lights->Fade(preset, 0.5f);
        // Waits longer than the 0.5 given to Fade, so that the picture shows the preset and not
        // the change to it.
        StepSeconds(3.2);
        Look("preset-" + std::to_string(preset), params->userSeatPositions[0], Vec3(0));
    }

    for (const auto& prop : Scene::Find(1)->SceneProps())
        Load<Template>(prop->ModelPath())->Instantiate().transform.SetPosition(prop->Position);
    // Unlike the scene props, which are only set in place, these take their state from the record
    // itself.
    for (const auto& prop : Scene::Find(1)->PhysicProps())
        Load<Template>(prop->ModelPath())->Instantiate().GetComponent<PhysicProp>()->Initialize(*prop);
    Look("props", {0, 1.3, -3.2}, {-4, 0, 0});

    const auto greeting = Load<GreetingParam>("ScriptableObjects/GreetingParams/" + name + "GreetingParam");
    Look("greeting-waiting", greeting->waitingPosition, greeting->waitingRecenterAngle);
    Look("greeting-my-turn", greeting->myTurnPosition, greeting->myTurnRecenterAngle);
    Look("doors", greeting->endPosition, greeting->endRecenterAngle);
    // Taken while the camera still looks at the doors and before they open. The same point must
    // then gain more than 0.4 in green: from 0.2 it has to pass 0.6.
    const Color shut = driver.ColorAt(Screen::Size() * Vec2(0.53, 0.45));
    for (auto* door : FindComponents<DoorOpener>()) door->Open();
    StepSeconds(2.1);
    EXPECT_GT(driver.ColorAt(Screen::Size() * Vec2(0.53, 0.45)).g, shut.g + 0.4f);
}

INSTANTIATE_TEST_SUITE_P(, SampleVenue, testing::Values("Corvi", "Lumen"), [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
