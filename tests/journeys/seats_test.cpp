/*
 * Takes a fan into the live, moves her through four seats, and checks at each that her own
 * penlight hides no performer. Both are reduced to boxes in screen pixels through the rig's
 * current camera, and the boxes must not overlap. The camera exists only once she has entered, so
 * the helpers that project points must not be called earlier.
 */
#include <gmock/gmock.h>

#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/penlight/my_penlight.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// A box on the screen, in pixels.
struct ScreenBox {
    // Starts inside out, so the first included point sets both corners, and a box with no points
    // overlaps nothing.
    Vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void Include(Vec2 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool Overlaps(const ScreenBox& other) const {
        // The comparisons are strict, so boxes that only touch do not overlap: with x from 0 to 10
        // and from 10 to 20, 10 < 10 fails.
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// A fan who tries every seat of the venue from the menu.
class SeatsJourney : public Test {
protected:
    SeatsJourney() { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }

    static Camera& Eye() { return MobileCameraRig::Instance->CameraComponent(); }
    /// Where the fan's own penlight covers the picture.
    static ScreenBox Penlight() {
        const Bounds bounds = FindComponent<MyPenlight>()->Owner().GetComponent<MeshRenderer>()->WorldBounds();
        ScreenBox box;
        // The bits of the number choose the corner: 5 is 4 + 1, which takes max.x, min.y and
        // max.z. All eight are needed, since any of them may be outermost once projected.
        for (int corner = 0; corner < 8; ++corner)
            box.Include(Vec2(Eye().WorldToScreenPoint({corner & 1 ? bounds.max.x : bounds.min.x,
                                                       corner & 2 ? bounds.max.y : bounds.min.y,
                                                       corner & 4 ? bounds.max.z : bounds.min.z})));
        return box;
    }
    /// Where a performer stands in the picture, from her head to her knees, hand to hand.
    static ScreenBox Body(const SyncMotionReceiver& performer) {
        ScreenBox box;
        auto& settings = *performer.Owner().GetComponent<AvatarSettings>();
        // A bone that the avatar lacks is skipped, which can only make the box smaller.
        for (const auto bone : {HumanBone::Head, HumanBone::Hips, HumanBone::LeftHand, HumanBone::RightHand,
                                HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg})
            if (auto* found = settings.GetBoneTransform(bone))
                box.Include(Vec2(Eye().WorldToScreenPoint(found->transform.Position())));
        return box;
    }

    Fan fan{std::string("seats/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(SeatsJourney, TheOwnPenlightLeavesThePerformersInSightFromEverySeat) {
    fan.Arrive();
    fan.EnterLiveByTaps(OPEN_LIVE);
    // The ballad, where the viewer keeps her own seat: the opening takes her camera for a while.
    fan.server.Control("room_show", R"({"at_ms": 38000})");
    // Without performers the loop over them below would pass having checked nothing.
    fan.Watch("the performers", [] { return FindComponents<SyncMotionReceiver>().size() >= 2; }, 15);
    fan.Watch(2);
    auto& root = *FindComponent<AudienceRoot>();
    for (int seat = 0; seat < 4; ++seat) {
        if (seat > 0) {
            // Read before the taps, since the wait recognises the move by the root's distance from
            // this point.
            const Vec3 before = root.Owner().transform.Position();
            fan.Tap("MenuButton");
            fan.Tap("席を移動する");
            fan.WaitUntil(
                "the next seat", [&] { return glm::distance(root.Owner().transform.Position(), before) > 0.01f; }, 5);
            fan.Tap("MenuButton");
            fan.Watch(2);
        }
        fan.SaveAtRest(fmt::format("seat-{}", seat));
        for (auto* performer : FindComponents<SyncMotionReceiver>())
            EXPECT_FALSE(Penlight().Overlaps(Body(*performer)))
                << performer->Owner().Name() << " behind the penlight from seat " << seat;
    }
}

}  // namespace
}  // namespace selvik
