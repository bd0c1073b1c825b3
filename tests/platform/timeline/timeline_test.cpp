/*
 * Checks how timelines load from YAML and how their tracks answer which clips are under way at a
 * time, how much those weigh and which one ended last. Some tests build clips and tracks in
 * memory, while the fixture loads small assets from texts it holds itself. A track search yields
 * indices into the track's clips, so the expected numbers rest on the clips lying in the order of
 * their starts. Loading brings about that order, whereas a track built by hand must come with it.
 */
#include "platform/timeline/timeline.h"

#include <gmock/gmock.h>

#include "platform/math/random.h"
#include "platform/timeline/track_mixer.h"
#include "support/log_capture.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

TimelineClip ClipAt(double start, double duration) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    return clip;
}

TEST(TimelineClip, WeighsOneOnItsSpanAndFollowsItsEasesAtTheEdges) {
    auto plain = ClipAt(1, 2);
    auto eased = plain;
    eased.easeIn = 0.5;
    eased.easeOut = 1;
    auto curved = eased;
    curved.easeInCurve = Curve::EaseInOut();
    // A span includes its start and excludes its end, so the plain clip weighs 1 at 1 and 0 at 3.
    // An ease divides the time since the start, or until the end, by its length: 1.25 is 0.25 into
    // an ease of 0.5 and gives 0.5. A curve bends that share, so 1.125 gives 0.25 and then 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625.
    const struct {
        // Only a reference, so the clips named in the table must outlive it.
        const TimelineClip& clip;
        double time;
        double weight;
    } cases[] = {
        {plain, 0.999, 0},        {plain, 1, 1},       {plain, 2.999, 1},  {plain, 3, 0},     {eased, 1, 0},
        {eased, 1.25, 0.5},       {eased, 1.5, 1},     {eased, 2.5, 0.5},  {eased, 2.9, 0.1}, {eased, 3, 0},
        {curved, 1.125, 0.15625}, {curved, 1.25, 0.5}, {curved, 2.5, 0.5},
    };
    for (const auto& row : cases) EXPECT_NEAR(row.clip.Weight(row.time), row.weight, 1e-4) << row.time;
}

TEST(TimelineClip, StartsInsideItsSourceAtItsOwnSpeed) {
    auto clip = ClipAt(1, 4);
    clip.clipIn = 2;
    clip.speed = 0.5;
    // Local time is clipIn + (time - start) * speed, which at 3 makes 2 + 2 * 0.5 = 3.
    EXPECT_DOUBLE_EQ(clip.LocalTime(1), 2);
    EXPECT_DOUBLE_EQ(clip.LocalTime(3), 3);
}

class Timelines : public testing::Test {
protected:
    // Once sorted, Body's clips span 0 to 2, 1 to 3 and 2 to 3. Must stay declared before show,
    // whose initializer loads from it.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: AnimationTrack
    name: Body
    clips: [{start: 1, duration: 2}, {start: 0, duration: 2, name: First}, {start: 2, duration: 1, clipIn: 0.5}]
  - {kind: ActivationTrack, name: Lamp, muted: true, clips: [{start: 0, duration: 1}, {start: 1, duration: 1}]}
  - {kind: ActivationTrack, name: Empty})"},
        {"Long.yaml", "{duration: 10, tracks: [{kind: ActivationTrack, clips: [{start: 0, duration: 2}]}]}"},
        {"Odd.yaml", "{tracks: [{kind: CurtainTrack}]}"},
        {"Stray.yaml", "{tracks: [{kind: ActivationTrack, clips: [{start: 0, duration: 1, colour: red}]}]}"},
        {"Backwards.yaml", "{tracks: [{kind: ActivationTrack, clips: [{start: 0, duration: -1}]}]}"},
        {"Eased.yaml", R"(
tracks:
  - {kind: ActivationTrack, clips: [{start: 0, duration: 2, easeIn: 1}, {start: 3, duration: 2, easeOut: 1}]}
  - {kind: ActivationTrack, clips: [{start: 0, duration: 2, easeIn: 0.5, easeOut: 0.5}]}
  - {kind: AnimationTrack, clips: [{start: 0, duration: 2, easeIn: 1}]})"},
    }};
    std::shared_ptr<Timeline> show = files.Load<Timeline>("Show");

    std::vector<int> ClipsAt(const TimelineTrack& track, double time) {
        std::vector<int> found;
        track.FindClipsAt(time, found);
        return found;
    }
    // Weighs just the clips that the search finds, in its order, so the length of the result also
    // tells how many were found.
    std::vector<float> WeightsAt(const TimelineTrack& track, double time) {
        std::vector<float> weights;
        for (const int index : ClipsAt(track, time)) weights.push_back(track.clips[index].Weight(time));
        return weights;
    }
};

TEST_F(Timelines, KeepTheirOutputsInOrderAndTheirClipsInTheOrderOfTheirStarts) {
    ASSERT_EQ(show->tracks.size(), 3u);
    EXPECT_EQ(show->tracks[0].name, "Body");
    EXPECT_EQ(show->FindTrack("Lamp"), &show->tracks[1]);
    EXPECT_EQ(show->FindTrack("Curtain"), nullptr);
    EXPECT_TRUE(show->tracks[1].muted);
    EXPECT_EQ(show->tracks[0].clips[0].name, "First");
    // Show gives no duration and gets the latest end of its clips, 3. Long keeps the 10 it states
    // although its clip ends at 2.
    EXPECT_DOUBLE_EQ(show->duration, 3);
    EXPECT_DOUBLE_EQ(files.Load<Timeline>("Long")->duration, 10);
}

