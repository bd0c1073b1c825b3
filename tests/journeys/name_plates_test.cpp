#include <gmock/gmock.h>

#include "live/camera/mobile_camera_rig.h"
#include "platform/render/renderers/world_text.h"
#include "platform/render/scene_drawing.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "presentation/crowd/job_crowd.h"
#include "presentation/crowd/shader_crowd.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// A fan on a wide, low phone screen, who keeps the seat that she is given.
class NamePlatesJourney : public Test {
protected:
    NamePlatesJourney() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Screen::Resize({736, 395});
    }

    static Camera& Eye() { return MobileCameraRig::Instance->CameraComponent(); }
    static std::vector<WorldText*> Plates() {
        std::vector<WorldText*> plates;
        const auto add = [&](WorldText* text) {
            if (text && text->IsActiveAndEnabled() && !text->text.empty()) plates.push_back(text);
        };
        for (auto* seat : FindComponents<AudienceWithAnimationTexture>()) add(seat->namePlate.Get());
        for (auto* seat : FindComponents<AudienceWithJobSystem>()) add(seat->namePlate.Get());
        return plates;
    }
    /// How much of the plate's face lies within the picture: none, some or all.
    enum class Sight { None, Cut, Whole };
    static Sight SightOf(WorldText& plate) {
        const Transform& transform = plate.GetTransform();
        const Vec2 half = plate.Extent() * Vec2(transform.Scale()) / 2.f;
        const Quat facing = Eye().GetTransform().Rotation();
        const Vec2 screen = Screen::Size();
        int inside = 0;
        for (int corner = 0; corner < 4; ++corner) {
            const Vec3 offset(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, 0);
            const Vec3 point = Eye().WorldToScreenPoint(transform.Position() + facing * offset);
            inside += point.z > 0 && point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
        }
        return inside == 0 ? Sight::None : inside == 4 ? Sight::Whole : Sight::Cut;
    }
    /// Whether the camera draws it: the count of drawn renderers falls when it is hidden.
    static bool IsDrawn(WorldText& plate) {
        const int with = SceneDrawing::Prepare().renderers;
        plate.SetEnabled(false);
        const int without = SceneDrawing::Prepare().renderers;
        plate.SetEnabled(true);
        return without < with;
    }

    Fan fan{std::string("name_plates/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(NamePlatesJourney, NoPlateIsCutByTheEdgeOfTheWideView) {
    // One more fan in the hall takes the seat beside hers, at the left edge of this view.
    fan.server.AddAccount("shino@selvik.example", "しの");
    fan.server.Control("give_ticket", fmt::format(R"({{"email": "shino@selvik.example", "slot_id": {}}})",
                                                  sample::SlotId(sample::OPEN_LIVE)));
    fan.Arrive();
    fan.EnterLiveByTaps(OPEN_LIVE);
    // The ballad, where the viewer keeps her own seat: the opening takes her camera for a while.
    fan.server.Control("room_show", R"({"at_ms": 38000})");
    fan.Watch("the neighbours' names", [] { return Plates().size() >= 7; }, 15);
    fan.Watch(2);
    fan.SaveAtRest("default-seat");
    int cut = 0;
    for (auto* plate : Plates()) {
        const Sight sight = SightOf(*plate);
        if (sight == Sight::None) continue;
        cut += sight == Sight::Cut;
        EXPECT_EQ(IsDrawn(*plate), sight == Sight::Whole)
            << "「" << plate->text << "」 " << (sight == Sight::Cut ? "cut by the edge" : "in full view");
    }
    // The view must hold such a plate for the journey to show anything.
    EXPECT_GT(cut, 0);
}

}  // namespace
}  // namespace selvik
