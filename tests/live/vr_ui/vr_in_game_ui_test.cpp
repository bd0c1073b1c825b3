/*
 * Checks the panel that hangs below the user's eyes in VR, and the small effects used by both
 * interfaces. VRPanel builds a user with an eye and the panel from its prefab. Its tests pitch the
 * eye and step frames to see the panel fade, or call the layout methods directly. The picture test
 * goes through the gaze states in turn, each building on the one before. The InterfaceEffects
 * tests need no panel and build their objects by hand.
 */
#include "live/vr_ui/vr_in_game_ui.h"

#include <gmock/gmock.h>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/util/screen_util.h"
#include "live/gaze/eye_raycaster.h"
#include "live/penlight/my_penlight.h"
#include "live/vr_ui/interface_effects.h"
#include "platform/render/view/camera.h"
#include "platform/ui/pointer.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

/// Where the controls set-up puts the panel under the user's root: below the eyes, turned to face them.
constexpr Vec3 PANEL_POSITION{-0.019613f, -0.385f, 0.41763f};

struct VRPanel : WithLayers {
    VRPanel() {
        // The panel hangs only about 0.57 from the eye, so the near plane has to be close.
        eye.AddComponent<Camera>().nearClip = 0.05f;
        // The eye belongs to this scene and not to the prefab, so the panel gets it here, before
        // the first frame.
        panel.GetComponent<VRInGameUI>()->eyeCamera = eye;
    }

    SceneObject& Find(const char* path) { return *panel.Find(path); }
    VRInGameUI& Ui() { return *panel.GetComponent<VRInGameUI>(); }
    // Positive degrees look down, negative ones up.
    void Pitch(float degrees) { eye.transform.SetRotation(FromEuler({degrees, 0, 0})); }

    // Declared before the eye and the panel, whose initializers take it as their parent: members
    // are initialized in the order of declaration.
    SceneObject& user = SceneObject::Create("AudienceRoot");
    SceneObject& eye = SceneObject::Create("Eye", &user);
    SceneObject& panel = SceneObjectUtil::Instantiate(
        *ResourcesUtil::RequireTemplate("Prefabs/InGameUI/Parts/VRPanelBase"),
        {.parent = &user, .position = PANEL_POSITION, .rotation = AngleAxis(180, UP), .resetScale = false});
};

TEST_F(VRPanel, ShowsOnlyWhileTheUserLooksDownAtIt) {
    auto& content = Find("Panel/Content");
    StepSeconds(0.5);
    EXPECT_EQ(Ui().Alpha(), 0) << "not while looking ahead";
    EXPECT_FALSE(content.IsActiveSelf());

    Pitch(16);
    // Six frames are 0.1 s, half of the 0.2 s fade, so the alpha should be near 0.5.
    StepFrames(6);
    EXPECT_TRUE(content.IsActiveSelf());
    EXPECT_GT(Ui().Alpha(), 0.3f);
    EXPECT_LT(Ui().Alpha(), 0.7f);
    // Thirteen frames in all, about 0.217 s, so the fade is over.
    StepFrames(7);
    EXPECT_EQ(Ui().Alpha(), 1) << "within 0.2 s";
    EXPECT_EQ(content.GetComponent<UiGroup>()->Alpha(), 1);

    // At exactly the edge nothing changes.
    Pitch(15);
    // Longer than a whole fade. The panel shows above 15 degrees and hides below, so at 15 itself
    // it keeps the state it had.
    StepSeconds(0.3);
    EXPECT_EQ(Ui().Alpha(), 1);

    Pitch(-20);
    StepFrames(13);
    EXPECT_EQ(Ui().Alpha(), 0);
    // Faded out, the content is also switched off, not merely transparent.
    EXPECT_FALSE(content.IsActiveSelf());
}