TEST_F(Timelines, CrossFadeOverlapsOnlyOnTracksThatBlend) {
    const auto& body = show->tracks[0];
    // The first two clips overlap from 1 to 2. At 1 the second has begun and is found, but its
    // fade still gives it 0.
    EXPECT_EQ(WeightsAt(body, 1), (std::vector<float>{1, 0}));
    EXPECT_EQ(WeightsAt(body, 1.5), (std::vector<float>{0.5f, 0.5f}));
    // The middle clip fades out into the last over the whole of it.
    EXPECT_EQ(WeightsAt(body, 2.5), (std::vector<float>{0.5f, 0.5f}));
    const auto& lamp = show->tracks[1];
    // Lamp's clips meet at 1 without overlapping, and since an end is exclusive only the second is
    // found. Being muted does not hide a track's clips from the search.
    EXPECT_EQ(ClipsAt(lamp, 1), (std::vector<int>{1}));
    EXPECT_EQ(WeightsAt(lamp, 1), (std::vector<float>{1}));
}

class NoMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

TEST_F(Timelines, WeighClipsOfKindsThatDoNotBlendOneFromEndToEndAndSaySoOnce) {
    // Must exist before the asset is loaded, or messages from loading would be missed.
    const LogCapture log;
    const auto eased = files.Load<Timeline>("Eased");
    // Were the eases followed, the first track would weigh 0, 0.25 and 1 at these times, and the
    // second 0, 0.5 and 0.2.
    for (const double time : {0.0, 0.25, 1.9})
        for (const auto& track : {eased->tracks[0], eased->tracks[1]})
            EXPECT_EQ(WeightsAt(track, time), (std::vector<float>{1})) << time;
    EXPECT_EQ(WeightsAt(eased->tracks[0], 4.75), (std::vector<float>{1}));
    EXPECT_EQ(WeightsAt(eased->tracks[2], 0.25), (std::vector<float>{0.25f})) << "an animation track blends";
    const auto lines = log.Lines();
    // Three clips on two activation tracks have eases, yet one line covers them. The search is
    // case-sensitive, so the name Eased alone does not count as a match.
    ASSERT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.find("ease") != line.npos; }), 1)
        << testing::PrintToString(lines);
    EXPECT_THAT(lines,
                testing::Contains(testing::AllOf(testing::HasSubstr("Eased"), testing::HasSubstr("ActivationTrack"),
                                                 testing::Not(testing::HasSubstr("AnimationTrack")))));
}

TEST_F(Timelines, KeepTheirKindsWhileMoreKindsAreEntered) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int index = 0; index < 200; ++index) made.push_back("LateTrack" + std::to_string(index));
        return made;
    }();
    // The tracks of show already refer to their kinds, so this growth would expose a registry that
    // moves its entries when it runs out of room.
    for (const auto& name : names) TrackKinds::Add(TrackKindOf<NoTrackData, NoMixer>(name));
    EXPECT_EQ(show->tracks[0].kind->name, "AnimationTrack");
    EXPECT_TRUE(show->tracks[0].kind->blends);
    EXPECT_EQ(TrackKinds::Find("LateTrack199")->name, "LateTrack199");
}

TEST_F(Timelines, RefuseUnknownKindsFieldsAndNegativeSpans) {
    for (const char* path : {"Odd", "Stray", "Backwards"}) EXPECT_THROW(files.Load<Timeline>(path), AssetError) << path;
}

TEST(TimelineTrack, FindsTheClipsUnderWayAsAScanOfEveryClipWould) {
    // Long clips that lie over many short ones are the case that an early stop of the search gets wrong.
    Random::Seed(7);
    TimelineTrack track;
    for (int i = 0; i < 300; ++i) {
        const double start = Random::Between(0.0f, 1000.0f);
        // Every 25th clip lasts 50 to 400, the others at most 5.
        track.clips.push_back(
            ClipAt(start, i % 25 == 0 ? Random::Between(50.0f, 400.0f) : Random::Between(0.0f, 5.0f)));
    }
    std::ranges::sort(track.clips, {}, &TimelineClip::start);
    // reachedEnd holds the latest end among a clip and those before it: ends of 3, 9 and 5 give 3,
    // 9 and 9. It must be built after sorting, because it follows the order of the clips.
    double reached = -INFINITY;
    for (const auto& clip : track.clips) track.reachedEnd.push_back(reached = std::max(reached, clip.End()));

    for (int step = 0; step < 2000; ++step) {
        const double time = step * 0.6;
        // Without eases a clip weighs 1 on its span and 0 elsewhere, so a positive weight means
        // under way. Indices are gathered upwards, and the search must return them in that order
        // too.
        std::vector<int> expected;
        for (int i = 0; i < static_cast<int>(track.clips.size()); ++i)
            if (track.clips[i].Weight(time) > 0) expected.push_back(i);
        std::vector<int> found;
        track.FindClipsAt(time, found);
        ASSERT_EQ(found, expected) << time;
    }
}

TEST(TimelineTrack, NamesTheClipThatEndedLastBeforeATime) {
    TimelineTrack track;
    track.clips = {ClipAt(0, 3), ClipAt(1, 4), ClipAt(2, 1)};
    // The clips end at 3, 5 and 3. An end equal to the time does not count as before it, so 3
    // still gives -1 and 5 still gives 0. Of the two that end at 3, the earlier in the list is
    // named.
    const struct {
        double time;
        int clip;
    } cases[] = {{2, -1}, {3, -1}, {3.5, 0}, {4, 0}, {5, 0}, {6, 1}};
    for (const auto& row : cases) EXPECT_EQ(track.LastEndedBefore(row.time), row.clip) << row.time;
}

}  // namespace
}  // namespace selvik
