#include "timeline/tracks/props/animation_repeater_track.h"

#include "platform/timeline/director.h"
#include "support/scene_files.h"
#include "support/with_layers.h"
#include "timeline/binding/timeline_binding.h"

namespace selvik {
namespace {

constexpr float HIDDEN = -1;
const std::initializer_list<const char*> LANTERNS = {"Lanterns/L0", "Lanterns/L1", "Lanterns/L2", "Lanterns/L3"};

struct AnimationRepeater : WithLayers {
    // A lantern's x is how far, in seconds, it is into its animation.
    SceneFiles files{{
        {"Clips/Rise.yaml", "{length: 1.5, targets: [{position: {x: [[0, 0], [1.5, 1.5]]}}]}"},
        {"Clips/Long.yaml", "{length: 3, targets: [{position: {x: [[0, 0], [3, 30]]}}]}"},
        {"Show.yaml", R"(
tracks:
  - kind: AnimationRepeaterTrack
    defaultAnimationClip: Clips/Rise
    clips:
      - {start: 1, duration: 4, intervalSeconds: 0.5, groupObjectReferences: [{objectName: BIND_Lanterns}]}
)"},
        {"Unique.yaml", R"(
tracks:
  - kind: AnimationRepeaterTrack
    defaultAnimationClip: Clips/Rise
    uniqueAnimations:
      - {objectName: L2, animationClip: Clips/Long}
      - {objectName: Lanterns, animationClip: Clips/Long}
      - {objectName: L1}
      - {animationClip: Clips/Long}
    clips:
      - {start: 1, duration: 4, intervalSeconds: 0.5, groupObjectReferences: [{objectName: BIND_Lanterns}]}
)"},
        {"Twins.yaml", R"(
tracks:
  - kind: AnimationRepeaterTrack
    defaultAnimationClip: Clips/Rise
    clips:
      - start: 1
        duration: 4
        intervalSeconds: 0.5
        groupObjectReferences: [{objectName: BIND_A, exposedName: a}, {objectName: BIND_B, exposedName: b}]
)"},
        {"Stage.yaml", R"(
name: Stage
Director: {timeline: Show}
children:
  - name: Lanterns
    children:
      - {name: L0, Animator: {}}
      - {name: L1, Animator: {}}
      - {name: L2, Animator: {}}
      - {name: L3, Animator: {}}
)"},
        {"TwinStage.yaml", R"(
name: TwinStage
Director: {timeline: Twins, references: {a: A/Lanterns, b: B/Lanterns}}
children:
  - {name: A, children: [{name: Lanterns, children: [{name: L0, Animator: {}}]}]}
  - {name: B, children: [{name: Lanterns, children: [{name: M0, Animator: {}}, {name: M1, Animator: {}}]}]}
)"},
    }};

    ~AnimationRepeater() override { TimelineBinding::ClearCache(); }

    /// A stage whose director plays `timeline`, bound by name as the event scene binds it.
    Director& Bound(const std::string& timeline) {
        auto& stage = files.Spawn("Stage");
        auto& director = *stage.GetComponent<Director>();
        director.SetTimeline(files.Load<Timeline>(timeline));
        TimelineBinding::LoadCache();
        TimelineBinding::SetupBindPlayable(&director);
        return director;
    }

    /// The x of each lantern that is seen at `time`, or `HIDDEN`.
    static std::vector<float> Seen(Director& director, double time, std::initializer_list<const char*> paths) {
        director.SetTime(time);
        director.Evaluate();
        std::vector<float> seen;
        for (const auto* path : paths) {
            const auto* lantern = director.Owner().Find(path);
            seen.push_back(lantern->IsActive() ? lantern->transform.LocalPosition().x : HIDDEN);
        }
        return seen;
    }
};

MATCHER_P(AreSeen, expected, "") {
    if (arg.size() != expected.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-3f) return false;
    return true;
}

TEST_F(AnimationRepeater, TakesTurnsAndBeginsNoRepetitionThatCannotEndInTheClip) {
    // Four lanterns 0.5 s apart repeat every 2 s in a 4 s clip that starts at 1 s; L2 and L3 could not finish a
    // second turn, so they play once.
    auto& director = Bound("Show");
    const struct {
        double time;
        std::vector<float> seen;
    } cases[] = {
        {0.5, {HIDDEN, HIDDEN, HIDDEN, HIDDEN}},  // before the clip the group is off
        {1.25, {0.25f, HIDDEN, HIDDEN, HIDDEN}},  // before their offsets the others are hidden
        {2.25, {1.25f, 0.75f, 0.25f, HIDDEN}},   {2.75, {HIDDEN, 1.25f, 0.75f, 0.25f}},   // L0's turn is over
        {3.25, {0.25f, HIDDEN, 1.25f, 0.75f}},                                            // L0 begins again
        {3.75, {0.75f, 0.25f, HIDDEN, 1.25f}},   {4.25, {1.25f, 0.75f, HIDDEN, HIDDEN}},  // L2 does not begin again
        {4.75, {HIDDEN, 1.25f, HIDDEN, HIDDEN}},                                          // nor L3
        {5, {HIDDEN, HIDDEN, HIDDEN, HIDDEN}},  // at the clip's end nothing is seen
        {6, {HIDDEN, HIDDEN, HIDDEN, HIDDEN}},
    };
    for (const auto& each : cases) EXPECT_THAT(Seen(director, each.time, LANTERNS), AreSeen(each.seen)) << each.time;
    EXPECT_FALSE(director.Owner().Find("Lanterns")->IsActiveSelf());
    EXPECT_EQ(director.Owner().Find("Lanterns/L0")->GetComponent<Animator>()->speed, 0)
        << "the clock poses it, not the animator";
}

TEST_F(AnimationRepeater, GivesAClipOfItsOwnOnlyByTheAnimatorsObjectName) {
    // L2 has its own 3 s clip; the group's name and an entry without a clip change nothing, so L1 keeps the default.
    auto& director = Bound("Unique");
    EXPECT_THAT(Seen(director, 2.75, LANTERNS), AreSeen(std::vector<float>{HIDDEN, 1.25f, 7.5f, 0.25f}));
    // L2's turn lasts as long as its own clip: 1.9 s in, past the default's length, it is still seen.
    EXPECT_THAT(Seen(director, 3.9, LANTERNS), AreSeen(std::vector<float>{0.9f, 0.4f, 19, 1.4f}));
}

TEST_F(AnimationRepeater, SwitchesObjectsOfTheSameNameTogetherAndAnimatesTheLaterGroup) {
    auto& stage = files.Spawn("TwinStage");
    auto& director = *stage.GetComponent<Director>();
    const auto seen = Seen(director, 1.25, {"A/Lanterns/L0", "B/Lanterns/M0", "B/Lanterns/M1"});
    EXPECT_TRUE(stage.Find("A/Lanterns")->IsActiveSelf());
    EXPECT_TRUE(stage.Find("B/Lanterns")->IsActiveSelf());
    EXPECT_THAT(seen, AreSeen(std::vector<float>{0, 0.25f, HIDDEN})) << "A's lantern is not in the group";
    EXPECT_EQ(stage.Find("A/Lanterns/L0")->GetComponent<Animator>()->Controller(), nullptr);
    Seen(director, 5.5, {});
    EXPECT_FALSE(stage.Find("A/Lanterns")->IsActiveSelf());
    EXPECT_FALSE(stage.Find("B/Lanterns")->IsActiveSelf());
}

}  // namespace
}  // namespace selvik
