/*
 * Runs TimelineWrapper::Initialize over set lists built from content in memory and checks what it
 * leaves behind: effect objects in the scene, a template slot per entry, bindings into the effects
 * and muted tracks. Begin installs the layers, track kinds and bundles before a test body runs.
 * Prepare then steps frames until the routine is done, and DirectorOf reads the outcome back
 * through the static TimeLinePlayableCache. Because that cache is shared, a test compares against
 * the state of its latest Prepare call.
 */
#include "timeline/prepare/timeline_wrapper.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/util/scene_object_util.h"
#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

// Mixer for the track kinds registered below. The tests read a track's muted flag and never its
// output, so a frame needs no work.
class Inert : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

/// "Lit" binds into the stage effect "Glow" and holds a nested, inactive director; "Plain" has no stage effect;
/// "Bare" has no director.
class Preparation : public testing::Test {
protected:
    static bool Begin() {
        RegisterLayers();
        // The avatar track comes with the avatar layer's tracks; a kind of its own stands for one derived from audio.
        if (!TrackKinds::Find("AvatarAnimationTrack"))
            TrackKinds::Add(TrackKindOf<NoTrackData, Inert>("AvatarAnimationTrack"));
        // Begin runs again for the next test in the same process; the Find checks keep a kind from
        // being added twice.
        if (!TrackKinds::Find("LoudAudioTrack")) TrackKinds::Add(TrackKindOf<NoTrackData, Inert>("LoudAudioTrack"));
        UseContentKeys();
        packer::FileSet files;
        // Voice and Body are expected to follow the audio and motion switches, Loud has a kind of
        // its own that must stay unmuted, and BIND_TL_Spark must bind to the object Spark under
        // Glow.
        files["Timelines/Lit.bundle/Show.yaml"] = R"(
tracks:
  - {kind: AudioTrack, name: Voice}
  - {kind: AvatarAnimationTrack, name: Body}
  - {kind: LoudAudioTrack, name: Loud}
  - {kind: ActivationTrack, name: BIND_TL_Spark}
  - {kind: TimelineEffectNameTrack, timelineEffectName: Glow})";
        files["Timelines/Lit.bundle/Inner.yaml"] = R"(
tracks:
  - {kind: AudioTrack, name: Voice}
  - {kind: AvatarAnimationTrack, name: Body})";
        // Inner repeats the track names of Show, so the mute test can query the root's and the
        // nested director's timeline in the same way.
        files["Timelines/Lit.bundle/Lit.yaml"] =
            "{Director: {timeline: Show}, children: [{name: Nested, active: false, Director: {timeline: Inner}}]}";
        files["Timelines/Plain.bundle/Show.yaml"] = "{duration: 3, tracks: [{kind: AudioTrack, name: Voice}]}";
        files["Timelines/Plain.bundle/Plain.yaml"] = "{Director: {timeline: Show}}";
        files["Timelines/Bare.bundle/Bare.yaml"] = "{name: Bare}";
        files["Effects/Glow.bundle/Glow.yaml"] = "{name: Glow, position: [1, 2, 3], children: [{name: Spark}]}";
        InstallContent("Corvi", files);
        return true;
    }

    // Entry("Lit", "Glow") gives the path Corvi/Timelines/Lit and the effect path
    // Corvi/Effects/Glow, matching the bundles installed by Begin. Without an effect the path
    // stays empty instead of ending in a bare folder.
    static PlayableInfo Entry(const std::string& name, const std::string& effect = "") {
        return {.displayName = name,
                .path = "Corvi/Timelines/" + name,
                .effectPath = effect.empty() ? "" : "Corvi/Effects/" + effect};
    }

    /// Frames until the preparation has finished.
    static int Prepare(std::vector<PlayableInfo> setList, bool isAudioEnabled = true, bool isMotionEnabled = true) {
        const auto handle =
            Routines::Start(TimelineWrapper::Initialize(std::move(setList), isAudioEnabled, isMotionEnabled));
        int frames = 0;
        // The limit of 100 frames turns a routine that hangs into a failed expectation instead of
        // an endless loop.
        while (!handle.IsDone() && frames < 100) {
            StepFrames();
            ++frames;
        }
        EXPECT_TRUE(handle.IsDone());
        return frames;
    }

    // The index is the position in the set list. The slot must hold a template with a director,
    // since both results are dereferenced unchecked.
    static Director& DirectorOf(int entry) {
        return *TransformExtension::GetRootComponentInChildren<Director>(
            TimeLinePlayableCache::TimelineTemplates().at(entry)->Root());
    }

    // GoogleTest builds a new fixture object per test, so this initializer runs Begin before the
    // test body.
    bool begun = Begin();
};