TEST_F(VRPanel, NarrowsWithoutTheInteractionInterfaceAndClosesUpWithoutTheSeatChange) {
    auto& general = Find("Panel/Content/General");
    auto& background = *Find("Panel/Content/Background").GetComponent<Box>();
    auto& collider = *Find("Panel/Base").GetComponent<BoxCollider>();
    // Lays the panel out at once, so that the height and the width read next are the final ones.
    Find("Panel").GetComponent<Box>()->LayOutNow();
    const float height = general.transform.LocalPosition().y;
    const float width = background.WidthRule().value;

    Ui().Init(true);
    EXPECT_NE(general.transform.LocalPosition().x, 0);
    // With the interaction interface the background keeps the width that the prefab gave it.
    EXPECT_EQ(background.WidthRule().value, width);

    Ui().Init(false);
    // Only the sideways offset goes; the height must stay as it was laid out.
    EXPECT_EQ(general.transform.LocalPosition(), Vec3(0, height, 0));
    EXPECT_EQ(background.WidthRule().value, 1240);
    // The collider shrinks together with the background, so that what can be hit matches what is
    // seen.
    EXPECT_EQ(collider.size.x, 1240);
    EXPECT_NE(collider.size.y, 0) << "only the width changes";

    auto& setter = *panel.GetComponent<VrUiButtonPositionSetter>();
    // False stands for a panel without the seat change, where the remaining buttons move together.
    // True afterwards has to undo that.
    setter.SetButtonsPositions(false);
    EXPECT_EQ(Find("Panel/Content/General/Recenter").transform.LocalPosition(), setter.recenterUiPosWhen3Button);
    EXPECT_EQ(Find("Panel/Content/General/ViewMode").transform.LocalPosition(), setter.viewModeChangeUiPosWhen3Button);
    setter.SetButtonsPositions(true);
    EXPECT_EQ(Find("Panel/Content/General/Recenter").transform.LocalPosition(), setter.recenterUiPosDefault);
}

TEST_F(VRPanel, LooksLikeTheApp) {
    // Put back to portrait at the end, because the orientation would outlast the test.
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    Driver driver("vr-panel");
    UseContentKeys();
    auto& palette = SceneObjectUtil::Instantiate(
        *ResourcesUtil::RequireTemplate("Prefabs/InGameUI/Parts/PenlightPalette"),
        {.parent = &Find("Panel/Content/Interactive"), .worldPositionStays = false, .resetScale = false});
    // Has to come before the palette's elements are read further down.
    palette.GetComponent<PenlightControl>()->Initialize(nullptr);
    auto& raycaster = eye.AddComponent<EyeRaycaster>();
    Pitch(40);
    StepSeconds(0.5);
    driver.Save("shown");

    // Half way through a gaze at the recenter button, with its label up.
    eye.transform.SetRotation(
        LookRotation(Find("Panel/Content/General/Recenter").transform.Position() - eye.transform.Position()));
    // The button is decided after about a second of gazing, so this stops half way and the further
    // 0.6 s below go past it.
    StepSeconds(0.5);
    ASSERT_TRUE(raycaster.Selected());
    driver.Save("gazed");
    StepSeconds(0.6);
    driver.Save("decided");

    // A colour of the palette leans back and lights up while it is looked at.
    const auto& colour = palette.GetComponent<PenlightControl>()->Elements()[1]->Owner();
    eye.transform.SetRotation(LookRotation(colour.transform.Position() - eye.transform.Position()));
    StepFrames(3);
    driver.Save("colour-gazed");

    // The narrow form takes all four changes: Init sets the width, the setter moves the buttons,
    // and the parts left out are switched off by hand.
    Ui().Init(false);
    panel.GetComponent<VrUiButtonPositionSetter>()->SetButtonsPositions(false);
    Find("Panel/Content/General/PositionChange").SetActive(false);
    Find("Panel/Content/Interactive").SetActive(false);
    Pitch(40);
    StepSeconds(0.2);
    driver.Save("narrowed");
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
}

// The effects of both interfaces.

void Click(Button& button) { static_cast<IPressHandler&>(button).OnClick({}); }

