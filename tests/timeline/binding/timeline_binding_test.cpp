/*
 * Checks how timeline tracks, control clips and bindable fields find their scene objects by the
 * prefixes in their names. The fixture registers two track kinds of its own, spawns a stage,
 * begins a binding pass with LoadCache and only then adds more objects, so that the lookups give
 * different answers. Tests hand effect objects to the pass with Add and Flush, call
 * SetupBindPlayable on a director and read back what it bound.
 */
#include "timeline/binding/timeline_binding.h"

#include <gmock/gmock.h>

#include "platform/animation/animator.h"
#include "support/log_capture.h"
#include "support/scene_files.h"
#include "timeline/binding/bindable_field.h"
#include "timeline/registry.h"

namespace selvik {
namespace {

/// A kind whose settings hold one field, and one whose clips hold one each.
struct FollowSettings : ITimelineBindable {
    // Gives out the field itself, so the binding can write the name it makes into this object.
    std::vector<TimelineBindableField*> BindableFields() override { return {&target}; }

    TimelineBindableField target;

    SELVIK_DATA(FollowSettings, target)
};

struct PickClip : ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override { return {&field}; }

    TimelineBindableField field;

    SELVIK_DATA(PickClip, field)
};

// Does nothing per frame, so the test's own kinds have no effect beyond their binding.
class Inert : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

using TimelineBinding::TimelineBindingTargetType;

class Binding : public testing::Test {
protected:
    static bool Begin() {
        RegisterShow();
        // Each kind is registered twice under one name: in TrackKinds with its data and mixer, and
        // in BindableKinds with where its fields lie, in the track's settings or in each clip.
        TrackKinds::Add(TrackKindOf<NoTrackData, Inert, FollowSettings>("FollowTrack"));
        TrackKinds::Add(TrackKindOf<PickClip, Inert>("PickTrack"));
        BindableKinds::Add(BindableTrackOf<FollowSettings>("FollowTrack"));
        BindableKinds::Add(ClipBindableTrackOf<PickClip>("PickTrack"));
        return true;
    }

    // The pass is kept behind static functions and would otherwise carry over into the next test.
    ~Binding() override { TimelineBinding::ClearCache(); }

    // Declared before `files` and the spawned objects, so the track kinds exist by the time a
    // timeline that uses them is loaded.
    bool begun = Begin();
    // Tests reach tracks by their index: in Show the FollowTrack is 7 and the PickTrack 8, in
    // Plain the FollowTrack is 1. A track put in before these shifts them.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - {kind: ActivationTrack, name: BIND_CM_Lamp}
  - {kind: ActivationTrack, name: BIND_Lamp}
  - {kind: ActivationTrack, name: Lamp}
  - {kind: ActivationTrack, name: BIND_TL_Glow}
  - {kind: ActivationTrack, name: BIND_Kept}
  - {kind: TimelineEffectNameTrack, timelineEffectName: Effect}
  - {kind: ControlTrack, name: BIND_Spot, clips: [{start: 0, duration: 1, source: a}, {start: 1, duration: 1, source: b}]}
  - {kind: FollowTrack, name: BIND_Lamp, target: {objectName: BIND_TL_Glow}}
  - {kind: PickTrack, clips: [{start: 0, duration: 1, field: {objectName: Spot}}, {start: 1, duration: 1, field: {objectName: Nowhere}}]})"},
        {"Plain.yaml", R"(
tracks:
  - {kind: ActivationTrack, name: BIND_TL_Glow}
  - {kind: FollowTrack, target: {objectName: BIND_Spot}})"},
        {"Front.yaml", "{name: Front}"},
        {"Dance.yaml", R"(
tracks:
  - {kind: AnimationTrack, name: BIND_Dancer}
  - {kind: ActivationTrack, name: BIND_Dancer}
  - {kind: AnimationTrack, name: BIND_Dancer})"},
        {"Duo.yaml", "{name: Duo, Director: {timeline: Dance}, children: [{name: Dancer, Animator: {}}]}"},
        {"Stage.yaml", R"(
name: Stage
Director: {timeline: Show, bindings: {BIND_Kept: Spot}, references: {b: Lamp}}
children: [{name: Lamp}, {name: Spot}, {name: Inner, active: false, Director: {timeline: Plain}}])"},
        {"Effect.yaml", "{name: Effect, children: [{name: Glow}]}"},
        {"Second.yaml", "{name: Second, children: [{name: Glow}]}"},
        {"Other.yaml",
         "{name: Other, TimelineEffectNameComponent: {timelineEffectName: Second}, Director: {timeline: Show}}"},
    }};

    /// Under the name of its template, as the venue's objects have theirs.
    SceneObject& Spawn(const std::string& path) {
        auto& object = files.Spawn(path);
        object.SetName(path);
        return object;
    }

    // The first root, so the late Lamp below it comes ahead of the stage's own.
    SceneObject& front = Spawn("Front");
    SceneObject& stage = Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
    SceneObject& duo = Spawn("Duo");
    // Begins the pass with the front, the stage and the duo in the scene. The effect object is
    // spawned after it and counts as one only once a test adds it.
    TransformCaches& effects = TimelineBinding::LoadCache();
    SceneObject& effect = Spawn("Effect");
    // Made after the pass began: only the index of everything below the roots at binding time sees it.
    SceneObject& lateLamp = SceneObject::Create("Lamp", &front);

    TimelineTrack& Track(Director& on, int index) { return on.GetTimeline()->tracks[index]; }
    // The field inside the timeline itself, which directors that share the timeline share too.
    TimelineBindableField& Follow(Director& on, int index) {
        return const_cast<FollowSettings&>(Track(on, index).Settings<FollowSettings>()).target;
    }
};

