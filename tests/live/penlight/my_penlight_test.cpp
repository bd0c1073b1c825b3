/*
 * Drives the penlight model and its two palettes inside a visit, and checks the colour index, the
 * material, the usage events, the sway and what reaches the service. A Visit sets up the layers,
 * the content keys and the visit's option before it makes the model, and MakePalette then ties a
 * palette to that same penlight. A pick on a palette and a direct SetColorIndex end in the same
 * index, which the tests read back through CurrentIndex. Reports to the service come later, once a
 * window of time has closed, so those tests step the clock before they count requests.
 */
#include "live/penlight/my_penlight.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/registry.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/util/screen_util.h"
#include "core/visit/in_game_option.h"
#include "live/gaze/eye_raycaster.h"
#include "platform/render/view/camera.h"
#include "platform/ui/box.h"
#include "presentation/crowd/audience_group.h"
#include "support/canvas_from_yaml.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/service_test.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// A visit of that event, the user's root, and the built-in penlight under it.
struct Visit {
    // An event id of 0 makes a visit that has no event: the penlight still changes colour but
    // sends no reports. The report tests pass a real event id instead.
    explicit Visit(int eventId) {
        RegisterLayers();
        UseContentKeys();
        auto option = std::make_shared<InGameOption>();
        option->EventID = eventId;
        InGameOptionObject::Create<InGameOptionObject>(option);
        auto& model =
            SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/MyPenlight"), {.parent = &user});
        data = model.GetComponent<MyPenlightData>();
        penlight = &model.AddComponent<MyPenlight>();
        penlight->Initialize(data, *PenlightUtil::GetPenlightColorSetting());
    }

    template <class Palette>
    Palette& MakePalette(const char* path) {
        // The scene holds the palette, so the reference stays good after this call. Initialize has
        // an effect of its own: the flat palette puts the penlight on colour 0 at once, which is
        // why tests that call this can see a colour event or a report without any pick.
        auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(path), {.parent = &user});
        auto& palette = *object.GetComponent<Palette>();
        palette.Initialize(penlight);
        return palette;
    }

    // Default member initializers run before the constructor's body, so this root exists when the
    // model is parented to it. The model is its first child, and the gaze test reads the
    // penlight's place through Child(0).
    SceneObject& user = SceneObject::Create("AudienceRoot");
    MyPenlightData* data = nullptr;
    MyPenlight* penlight = nullptr;
};

// Matches on the event's name only and keeps the whole line, so a caller can also check the
// payload that follows the name.
std::vector<std::string> ColorEvents() {
    std::vector<std::string> found;
    for (auto& event : UsageEvents())
        if (event.starts_with("penlight_change_color")) found.push_back(event);
    return found;
}

