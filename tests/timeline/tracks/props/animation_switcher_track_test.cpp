#include "timeline/tracks/props/animation_switcher_track.h"

#include <fmt/format.h>

#include "platform/timeline/director.h"
#include "support/scene_files.h"
#include "support/with_layers.h"
#include "timeline/binding/timeline_binding.h"

namespace selvik {
namespace {

/// A switcher clip over the objects Before<id>, After<id> and Door<id>.
std::string Clip(double start, double duration, const char* type, const std::string& id, bool withBefore = true,
                 const std::string& door = "Door") {
    return fmt::format(
        "{{start: {}, duration: {}, animationType: {}, {}afterObjectReference: {{objectName: BIND_After{}}}, "
        "animatorObjectReference: {{objectName: BIND_{}{}}}}}",
        start, duration, type,
        withBefore ? fmt::format("beforeObjectReference: {{objectName: BIND_Before{}}}, ", id) : "", id, door, id);
}

std::string Props(std::initializer_list<const char*> ids) {
    std::string props;
    for (const auto* id : ids)
        props +=
            fmt::format("  - {{name: Before{0}}}\n  - {{name: After{0}}}\n  - {{name: Door{0}, Animator: {{}}}}\n", id);
    return props;
}

struct AnimationSwitcher : WithLayers {
    // A door's x is how far its change from before to after has gone.
    SceneFiles files{{
        {"Clips/Open.yaml", "{length: 1, targets: [{position: {x: [[0, 0], [1, 1]]}}]}"},
        {"Types.yaml", "tracks:\n" +
                           [] {
                               std::string tracks;
                               const std::string clips[] = {
                                   Clip(1, 3, "Normal", "0"),
                                   Clip(1, 3, "Reverse", "1"),
                                   Clip(1, 3, "RoundTrip", "2"),
                                   Clip(1, 3, "Normal", "3", false),
                                   Clip(1, 3, "Normal", "4", true, "Plain"),
                                   Clip(0.35, 1.5, "RoundTrip", "5"),
                               };
                               for (const auto& clip : clips)
                                   tracks +=
                                       "  - {kind: AnimationSwitcherTrack, defaultAnimationClip: Clips/Open, "
                                       "clips: [" +
                                       clip + "]}\n";
                               return tracks;
                           }()},
        {"Pair.yaml", "tracks:\n  - {kind: AnimationSwitcherTrack, defaultAnimationClip: Clips/Open, clips: [" +
                          Clip(1, 2, "RoundTrip", "A") + ", " + Clip(4, 2, "Normal", "B") + "]}\n"},
        {"Stage.yaml", "name: Stage\nDirector: {}\nchildren:\n" + Props({"0", "1", "2", "5", "A", "B"}) +
                           "  - {name: After3}\n  - {name: Door3, Animator: {}}\n"
                           "  - {name: Before4}\n  - {name: After4}\n  - {name: Plain4}\n"},
    }};
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();

    ~AnimationSwitcher() override { TimelineBinding::ClearCache(); }

    void Bind(const std::string& timeline) {
        director.SetTimeline(files.Load<Timeline>(timeline));
        TimelineBinding::LoadCache();
        TimelineBinding::SetupBindPlayable(&director);
    }

    /// The objects of `id` that are on, with the door's x when it is.
    std::string Seen(const std::string& id) const {
        std::vector<std::string> on;
        for (const auto* side : {"Before", "After"})
            if (const auto* object = stage.Find(side + id); object && object->IsActiveSelf()) on.push_back(side);
        if (const auto* door = stage.Find("Door" + id); door && door->IsActiveSelf())
            on.push_back(fmt::format("Door@{:.2f}", door->transform.LocalPosition().x));
        return fmt::format("{}", fmt::join(on, " "));
    }

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(AnimationSwitcher, PosesEachTypeBeforeDuringAndAfterItsClip) {
    // Clips of 3 s from 1 s with a 1 s change: Normal, Reverse, RoundTrip, Normal without a before object, and one
    // whose animator object has no animator, which leaves its objects alone; last a RoundTrip from 0.35 s shorter than
    // two changes, whose "Go" comes first.
    Bind("Types");
    const struct {
        double time;
        std::vector<std::string> seen;
    } cases[] = {
        {0.5, {"Before", "After", "Before", "Door@0.00", "Before After", "Door@0.15"}},
        {1.25, {"Door@0.25", "Door@0.75", "Door@0.25", "Door@0.25", "Before After", "Door@0.90"}},
        {2.5, {"After", "Before", "After", "After", "Before After", "Before"}},
        {3.75, {"After", "Before", "Door@0.25", "After", "Before After", "Before"}},  // RoundTrip comes back
        {4.5, {"After", "Before", "Before", "After", "Before After", "Before"}},
    };
    for (const auto& each : cases) {
        Show(each.time);
        for (int id = 0; id < 6; ++id) EXPECT_EQ(Seen(std::to_string(id)), each.seen[id]) << each.time << " " << id;
    }
    EXPECT_EQ(stage.Find("Door0")->GetComponent<Animator>()->speed, 0) << "the clock poses it, not the animator";
}

TEST_F(AnimationSwitcher, KeepsTheLastFrameOfAClipInTheGapBeforeTheNext) {
    Bind("Pair");
    const struct {
        double time;
        const char* a;
        const char* b;
    } frames[] = {
        {0.5, "Before", "Before"},    {1.5, "Door@0.50", "Before"}, {2.9, "Door@0.10", "Before"},  // A comes back
        {3.5, "Door@0.10", "Before"},  // the gap changes nothing
        {4.5, "Before", "Door@0.50"},  // A has passed, and is back in its before state
        {6, "Before", "After"},        // a clip's end is still its own
        {7, "Before", "After"},
    };
    for (const auto& each : frames) {
        Show(each.time);
        EXPECT_EQ(Seen("A"), each.a) << each.time;
        EXPECT_EQ(Seen("B"), each.b) << each.time;
    }
    // Nothing is given back when the graph stops.
    director.Stop();
    EXPECT_EQ(Seen("B"), "After");
}

}  // namespace
}  // namespace selvik
