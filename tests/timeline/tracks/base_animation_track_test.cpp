/*
 * Checks how animation tracks of a registered kind get their bindings and then play through them.
 * The fixture registers a kind with its own settings and binding function, then spawns a stage
 * whose timeline uses it. The test initialises the tracks before it evaluates, since the clip
 * reaches the arm through the animator bound in that step.
 */
#include "timeline/tracks/base_animation_track.h"

#include "platform/animation/animator.h"
#include "support/near.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

struct MoverSettings {
    std::string mover;

    SELVIK_DATA(MoverSettings, mover)
};

// Kept outside the fixture because the plain function below can't reach its members; Begin sets it
// back to zero.
int initialized = 0;

/// Binds itself to the animator of the object that its settings name, which only exists once the show runs.
void BindMover(Director& director, const TimelineTrack& track, const Director& /*instance*/) {
    ++initialized;
    const auto* mover = director.Owner().Find(track.Settings<MoverSettings>().mover);
    director.SetBinding(track.name, mover ? mover->GetComponent<Animator>() : nullptr);
}

class BaseAnimationTracks : public testing::Test {
protected:
    static bool Begin() {
        BaseAnimationTrack::Add(BaseAnimationTrackOf<MoverSettings>("MoverAnimationTrack", BindMover));
        initialized = 0;
        return true;
    }

    // Initialised before the files and the stage, so the kind is registered by the time the
    // timeline is spawned.
    bool begun = Begin();
    SceneFiles files{{
        {"Wave.yaml", "targets: [{path: Arm, position: {x: [[0, 0], [4, 4]]}}]"},
        {"Show.yaml", R"(
tracks:
  - {kind: MoverAnimationTrack, name: Moves, mover: Dancer, clips: [{start: 0, duration: 4, clip: Wave}]}
  - {kind: MoverAnimationTrack, name: Quiet, mover: Dancer, muted: true}
  - {kind: ActivationTrack, name: Dancer})"},
        {"Stage.yaml", R"(
Director: {timeline: Show}
children: [{name: Dancer, Animator: {}, children: [{name: Arm}]}])"},
    }};
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
};

TEST_F(BaseAnimationTracks, BindThemselvesOncePerUnmutedTrackAndPlayTheirClips) {
    BaseAnimationTrack::InitializeTracks(director);
    // Two tracks have this kind, but the muted Quiet is skipped although its mover exists too.
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(director.Binding("Moves"), stage.Find("Dancer")->GetComponent<Animator>());
    EXPECT_EQ(director.Binding("Quiet"), nullptr);
    director.SetTime(2);
    director.Evaluate();
    EXPECT_NEAR(stage.Find("Dancer/Arm")->transform.LocalPosition().x, 2, 1e-4);
    // Track 2 is the ActivationTrack, whose kind has no animation track registered.
    EXPECT_EQ(BaseAnimationTrack::Find(director.GetTimeline()->tracks[2].kind), nullptr);
}

}  // namespace
}  // namespace selvik