// The table holds six colours, one more than the palettes may offer, so five buttons show that the
// list is cut and not merely copied.
TEST(Penlight, OffersAtMostFiveColours) {
    RegisterLayers();
    UseContentKeys();
    std::string table = "colorTable:\n";
    // Doubled braces come out of fmt as single ones, and {0} is used three times: the first row
    // becomes {penlightColor: '#FF0000', uiColor: '#FF0000', uiSelectedColor: '#FF0000'}. The
    // quotes matter, as YAML would otherwise take the # for the start of a comment.
    for (const char* color : {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF"})
        table += fmt::format("  - {{penlightColor: '{0}', uiColor: '{0}', uiSelectedColor: '{0}'}}\n", color);
    // Has to come before the Visit, whose constructor already reads the colour setting.
    InstallContent("Corvi", {{"ScriptableObjects/LiveUI/PenlightColorSetting.yaml", table}});
    Visit visit(0);
    EXPECT_EQ(visit.MakePalette<PenlightControl2D>("Prefabs/InGameUI/Parts/PenlightPalette2D").Elements().size(), 5);
    EXPECT_EQ(visit.MakePalette<PenlightControl>("Prefabs/InGameUI/Parts/PenlightPalette").Elements().size(), 5);
}

TEST(Penlight, TheFlatPaletteStartsOnTheFirstColourAndMarksOnlyTheChosenOne) {
    Visit visit(0);
    auto& palette = visit.MakePalette<PenlightControl2D>("Prefabs/InGameUI/Parts/PenlightPalette2D");
    EXPECT_EQ(visit.penlight->CurrentIndex(), 0);
    // Collects the colour index of every button whose mark is active, anew on each call, so a mark
    // left behind on the old colour would show up as a second element.
    const auto marked = [&] {
        std::vector<int> found;
        for (const auto& button : palette.Elements())
            if (button->Owner().Find("Mark")->IsActiveSelf()) found.push_back(button->ColorIndex());
        return found;
    };
    EXPECT_THAT(marked(), ElementsAre(0));
    palette.Elements()[3]->Select();
    EXPECT_THAT(marked(), ElementsAre(3));
    EXPECT_EQ(visit.penlight->CurrentIndex(), 3);
    const auto& colors = PenlightUtil::GetPenlightColorSetting()->colorTable;
    const auto material = visit.data->penlightRenderer->SharedMaterial();
    EXPECT_EQ(material->GetColor(AudienceDefine::MainColorId), colors[3].penlightColor);
    EXPECT_EQ(material->GetColor(AudienceDefine::EmissionId), colors[3].penlightEmissionColor);
    // Two events, because the starting colour counts as a change too: one for colour 0 when the
    // palette was initialized, one for the pick of colour 3.
    EXPECT_THAT(ColorEvents(), ElementsAre(StartsWith("penlight_change_color"), StartsWith("penlight_change_color")));
}

TEST(Penlight, TheFlatPaletteLooksLikeTheApp) {
    Visit visit(0);
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    Driver driver("penlight-palette");
    auto& screen = CanvasFromYaml(R"(
template: UI/Pieces/Ground
Canvas: {}
children: [{name: Corner, Box: {anchor: BottomRight, size: [1300, 300], offset: [-64, 64]}}]
)");
    // Made by hand and not through MakePalette, because here the palette has to sit in the
    // canvas's corner box to be drawn, not under the user's root.
    auto& object = SceneObjectUtil::Instantiate(
        *ResourcesUtil::RequireTemplate("Prefabs/InGameUI/Parts/PenlightPalette2D"),
        {.parent = screen.Find("Corner"), .worldPositionStays = false, .resetScale = false});
    auto& palette = *object.GetComponent<PenlightControl2D>();
    palette.Initialize(visit.penlight);
    // The chosen colour's button is marked, and it is the penlight's colour.
    const auto expectChosen = [&](int index) {
        EXPECT_EQ(visit.penlight->CurrentIndex(), index);
        for (const auto& button : palette.Elements())
            EXPECT_EQ(button->Owner().Find("Mark")->IsActiveSelf(), button->ColorIndex() == index) << index;
        EXPECT_TRUE(driver.Sees("PenlightButton(Clone)/Mark")) << "in sight";
    };
    StepFrames(2);
    expectChosen(0);
    driver.Save("first-colour");
    driver.Tap("Corner/PenlightPalette2D(Clone)/PenlightButton(Clone)");
    palette.Elements()[2]->Select();
    StepFrames(2);
    expectChosen(2);
    driver.Save("third-colour");
    // A failed EXPECT does not end the test, so this still runs and the landscape orientation set
    // at the top is not left on.
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
}

TEST(Penlight, AHeldGazeOnAColourPicksItOnceAndBringsThePenlightToThePalette) {
    Visit visit(0);
    // The scale turns the 1200 by 400 box into 1.2 by 0.4 world units, one unit ahead of the
    // origin, where the eye looks from.
    auto& sheet = CanvasFromYaml(R"(
layer: 5
position: [0, 0, 1]
scale: 0.001
Canvas: {mode: World}
Box: {size: [1200, 400]}
children: [{template: Prefabs/InGameUI/Parts/PenlightPalette, name: Palette}]
)");
    auto& palette = *sheet.Find("Palette")->GetComponent<PenlightControl>();
    palette.Initialize(visit.penlight);
    // Lays the buttons out at once: the target's position is read below before any frame has been
    // stepped.
    sheet.GetComponent<Box>()->LayOutNow();
    ASSERT_EQ(palette.Elements().size(), 5);
    EXPECT_EQ(visit.penlight->CurrentIndex(), MyPenlight::NONE) << "the model keeps its own colour until a pick";

    auto& eye = SceneObject::Create("Eye");
    eye.AddComponent<Camera>();
    eye.AddComponent<EyeRaycaster>();
    const auto& target = palette.Elements()[2]->Owner();
    // The button's position serves as the direction to look in, which holds only while the eye
    // stands at the origin.
    eye.transform.SetRotation(LookRotation(target.transform.Position()));
    StepSeconds(1);
    EXPECT_EQ(visit.penlight->CurrentIndex(), 2);
    // One event although the gaze rests on the button for the whole second. The event carries the
    // index counted from 0, unlike the report to the service, which counts from 1.
    EXPECT_THAT(ColorEvents(), ElementsAre(R"(penlight_change_color {"penlight_color":2})"));
    EXPECT_EQ(visit.user.Child(0).transform.LocalPosition(), visit.data->uiPosition);

    // It goes back two frames after the gaze has left.
    eye.transform.SetRotation(LookRotation({0, -5, 1}));
    StepFrames(1);
    EXPECT_EQ(visit.user.Child(0).transform.LocalPosition(), visit.data->uiPosition);
    StepFrames(1);
    EXPECT_EQ(visit.user.Child(0).transform.LocalPosition(), visit.data->defaultPosition);
}

TEST(Penlight, SwaysInStepWithTheCrowdsClock) {
    Visit visit(0);
    auto& crowd = SceneObject::Create("AudienceManager").AddComponent<AudienceManager>();
    // Made after the penlight, which finds the crowd when it starts.
    visit.penlight->Initialize(visit.data, *PenlightUtil::GetPenlightColorSetting());
    // The penlight takes its time from the global shader property, so setting that and stepping
    // one frame is enough to pose it at any moment, in any order.
    const auto rotationAt = [&](float time) {
        GlobalProperties().SetFloat(AudienceDefine::GametimeId, time);
        StepFrames(1);
        return visit.penlight->GetTransform().LocalRotation();
    };
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows about half a degree of difference.
    const auto near = [](Quat a, Quat b) { return std::abs(dot(a, b)) > 0.99999f; };
    const auto& held = *visit.data;
    EXPECT_TRUE(near(rotationAt(3), held.idleRotBegin));
    EXPECT_TRUE(near(rotationAt(4.5f), held.idleRotEnd)) << "the middle of each unit is the far end";
    // The blend is the sine of the time's fractional part times pi: 3 gives 0 and the begin pose,
    // 4.5 gives 1 and the end pose, and 7.25 gives about 0.71 of the way.
    EXPECT_TRUE(near(rotationAt(7.25f), Slerp(held.idleRotBegin, held.idleRotEnd, std::sin(0.25f * 3.14159265f))));
    crowd.StartSwing(1);
    EXPECT_TRUE(near(rotationAt(0.5f), held.swingRotEnd));
    EXPECT_TRUE(near(rotationAt(1), held.swingRotBegin));
}

// Reports to the service.

using PenlightThread = ServiceTest;

struct Reports {
    /// The `penlight` of each report so far.
    std::vector<int> Sent() {
        std::vector<int> sent;
        // Reads all requests from the start on each call, so the result grows over a test and is
        // compared as a whole. Each body is also checked for its event and type.
        for (const auto& request : server.Requests("/v1/event/set_audience_params")) {
            const auto body = nlohmann::json::parse(request.body);
            EXPECT_EQ(body["event_id"], sample::OPEN_LIVE);
            EXPECT_EQ(body["type"], "FOR_EVENT");
            sent.push_back(body["penlight"].get<int>());
        }
        return sent;
    }

    DevServer& server;
};

TEST_F(PenlightThread, ReportsOnlyTheLastColourOfEachWindowAndNothingAlreadyReported) {
    Visit visit(sample::OPEN_LIVE);
    Reports reports{server};
    // Index 2 is reported as 3, since the service counts colours from 1.
    visit.penlight->SetColorIndex(2);
    ASSERT_TRUE(StepUntil([&] { return reports.Sent().size() == 1; }, 3.5));
    EXPECT_THAT(reports.Sent(), ElementsAre(3));

    // Back to the reported colour within the window: nothing new.
    for (int color : {3, 2}) visit.penlight->SetColorIndex(color);
    StepSeconds(3.5);
    EXPECT_THAT(reports.Sent(), ElementsAre(3));

    // The window passes through the reported colour and ends on index 3, so a single 4 is due. The
    // further wait after it would reveal a repeat.
    for (int color : {2, 3}) visit.penlight->SetColorIndex(color);
    ASSERT_TRUE(StepUntil([&] { return reports.Sent().size() == 2; }, 3.5));
    StepSeconds(3.5);
    EXPECT_THAT(reports.Sent(), ElementsAre(3, 4)) << "only the last pick of the window, once";
}

TEST_F(PenlightThread, TheFlatViewReportsTheFirstColourUnasked) {
    Visit visit(sample::OPEN_LIVE);
    Reports reports{server};
    // No colour is picked here: initializing the flat palette sets index 0, and that change alone
    // leads to the report of 1.
    visit.MakePalette<PenlightControl2D>("Prefabs/InGameUI/Parts/PenlightPalette2D");
    ASSERT_TRUE(StepUntil([&] { return !reports.Sent().empty(); }, 3.5));
    EXPECT_THAT(reports.Sent(), ElementsAre(1));
}

TEST_F(PenlightThread, AVisitWithoutAnEventNeverReports) {
    Visit visit(0);
    visit.MakePalette<PenlightControl2D>("Prefabs/InGameUI/Parts/PenlightPalette2D");
    visit.penlight->SetColorIndex(4);
    // Twice the 3.5 seconds in which the other tests get their report, so a late one would be
    // caught too.
    StepSeconds(7);
    EXPECT_EQ(visit.penlight->CurrentIndex(), 4) << "the colour still changes";
    EXPECT_THAT(server.RequestedPaths(), ElementsAre());
}

}  // namespace
}  // namespace selvik