// The longer prefixes also begin with "BIND_", so they have to be tried first; otherwise
// "BIND_CM_Lamp" would give the object "CM_Lamp". A prefix counts only at the start and in
// capitals. "BIND_" alone gives an empty name, which differs from having none.
TEST(TimelineBindingInfo, ParsesThePrefixOfABindingName) {
    const struct {
        const char* name;
        TimelineBindingTargetType type;
        std::optional<std::string> object;
    } cases[] = {
        {"BIND_CM_Lamp", TimelineBindingTargetType::Common, "Lamp"},
        {"BIND_TL_Glow", TimelineBindingTargetType::Timeline, "Glow"},
        {"BIND_Lamp", TimelineBindingTargetType::Any, "Lamp"},
        {"BIND_", TimelineBindingTargetType::Any, ""},
        {"Lamp_BIND_", TimelineBindingTargetType::None, std::nullopt},
        {"bind_Lamp", TimelineBindingTargetType::None, std::nullopt},
    };
    for (const auto& each : cases) {
        const TimelineBinding::TimelineBindingInfo info(each.name);
        EXPECT_EQ(info.BindingTargetType, each.type) << each.name;
        EXPECT_EQ(info.BindingObjectName, each.object) << each.name;
    }
}

// A track of one name as another binds to what its own kind takes there.
TEST_F(Binding, BindsEachTrackByItselfThoughOthersShareItsName) {
    auto& dance = *duo.GetComponent<Director>();
    TimelineBinding::SetupBindPlayable(&dance);
    auto& dancer = *duo.Find("Dancer");
    // All three tracks are called BIND_Dancer, so they are looked up by track and not by name: the
    // animation tracks hold the Animator, the activation track the object.
    EXPECT_EQ(dance.Binding(Track(dance, 0)), dancer.GetComponent<Animator>());
    EXPECT_EQ(dance.Binding(Track(dance, 1)), &dancer);
    EXPECT_EQ(dance.Binding(Track(dance, 2)), dancer.GetComponent<Animator>());
    // Without a clip the activation track switches the object off.
    dance.SetTime(0);
    dance.Evaluate();
    EXPECT_FALSE(dancer.IsActiveSelf());
}

TEST_F(Binding, FindsEachTrackWhereItsPrefixSays) {
    // Without this the BIND_TL_ names would have no effect object to search.
    effects.Add(&effect);
    effects.Flush();
    TimelineBinding::SetupBindPlayable(&director);
    auto* stageLamp = stage.Find("Lamp");
    auto* spot = stage.Find("Spot");
    EXPECT_EQ(director.Binding("BIND_CM_Lamp"), stageLamp) << "the common index is the scenes as the pass began";
    EXPECT_EQ(director.Binding("BIND_Lamp"), &lateLamp) << "the any index is the roots' objects as they stand now";
    // Objects called Lamp exist, but a track without a prefix is left unbound.
    EXPECT_EQ(director.Binding("Lamp"), nullptr);
    EXPECT_EQ(director.Binding("BIND_TL_Glow"), effect.Find("Glow"));
    EXPECT_EQ(director.Binding("BIND_Kept"), spot) << "a binding that the template holds stays";
    // The source "a" has no reference of its own in the template and takes the object that its
    // track, BIND_Spot, names.
    EXPECT_EQ(director.Reference("a"), spot);
    EXPECT_EQ(director.Reference("b"), stageLamp) << "a control clip's source that is set stays";

    auto& follow = Follow(director, 7);
    // The field gets a made-up name of 32 hexadecimal digits, under which each director keeps the
    // object it resolves to.
    EXPECT_EQ(follow.exposedName.size(), 32u);
    EXPECT_EQ(follow.exposedName.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(follow.Resolve(director), effect.Find("Glow"));
    const auto& picks = Track(director, 8).clips;
    EXPECT_EQ(picks[0].Data<PickClip>().field.Resolve(director), spot) << "a name without a prefix is looked up whole";
    // No object is called Nowhere, so the second clip's field resolves to nothing.
    EXPECT_EQ(picks[1].Data<PickClip>().field.Resolve(director), nullptr);
}

TEST_F(Binding, BindsTheDirectorsBelowWithTheParentsEffectObject) {
    effects.Add(&effect);
    effects.Flush();
    TimelineBinding::SetupBindPlayable(&director);
    // Plain has no effect name track, so the inner director can only find Glow through the stage's
    // effect. It is bound although its object is inactive.
    auto& inner = *stage.Find("Inner")->GetComponent<Director>();
    EXPECT_EQ(inner.Binding("BIND_TL_Glow"), effect.Find("Glow"));
    EXPECT_EQ(Follow(inner, 1).Resolve(inner), stage.Find("Spot"));
}

TEST_F(Binding, ReportsATimelineNameWithoutAnEffectObjectAndBindsNothingThere) {
    const LogCapture log;
    // The effect object is in the scene, but it was never added to the pass, so Show's effect name
    // leads to nothing.
    TimelineBinding::SetupBindPlayable(&director);
    EXPECT_EQ(director.Binding("BIND_TL_Glow"), nullptr);
    EXPECT_EQ(Follow(director, 7).Resolve(director), nullptr);
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(
                                 "「Stage」タイムラインの「BIND_TL_Glow」はタイムライン専用演出にバインドするPrefix")));
    EXPECT_EQ(director.Binding("BIND_Lamp"), &lateLamp) << "the rest binds as ever";
}

