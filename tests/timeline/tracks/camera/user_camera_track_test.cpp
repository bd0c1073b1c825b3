#include "platform/scene/search.h"
#include "presentation/viewer/user_camera_mover.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "timeline/registry.h"
#include "timeline/tracks/base_animation_track.h"

namespace selvik {
namespace {

/// The viewer's root, which remembers where it was put and how often it went home.
class Viewer : public Component, public IMovable {
public:
    void Move(Vec3 position, Quat /*rotation*/) override { at = position; }
    /// Where a viewer that is carried nowhere stays.
    static constexpr Vec3 SEAT{1, 2, -3};
    void ResetPositionAndRotation() override {
        at = Vec3(0);
        ++resets;
    }
    bool IsDestroyed() const override { return IsBeingDestroyed(); }

    Vec3 at{0};
    int resets = 0;
};

struct UserCameraTracks : testing::Test {
    static bool Begin() {
        RegisterShow();
        return true;
    }

    /// A fresh instance of the show, as the set-list player makes one.
    Director& Instance(const std::string& stage = "Stage") {
        auto& director = *files.Spawn(stage).GetComponent<Director>();
        BaseAnimationTrack::InitializeTracks(director);
        return director;
    }
    static std::vector<SceneObject*> Movers() {
        std::vector<SceneObject*> movers;
        for (auto* mover : FindComponents<UserCameraMover>())
            if (!mover->Owner().IsBeingDestroyed()) movers.push_back(&mover->Owner());
        return movers;
    }

    bool begun = Begin();
    SceneFiles files{{
        {"Glide.yaml", "targets: [{position: {z: [[0, 0], [4, 4]]}}]"},
        {"Show.yaml", "tracks: [{kind: UserCameraTrack, name: Camera, clips: [{start: 0, duration: 2, clip: Glide}]}]"},
        {"Stage.yaml", "Director: {timeline: Show}"},
        {"Later.yaml", "tracks: [{kind: UserCameraTrack, clips: [{start: 2, duration: 2, clip: Glide}]}]"},
        {"LaterStage.yaml", "Director: {timeline: Later}"},
    }};
    Viewer& viewer = []() -> Viewer& {
        auto& object = SceneObject::Create("Viewer");
        object.transform.SetPosition(Viewer::SEAT);
        return object.AddComponent<Viewer>();
    }();
};

// A fan who joins a song, or is taken to a moment of it, where none of its camera's clips has posed the mover.
TEST_F(UserCameraTracks, KeepTheViewerInHerSeatUntilAClipCarriesHer) {
    auto& later = Instance("LaterStage");
    later.SetTime(1);
    later.Play();
    StepFrames(3);
    EXPECT_EQ(viewer.at, Viewer::SEAT);
    later.SetTime(3);
    StepFrames();
    EXPECT_NEAR(viewer.at.z, 1, 0.05);
}

TEST_F(UserCameraTracks, CarryTheViewerAndHandItBackBeforeTheNextTimeline) {
    auto& first = Instance();
    const auto movers = Movers();
    ASSERT_EQ(movers.size(), 1);
    EXPECT_EQ(movers[0]->Name(), "UserCameraMover");
    first.Play();
    StepSeconds(1);
    EXPECT_NEAR(viewer.at.z, 1, 0.05);

    // As the player does at an entry's end: the next timeline is made within the stop.
    std::vector<SceneObject*> moversAtTheNext;
    int resetsAtTheNext = -1;
    Director* second = nullptr;
    auto next = first.Stopped().Subscribe([&] {
        moversAtTheNext = Movers();
        resetsAtTheNext = viewer.resets;
        second = &Instance();
        second->Play();
    });
    StepSeconds(1.5);
    EXPECT_TRUE(moversAtTheNext.empty()) << "the first mover went";
    EXPECT_EQ(resetsAtTheNext, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Movers().size(), 1);
    EXPECT_NEAR(viewer.at.z, 0.5, 0.05) << "the second mover carries the viewer from its own start";

    // A switch in the middle of a clip hands the viewer back at once.
    second->Stop();
    EXPECT_EQ(viewer.resets, 2);
    EXPECT_EQ(viewer.at, Vec3(0));
    StepFrames();
    EXPECT_TRUE(Movers().empty());
    EXPECT_EQ(viewer.at, Vec3(0));
    next.Dispose();
}

}  // namespace
}  // namespace selvik