TEST_F(Preparation, MakesTheStageEffectsCachesEveryEntryAndBindsIntoTheEffect) {
    const LogCapture log;
    Prepare({Entry("Lit", "Glow"), Entry("Missing", "Nothing"), Entry("Bare"), Entry("Plain")});

    auto* glow = FindObject("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Name(), "Glow");
    EXPECT_EQ(glow->transform.Position(), Vec3(1, 2, 3));
    // An effect that cannot be loaded leaves no object behind, and the one that was made must not
    // keep the "(Clone)" suffix.
    EXPECT_EQ(FindObject("Nothing"), nullptr);
    EXPECT_EQ(FindObject("Glow(Clone)"), nullptr);

    const auto& templates = TimeLinePlayableCache::TimelineTemplates();
    // An entry that fails to load keeps its slot as null, so the indices still match the set list.
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_NE(templates[0], nullptr);
    EXPECT_EQ(templates[1], nullptr);
    EXPECT_NE(templates[2], nullptr);
    EXPECT_NE(templates[3], nullptr);
    EXPECT_THAT(TimeLinePlayableCache::StageEffectObjectNames(), testing::ElementsAre("Glow", "Nothing", "", ""));

    auto* spark = glow->Find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(DirectorOf(0).Binding("BIND_TL_Spark"), spark);
    // Only the template that is gone is reported; the one without a director is passed over.
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(TimelineWrapper::CACHE_GONE_ERROR)).Times(1));
}

TEST_F(Preparation, TakesAFrameOnlyForEachStageEffectItMakes) {
    // This run without effects is the baseline, so the test does not depend on how many frames the
    // rest of the preparation takes.
    const int plain = Prepare({Entry("Lit"), Entry("Plain")});
    EXPECT_EQ(Prepare({Entry("Lit", "Nothing"), Entry("Plain")}), plain);
    EXPECT_EQ(Prepare({Entry("Lit", "Glow"), Entry("Plain")}), plain + 1);
}

TEST_F(Preparation, MutesAudioAndBodyTracksOfEveryDirectorByWhatTheVisitPlays) {
    struct Case {
        bool audio, motion;
    };
    for (const auto [audio, motion] : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "audio " << audio << ", motion " << motion);
        // Preparing again with other switches must also unmute what the previous round muted, for
        // example Voice when going from {false, true} to {true, false}.
        Prepare({Entry("Lit"), Entry("Plain")}, audio, motion);
        auto& root = DirectorOf(0);
        auto& nested = *root.Owner().Child(0).GetComponent<Director>();
        for (auto* timeline : {root.GetTimeline().get(), nested.GetTimeline().get()}) {
            EXPECT_EQ(timeline->FindTrack("Voice")->muted, !audio);
            EXPECT_EQ(timeline->FindTrack("Body")->muted, !motion);
        }
        EXPECT_FALSE(root.GetTimeline()->FindTrack("Loud")->muted);
        EXPECT_EQ(DirectorOf(1).GetTimeline()->FindTrack("Voice")->muted, !audio);
    }
}

}  // namespace
}  // namespace selvik