TEST(InterfaceEffects, AClickRingStartsOverOnTheNextClick) {
    auto& object = SceneObject::Create("Heart");
    auto& button = object.AddComponent<Button>();
    auto& ring = SceneObject::Create("Ring", &object).AddComponent<Image>();
    auto& animation = object.AddComponent<LiveButtonClickAnimation>();
    // The fields are filled before the first frame, in which the animation hides its ring.
    animation.button = button;
    animation.clickedEffectImage = ring;
    StepFrames(1);
    EXPECT_FALSE(ring.IsEnabled());
    EXPECT_EQ(ring.Alpha(), 0);

    Click(button);
    // Half of the ring's half second: it grows from 1 towards 1.5 and fades, so both values must
    // have moved clearly from their start.
    StepSeconds(0.25);
    EXPECT_TRUE(ring.IsEnabled());
    EXPECT_GT(ring.Owner().transform.LocalScale().x, 1.1f);
    EXPECT_LT(ring.Alpha(), 0.9f);
    Click(button);
    // No frame is stepped after the click, so the click itself has to reset the ring.
    EXPECT_EQ(ring.Owner().transform.LocalScale(), Vec3(1));
    EXPECT_EQ(ring.Alpha(), 1);
    // By now 0.65 s have passed since the first click, whose ring would have ended at 0.5 s. Its
    // end must not switch off the second one.
    StepSeconds(0.4);
    EXPECT_TRUE(ring.IsEnabled()) << "the second ring runs its full half second";
    StepSeconds(0.2);
    EXPECT_FALSE(ring.IsEnabled());
    // The ring is hidden at its full size; the scale goes back to 1 only with the next click.
    EXPECT_NEAR(ring.Owner().transform.LocalScale().x, 1.5f, 1e-4f);
}

TEST(InterfaceEffects, AFlipBookShowsOneSpriteAFrame) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<Sprite>());
    struct Row {
        bool isLoop;
        int count;
        std::vector<int> shown;
    };
    // Looping, the fourth frame shows the first sprite again; otherwise the last sprite stays. A
    // single sprite must not run beyond the list.
    for (const auto& row : {Row{true, 3, {0, 1, 2, 0, 1}}, Row{false, 3, {0, 1, 2, 2, 2}}, Row{false, 1, {0, 0, 0}}}) {
        auto& object = SceneObject::Create("Sparkle");
        auto& image = object.AddComponent<Image>();
        auto& book = object.AddComponent<SpriteAnimation>();
        book.isLoop = row.isLoop;
        book.sprites.assign(sprites.begin(), sprites.begin() + row.count);
        book.targetImage = image;
        std::vector<int> shown;
        for (std::size_t frame = 0; frame < row.shown.size(); ++frame) {
            StepFrames(1);
            // Turns the sprite into its index. One that is not in the list gives 3, which no row
            // expects.
            shown.push_back(
                static_cast<int>(std::find(sprites.begin(), sprites.end(), image.GetSprite()) - sprites.begin()));
        }
        EXPECT_EQ(shown, row.shown) << row.isLoop << " " << row.count;
        // Takes the book away before the next row adds its own.
        object.Destroy();
    }
}

TEST(InterfaceEffects, SwitchesItsObjectsOnAfterTheDelay) {
    auto& object = SceneObject::Create("Starter");
    auto& first = SceneObject::Create("First", &object);
    auto& second = SceneObject::Create("Second", &object);
    // Switched off by hand first, so that being active later can only come from the starter.
    first.SetActive(false);
    second.SetActive(false);
    auto& starter = object.AddComponent<DelayAnimationStarter>();
    starter.elements = {first, second};
    starter.delayTime = 0.5f;
    // 0.4 s is short of the 0.5 s delay, and the 0.2 s that follow go past it.
    StepSeconds(0.4);
    EXPECT_FALSE(first.IsActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(first.IsActiveSelf());
    EXPECT_TRUE(second.IsActiveSelf());
}

}  // namespace
}  // namespace selvik