TEST_F(Binding, ReportsAnEffectObjectNamedTwiceAndBindsIntoTheFirst) {
    // Also named Effect by Spawn. It is added after the other, and the order of adding shows in
    // which Glow is bound.
    auto& second = Spawn("Effect");
    auto& holder = SceneObject::Create("Holder");
    second.SetParent(&holder);
    effects.Add(&effect);
    effects.Add(&second);
    effects.Flush();
    const LogCapture log;
    TimelineBinding::SetupBindPlayable(&director);
    EXPECT_EQ(director.Binding("BIND_TL_Glow"), effect.Find("Glow"));
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("「Effect」が「2」個見つかりました")));
}

TEST_F(Binding, KeepsTheReferencesOfEachDirectorThatSharesATimeline) {
    auto& second = Spawn("Second");
    effects.Add(&effect);
    effects.Add(&second);
    effects.Flush();
    // Its component names Second, which takes the place of the name Effect in the shared
    // timeline's track.
    auto& otherDirector = *Spawn("Other").GetComponent<Director>();
    // The rest means something only if both directors use the very same timeline, and with it the
    // same fields and exposed names.
    ASSERT_EQ(otherDirector.GetTimeline(), director.GetTimeline());
    TimelineBinding::SetupBindPlayable(&director);
    TimelineBinding::SetupBindPlayable(&otherDirector);
    auto& follow = Follow(director, 7);
    EXPECT_EQ(follow.Resolve(director), effect.Find("Glow"));
    // The field has one exposed name, but each director holds its own reference under it, so the
    // second binding leaves the first intact.
    EXPECT_EQ(follow.Resolve(otherDirector), second.Find("Glow"));
    const auto& pick = Track(director, 8).clips[0].Data<PickClip>().field;
    EXPECT_EQ(pick.Resolve(director), stage.Find("Spot"));
    EXPECT_EQ(pick.Resolve(otherDirector), stage.Find("Spot"));

    const auto named = follow.exposedName;
    // A new name here would cut the other director off, since its reference is stored under the
    // old one.
    TimelineBinding::SetupBindPlayable(&director);
    EXPECT_EQ(follow.exposedName, named) << "a pass names a timeline's fields once";
    EXPECT_EQ(follow.Resolve(otherDirector), second.Find("Glow"));
    // Ends the pass, and with it the record of which timelines have had their fields named.
    TimelineBinding::ClearCache();
    TimelineBinding::LoadCache();
    TimelineBinding::SetupBindPlayable(&director);
    EXPECT_NE(follow.exposedName, named) << "the next pass names them afresh";
}

TEST_F(Binding, GiveClipFieldsThatShareANameNamesOfTheirOwn) {
    TimelineBinding::SetupBindPlayable(&director);
    auto& track = Track(director, 8);
    auto& first = const_cast<PickClip&>(track.clips[0].Data<PickClip>()).field;
    auto& second = const_cast<PickClip&>(track.clips[1].Data<PickClip>()).field;
    // Puts two clips under one name. The second, which had resolved to nothing, now leads to the
    // Spot as well.
    second.exposedName = first.exposedName;
    auto* spot = stage.Find("Spot");
    // Both clips lead to the same object, which is listed once.
    EXPECT_EQ(BindableExtension::GetClipReferenceObjects(track, director), (std::vector<SceneObject*>{spot}));

    // Gives each clip a name of its own and carries the reference over, so both still resolve to
    // the Spot.
    BindableExtension::RecalcExposedName(track, director);
    EXPECT_NE(first.exposedName, second.exposedName);
    EXPECT_EQ(first.Resolve(director), spot);
    EXPECT_EQ(second.Resolve(director), spot);
    // The director holds no reference under this name, so only the first clip adds to the list.
    second.exposedName = "gone";
    EXPECT_EQ(BindableExtension::GetClipReferenceObjects(track, director), (std::vector<SceneObject*>{spot}))
        << "what resolves to nothing is dropped";
}

}  // namespace
}  // namespace selvik
