/*
 * Checks how the mixing rules choose and combine the clips of a track, first through a director
 * that evaluates a timeline, then on bare lists of weights. In the fixture tests a small mixer
 * runs inside the evaluation and leaves its picks in a shared global, which is read right after
 * Show. The other tests call the rules directly and need no scene.
 */
#include "timeline/tracks/mixing.h"

#include "support/scene_files.h"

namespace selvik {
namespace {

/// Writes down, per frame, which clip each rule picks.
struct Picks {
    // Starts at -2, neither an index nor the -1 for "no clip", so a mixer that has not run yet
    // cannot pass for one that found nothing.
    int firstActive = -2;
    int lastActiveWins = -2;
    int inputsAtOne = 0;
};
Picks picks;

class PickMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        const auto* first = FirstActive(frame.inputs);
        picks.firstActive = first ? first->index : -1;
        // Reset first, because the callback is not called when no clip is heavy enough, and the
        // pick of an earlier frame would stay.
        picks.lastActiveWins = -1;
        ForEachLastActiveWins(frame.inputs, [](const ClipInput& input) { picks.lastActiveWins = input.index; });
        picks.inputsAtOne = static_cast<int>(
            std::ranges::count_if(frame.inputs, [](const ClipInput& input) { return input.weight == 1; }));
    }
};

// The index is the list's size before the push, so {0.25, 0.5} gets the indices 0 and 1.
std::vector<ClipInput> Inputs(std::initializer_list<float> weights) {
    std::vector<ClipInput> inputs;
    for (const float weight : weights) inputs.push_back({.index = static_cast<int>(inputs.size()), .weight = weight});
    return inputs;
}

class Mixing : public testing::Test {
protected:
    static bool Begin() {
        TrackKinds::Add(TrackKindOf<NoTrackData, PickMixer>("PickTrack"));
        return true;
    }

    // Members are initialised in order: the track kind must be known before the files that name it
    // are loaded and spawned below.
    bool begun = Begin();
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - {kind: PickTrack, clips: [{start: 0, duration: 2}, {start: 2, duration: 1}, {start: 2.5, duration: 2}]}
  - {kind: ActivationTrack, clips: [{start: 1, duration: 2}, {start: 0, duration: 5}, {start: 4, duration: 1}]})"},
        {"Stage.yaml", "{Director: {timeline: Show}}"},
    }};
    Director& director = *files.Spawn("Stage").GetComponent<Director>();

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(Mixing, PickOneClipAtABoundaryAndTheRightOneWhereClipsOverlap) {
    const struct {
        double time;
        int firstActive;
        int lastActiveWins;
        // A clip holds its start but not its end: at 2 only clip 1 counts. At 2.75 clips 1 (2 to
        // 3) and 2 (2.5 to 4.5) both have the full weight, so the two rules differ.
        int inputsAtOne;
    } cases[] = {{1.999, 0, 0, 1}, {2, 1, 1, 1}, {2.75, 1, 2, 2}, {3.5, 2, 2, 1}};
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_EQ(picks.firstActive, each.firstActive) << each.time;
        EXPECT_EQ(picks.lastActiveWins, each.lastActiveWins) << each.time;
        EXPECT_EQ(picks.inputsAtOne, each.inputsAtOne) << each.time;
    }
}

TEST(MixingRules, CountWeightsAgainstTheirThresholds) {
    const struct {
        std::vector<ClipInput> inputs;
        int firstActive;
        bool anyActive;
        int lastActiveWins;
        float sumFromZero;
        // Weights of 1e-4 and 0.0005 are active, yet too light for the last-wins rule and the sum
        // from zero. The sum with a default counts them and gives the default the rest, even a
        // negative one: {1, 0.0005} leaves -0.0005 * 10 = -0.005.
        float sumWithDefault;
    } cases[] = {
        {Inputs({}), -1, false, -1, 0, 10},
        {Inputs({0, 0}), -1, false, -1, 0, 10},
        {Inputs({0, 1e-4f}), 1, true, -1, 0, 10 * (1 - 1e-4f) + 2e-4f},
        {Inputs({0.25f, 0.5f}), 0, true, 1, 0.25f * 1 + 0.5f * 2, 0.25f + 1 + 2.5f},
        {Inputs({1, 0.0005f}), 0, true, 0, 1, 1 + 0.001f - 0.005f},
    };
    for (const auto& each : cases) {
        const auto* first = FirstActive(each.inputs);
        EXPECT_EQ(first ? first->index : -1, each.firstActive);
        EXPECT_EQ(AnyActive(each.inputs), each.anyActive);
        int last = -1;
        ForEachLastActiveWins(each.inputs, [&](const ClipInput& input) { last = input.index; });
        EXPECT_EQ(last, each.lastActiveWins);
        // Each clip's value is its place plus one.
        const auto value = [](const ClipInput& input) { return static_cast<float>(input.index + 1); };
        EXPECT_FLOAT_EQ(WeightedSumFromZero(std::span<const ClipInput>(each.inputs), 0.0f, value), each.sumFromZero);
        EXPECT_NEAR(WeightedSumWithDefault(std::span<const ClipInput>(each.inputs), 10.0f, value), each.sumWithDefault,
                    1e-5);
    }
}

TEST(MixingRules, WriteAFlagOnlyWhenItChangesAndRestoreADefaultOnce) {
    ChangedFlag flag;
    // The first value counts as a change even when it is false, as there is none before it to
    // compare with.
    EXPECT_TRUE(flag.Take(false));
    EXPECT_FALSE(flag.Take(false));
    EXPECT_TRUE(flag.Take(true));

    CapturedDefault<int> fallback;
    int target = 3;
    EXPECT_EQ(fallback.Capture([&] { return target; }), 3);
    target = 7;
    EXPECT_EQ(fallback.Capture([&] { return target; }), 3) << "taken on the first frame only";
    fallback.Restore([&](int value) { target = value; });
    EXPECT_EQ(target, 3);
    // The first Restore used up the captured 3, so the second one must not call its writer and 7
    // stays.
    target = 7;
    fallback.Restore([&](int value) { target = value; });
    EXPECT_EQ(target, 7);
}

TEST(MixingRules, MeasureProgressThroughAClip) {
    TimelineClip clip;
    clip.start = 2;
    clip.duration = 4;
    const ClipInput input{.clip = &clip, .weight = 1, .localTime = 1};
    EXPECT_DOUBLE_EQ(ClipProgress(input, 1), 0);
    EXPECT_DOUBLE_EQ(ClipProgress(input, 3), 0.25);
    // Time 7 is past the clip's end at 6; (7 - 2) / 4 = 1.25 is held to 1, as time 1 is held to 0.
    EXPECT_DOUBLE_EQ(ClipProgress(input, 7), 1);
    EXPECT_DOUBLE_EQ(LocalClipProgress(input), 0.25);
}

TEST_F(Mixing, NameTheClipThatEndedLastBeforeTheDirectorsTime) {
    const auto& track = director.GetTimeline()->tracks[1];
    // In the order of their starts, the clips end at 5, 3 and 5.
    const struct {
        double time;
        // The end must lie strictly before the time, so at 3 the clip that ends at 3 does not
        // count yet. At 6 clips 0 and 2 tie with ends at 5, and the lower index is given.
        int previous;
    } cases[] = {{2, -1}, {3, -1}, {4, 1}, {5, 1}, {6, 0}};
    for (const auto& each : cases) {
        director.SetTime(each.time);
        EXPECT_EQ(TimelineUtil::GetPrevClipIndex(director, track), each.previous) << each.time;
    }
}

}  // namespace
}  // namespace selvik
