/*
 * Plays timelines on small scenes that are built from text files and checks what reaches the bound
 * objects. A director holds the time and the bindings, and its timeline's tracks act on lamps,
 * animators, sound sources and other directors. A test-only track writes each call its mixer gets
 * into a shared journal, which makes the order of graph and clip events comparable. Time is either
 * set and evaluated by hand or left to run on the clock, and the two differ in whether the graph
 * starts.
 */
#include "platform/timeline/director.h"

#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/scenes.h"
#include "platform/timeline/builtin_tracks.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/speakers.h"

namespace selvik {
namespace {

/// A kind of track that writes down what its mixer is told.
struct Journal {
    std::vector<std::string> lines;
};
// Shared by the mixers of all directors in a test, so with several playing the entries of each are
// interleaved.
Journal journal;

// The data of one clip. The note comes from the clip's entry in the timeline file and identifies
// the clip in the journal.
struct NoteClip {
    std::string note;

    SELVIK_DATA(NoteClip, note)
};

class NoteMixer : public TrackMixer {
    void OnGraphStart() override { journal.lines.push_back("start"); }
    void OnGraphStop() override { journal.lines.push_back("stop"); }
    void OnClipPlay(const ClipInput& input) override { journal.lines.push_back("play " + Note(input)); }
    void OnClipPause(const ClipInput& input) override { journal.lines.push_back("pause " + Note(input)); }
    // A frame without active inputs leaves the recorded time alone, so lastTime is the last moment
    // at which a clip was really mixed.
    void ProcessFrame(const MixFrame& frame) override {
        if (!frame.inputs.empty()) lastTime = frame.time;
    }

public:
    // Static, because the tests have no access to the mixer object itself.
    static inline double lastTime = -1;

    static std::string Note(const ClipInput& input) { return input.clip->Data<NoteClip>().note; }
};

constexpr auto NOTE_TRACK = TrackKindOf<NoteClip, NoteMixer>("NoteTrack");

class Directors : public testing::Test {
protected:
    // Returns a value only so that it can initialise a member and thereby run ahead of the members
    // below it.
    static bool Begin() {
        TrackKinds::Add(NOTE_TRACK);
        journal.lines.clear();
        return true;
    }

    // Members are initialised in the order of their declaration. The track kind has to be
    // registered before the stage is spawned further down, since the Show timeline uses it; moving
    // this line below would break that.
    bool begun = Begin();
    // In the Show timeline, note a covers 0.5 to 1 and note b covers 1 to 2, the lamp is lit from
    // 1 to 2, the pose runs from 1 to 3 and the sound from 1 to 2.5. Most of the times chosen in
    // the tests follow from these.
    SceneFiles files{{
        {"Hum.wav", sample_content::EncodeWav(sample_content::Tone(400, 4))},
        {"Blip.wav", sample_content::EncodeWav(sample_content::Tone(800, 0.2))},
        {"Wave.yaml", "targets: [{path: Arm, position: {x: [[0, 0], [4, 4]]}}]"},
        {"Show.yaml", R"(
tracks:
  - {kind: NoteTrack, clips: [{start: 0.5, duration: 0.5, note: a}, {start: 1, duration: 1, note: b}]}
  - {kind: ActivationTrack, name: BIND_Lamp, clips: [{start: 1, duration: 1}]}
  - {kind: AnimationTrack, name: Body, clips: [{start: 1, duration: 2, clip: Wave, clipIn: 1, speed: 0.5}]}
  - {kind: AudioTrack, name: Speaker, clips: [{start: 1, duration: 1.5, clip: Hum, clipIn: 0.25}]})"},
        {"Beep.yaml", "tracks: [{kind: AudioTrack, name: Beeper, clips: [{start: 0, duration: 3, clip: Blip}]}]"},
        {"Beeper.yaml", "{Director: {timeline: Beep, bindings: {Beeper: .}}, SoundSource: {}}"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {BIND_Lamp: Lamp, Body: Dancer, Speaker: Speaker}, references: {spot: Lamp}}
children:
  - {name: Lamp}
  - {name: Dancer, Animator: {}, children: [{name: Arm}]}
  - {name: Speaker, SoundSource: {}})"},
        {"Inner.yaml", R"(
tracks:
  - {kind: ActivationTrack, name: Glow, clips: [{start: 0.5, duration: 10}]}
  - {kind: NoteTrack, clips: [{start: 0, duration: 10, note: inner}]})"},
        {"Held.yaml", R"(
tracks:
  - {kind: ActivationTrack, name: BIND_Lamp, clips: [{start: 0, duration: 2}]}
  - {kind: NoteTrack, clips: [{start: 0, duration: 2, note: h}]})"},
        {"HeldStage.yaml", "{Director: {timeline: Held, bindings: {BIND_Lamp: Lamp}}, children: [{name: Lamp}]}"},
        {"Twins.yaml", R"(
tracks:
  - {kind: ActivationTrack, clips: [{start: 0, duration: 1}]}
  - {kind: ActivationTrack, clips: [{start: 1, duration: 1}]}
  - {kind: ActivationTrack, name: Both, clips: [{start: 0, duration: 2}]}
  - {kind: ActivationTrack, name: Both, clips: [{start: 2, duration: 1}]})"},
        {"TwinsStage.yaml", R"(
Director: {timeline: Twins, bindings: {Both: C}}
children: [{name: A, active: false}, {name: B, active: false}, {name: C, active: false}, {name: D, active: false}])"},
        {"Spark.yaml", "{name: Spark}"},
        {"Loop.yaml", "tracks: [{kind: ControlTrack, clips: [{start: 0, duration: 5, source: peer}]}]"},
        {"Pair.yaml", R"(
children:
  - {name: A, Director: {timeline: Loop, references: {peer: B}}}
  - {name: B, active: false, Director: {timeline: Loop, references: {peer: A}}})"},
        {"Venue.yaml", "children: [{name: Show, Director: {timeline: Show}}]"},
        {"Outer.yaml", R"(
tracks:
  - {kind: ControlTrack, clips: [{start: 1, duration: 2, source: nested, clipIn: 0.25}, {start: 4, duration: 1, prefab: Spark}]})"},
        {"Rig.yaml", R"(
Director: {timeline: Outer, references: {nested: Nested}}
children:
  - {name: Nested, active: false, Director: {timeline: Inner, bindings: {Glow: Glow}}, children: [{name: Glow}]})"},
    }};

    // Spawned anew for each test, after the files it is loaded from. The director and the lamp
    // below are references into it and end with it.
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
    SceneObject& lamp = *stage.Find("Lamp");

    // Puts a director at a given time and applies that time at once, without playing.
    void Show(Director& on, double time) {
        on.SetTime(time);
        on.Evaluate();
    }
};

TEST_F(Directors, ApplyATimeThatIsSetWithoutPlaying) {
    Show(director, 1.5);
    EXPECT_TRUE(lamp.IsActiveSelf());
    Show(director, 2);
    // A clip's end is exclusive: the lamp's clip covers 1 up to but not including 2.
    EXPECT_FALSE(lamp.IsActiveSelf());
    StepFrames(10);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(director.Time(), 2);
    // The length is the latest end of any clip, here the pose clip's 1 + 2.
    EXPECT_DOUBLE_EQ(director.Duration(), 3);
    // There is no "start", because evaluating a director that does not play tells the mixers of
    // clips but not of a graph.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"play b", "pause b"}));
}

TEST_F(Directors, PlayOnTheClockAndTellTheirMixersOfGraphAndClips) {
    director.Play();
    StepSeconds(1.25);
    EXPECT_NEAR(director.Time(), 1.25, 0.02);
    EXPECT_TRUE(lamp.IsActiveSelf());
    // Clip a ends at the very time b begins, and the pause of the old clip comes before the play
    // of the new one.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "play a", "pause a", "play b"}));
    EXPECT_DOUBLE_EQ(NoteMixer::lastTime, director.Time());
    int stops = 0;
    director.Stopped().Subscribe([&] { ++stops; }).AddTo(director);
    director.Stop();
    EXPECT_EQ(stops, 1);
    director.Stop();
    EXPECT_EQ(stops, 1) << "only a director that plays stops";
    EXPECT_EQ(journal.lines.back(), "stop");
    // Stopping first pauses the clip that is still active and then ends the graph, so a mixer
    // never hears of clips after its "stop".
    EXPECT_EQ(journal.lines[journal.lines.size() - 2], "pause b");
    EXPECT_EQ(director.Time(), 0);
}

TEST_F(Directors, TellOfANaturalEndAtOnceAndLetTheHandlerReplaceThemWithinTheFrame) {
    auto& next = files.Spawn("Stage");
    auto& nextDirector = *next.GetComponent<Director>();
    // Switched off so that only the next director's own evaluation can light it again.
    next.Find("Lamp")->SetActive(false);
    int stops = 0;
    std::int64_t stopFrame = -1;
    director.Stopped()
        .Subscribe([&] {
            ++stops;
            stopFrame = Clock::FrameNumber();
            EXPECT_FALSE(director.IsPlaying());
            EXPECT_EQ(journal.lines.back(), "stop");
            // Destroys the object whose director is just announcing its end. That director must
            // not touch its own state after the handler returns.
            stage.Destroy();
            nextDirector.SetTime(1.5);
            nextDirector.Play();
        })
        .AddTo(next);
    director.Play();
    ASSERT_TRUE(StepUntil([&] { return stops > 0; }, 4));
    // The handler ran in the frame that was just stepped, not one later.
    EXPECT_EQ(stopFrame, Clock::FrameNumber());
    // The frame that is drawn next shows the next director's time, not a moment with neither.
    EXPECT_TRUE(next.Find("Lamp")->IsActiveSelf());
    EXPECT_EQ(journal.lines.back(), "play b");
    StepFrames(3);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(nextDirector.IsPlaying());
    EXPECT_GT(nextDirector.Time(), 1.5);
}

// At the end every clip is over; a frame of that would show what no clip asks for until the next timeline begins.
TEST_F(Directors, LeaveWhatTheirLastFrameShowedAtTheirNaturalEnd) {
    auto& held = files.Spawn("HeldStage");
    auto& lamp = *held.Find("Lamp");
    // Off beforehand, so that finding it lit at the end is the doing of the clip.
    lamp.SetActive(false);
    auto& heldDirector = *held.GetComponent<Director>();
    heldDirector.Play();
    ASSERT_TRUE(StepUntil([&] { return !heldDirector.IsPlaying(); }, 3));
    // Contrast this with evaluating at the end time by hand, which switches the lamp off. A
    // natural end closes clip and graph without applying that last moment.
    EXPECT_TRUE(lamp.IsActiveSelf());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "play h", "pause h", "stop"}));
}

TEST_F(Directors, BindEachTrackApartAndLetAFileBindTheRestByName) {
    auto& twins = files.Spawn("TwinsStage");
    auto& twin = *twins.GetComponent<Director>();
    const auto& tracks = twin.GetTimeline()->tracks;
    auto* a = twins.Find("A");
    auto* b = twins.Find("B");
    auto* c = twins.Find("C");
    auto* d = twins.Find("D");
    // The first two tracks have no name and the last two share one, so only the track itself can
    // tell them apart.
    twin.SetBinding(tracks[0], a);
    twin.SetBinding(tracks[1], b);
    twin.SetBinding(tracks[3], d);
    EXPECT_EQ(twin.Binding(tracks[2]), c) << "by the name that the file binds";
    // Looking up by name now finds D, which was set on a track called Both, ahead of C, which the
    // file gives for that name.
    EXPECT_EQ(twin.Binding("Both"), d) << "the own binding of a track of that name";
    const struct {
        double time;
        bool a, b, c, d;
    } cases[] = {{0.5, true, false, true, false}, {1.5, false, true, true, false}, {2.5, false, false, false, true}};
    for (const auto& each : cases) {
        // At 1.5 the first track is over, the second runs, the third still covers 0 to 2 and the
        // fourth has yet to begin, so B and C are on.
        Show(twin, each.time);
        EXPECT_EQ(a->IsActiveSelf(), each.a) << each.time;
        EXPECT_EQ(b->IsActiveSelf(), each.b) << each.time;
        EXPECT_EQ(c->IsActiveSelf(), each.c) << each.time;
        EXPECT_EQ(d->IsActiveSelf(), each.d) << each.time;
    }

    // A copy's own bindings point into the copy; a track of another timeline has none here.
    auto& copy = twins.Instantiate();
    auto& copied = *copy.GetComponent<Director>();
    EXPECT_EQ(copied.Binding(tracks[0]), copy.Find("A"));
    EXPECT_EQ(copied.Binding(tracks[3]), copy.Find("D"));
    // The track belongs to the Show timeline, which this director does not play, so it has no
    // binding here.
    EXPECT_EQ(twin.Binding(director.GetTimeline()->tracks[1]), nullptr);
    twin.SetBinding(director.GetTimeline()->tracks[1], a);
    // Setting a binding through one director does not reach another, even for the other's own
    // track.
    EXPECT_EQ(director.Binding(director.GetTimeline()->tracks[1]), &lamp);
}

TEST_F(Directors, StayQuietWhenTheirSceneGoes) {
    Scenes::Provide("Venue", [&] { return files.Load<Template>("Venue"); });
    auto& venue = Scenes::LoadNow("Venue", Scenes::Mode::Added);
    ASSERT_EQ(venue.Roots().size(), 1u);
    auto& inScene = *venue.Roots().front()->GetComponent<Director>();
    int stops = 0;
    // Tied to the stage and not to the scene being unloaded. Otherwise the subscription could go
    // first, and a count of zero would prove nothing.
    inScene.Stopped().Subscribe([&] { ++stops; }).AddTo(stage);
    inScene.Play();
    StepSeconds(0.75);
    auto unloading = Scenes::Unload(&venue);
    StepFrames(3);
    EXPECT_EQ(stops, 0);
    // Only the announcement is withheld; the mixers still hear of the stop, so they can give back
    // what they drive.
    EXPECT_EQ(journal.lines.back(), "stop");
}

TEST_F(Directors, KeepTheirOwnBindingsInCopiesThatShareTheTimeline) {
    auto& copy = files.Spawn("Stage");
    auto& copied = *copy.GetComponent<Director>();
    // The timeline is one shared object, while bindings and references belong to each director and
    // point into its own copy of the stage.
    EXPECT_EQ(copied.GetTimeline(), director.GetTimeline());
    EXPECT_EQ(copied.Binding("BIND_Lamp"), copy.Find("Lamp"));
    EXPECT_EQ(copied.Reference("spot"), copy.Find("Lamp"));
    EXPECT_EQ(director.Binding("BIND_Lamp"), &lamp);

    Show(copied, 1.5);
    EXPECT_TRUE(copy.Find("Lamp")->IsActiveSelf());
    EXPECT_TRUE(lamp.IsActiveSelf()) << "untouched since it was made";
    // At 0 the lamp's clip has not begun, so the director switches off its own lamp and leaves the
    // copy's lit.
    Show(director, 0);
    EXPECT_FALSE(lamp.IsActiveSelf());
    EXPECT_TRUE(copy.Find("Lamp")->IsActiveSelf());

    // Clearing a binding in the copy must not remove the original's.
    copied.SetBinding("BIND_Lamp", nullptr);
    EXPECT_EQ(director.Binding("BIND_Lamp"), &lamp);
}

TEST_F(Directors, LeaveOutTheTracksThatTheTimelineMutes) {
    // The flag sits on the shared timeline and not on the director. The note track has no name and
    // is therefore reached by its index.
    director.GetTimeline()->FindTrack("BIND_Lamp")->muted = true;
    director.GetTimeline()->tracks[0].muted = true;
    // At 1.5 an unmuted track would light the lamp, so it starts dark.
    lamp.SetActive(false);
    Show(director, 1.5);
    EXPECT_FALSE(lamp.IsActiveSelf());
    EXPECT_TRUE(journal.lines.empty());
    // Another director of the same timeline has it muted as well.
    auto& copy = files.Spawn("Stage");
    copy.Find("Lamp")->SetActive(false);
    Show(*copy.GetComponent<Director>(), 1.5);
    EXPECT_FALSE(copy.Find("Lamp")->IsActiveSelf());
}

TEST_F(Directors, BindTheBuiltInTracksToWhatTheirKindsDeclare) {
    auto& dancer = *stage.Find("Dancer");
    auto& speaker = *stage.Find("Speaker");
    // Each kind has a function that picks what it drives from the bound object: a component, or
    // the object itself. It gives null where the component is lacking, and control tracks have no
    // such function.
    EXPECT_EQ(AnimationTrack().binds(dancer), dancer.GetComponent<Animator>());
    EXPECT_EQ(AnimationTrack().binds(lamp), nullptr);
    EXPECT_EQ(ActivationTrack().binds(lamp), &lamp);
    EXPECT_EQ(AudioTrack().binds(speaker), speaker.GetComponent<SoundSource>());
    EXPECT_EQ(ControlTrack().binds, nullptr);
}

TEST_F(Directors, PoseTheBoundAnimatorAtTheClipsOwnTime) {
    auto& arm = stage.Find("Dancer/Arm")->transform;
    // Clip-in 1 and half speed: at 2 s the clip is at 1.5 s.
    Show(director, 2);
    // The Wave animation moves x from 0 to 4 over 4 seconds, so x reads as the clip's own time. At
    // 2.5 that is 1 + 1.5 * 0.5 = 1.75.
    EXPECT_NEAR(arm.LocalPosition().x, 1.5f, 1e-4);
    Show(director, 2.5);
    EXPECT_NEAR(arm.LocalPosition().x, 1.75f, 1e-4);
}

TEST_F(Directors, PlayTheBoundSourceInStepWithTheirTime) {
    Speakers speakers;
    auto& source = *stage.Find("Speaker")->GetComponent<SoundSource>();
    Show(director, 1.5);
    EXPECT_TRUE(source.IsPlaying());
    director.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "a graph that was only evaluated stops as well";

    director.Play();
    // The clip starts at 1, so the first half second must be silent.
    EXPECT_EQ(speakers.Listen(0.5).Peak(), 0);
    EXPECT_FALSE(source.IsPlaying());
    speakers.Listen(0.7);
    ASSERT_TRUE(source.IsPlaying());
    // The sound begins 0.25 into its file. With the director at 1.2, the source should be near
    // 0.25 + 0.2 = 0.45.
    EXPECT_NEAR(source.Time(), 0.25 + director.Time() - 1, 0.1);
    EXPECT_NEAR(speakers.Listen(0.3).Left(400), 0.5, 0.05);
    // Takes the total to 2.7 seconds, past the clip's end at 2.5.
    speakers.Listen(1.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(speakers.Listen(0.2).Peak(), 0);
}

// A clip that outlasts its sound must not start the sound anew, past its end, every frame that follows.
TEST_F(Directors, LeaveASoundThatHasPlayedOutQuietForTheRestOfItsClip) {
    Speakers speakers;
    auto& beeper = files.Spawn("Beeper");
    auto& beep = *beeper.GetComponent<Director>();
    auto& source = *beeper.GetComponent<SoundSource>();
    beep.Play();
    EXPECT_GT(speakers.Listen(0.15).Peak(), 0.2f);
    speakers.Listen(0.5);
    // The sound lasts 0.2 seconds and its clip 3, so both times fall within the clip but well
    // after the sound.
    for (const double time : {1.0, 2.9}) {
        Show(beep, time);
        EXPECT_FALSE(source.IsPlaying()) << time;
    }
}

TEST_F(Directors, DriveAReferencedDirectorAndSpawnTemplatesDuringTheirControlClips) {
    auto& rig = files.Spawn("Rig");
    auto& outer = *rig.GetComponent<Director>();
    auto& nested = *rig.Find("Nested");
    auto& glow = *rig.Find("Nested/Glow");
    glow.SetActive(false);

    Show(outer, 1.5);
    EXPECT_TRUE(nested.IsActiveSelf());
    // The clip starts at 1 with a clip-in of 0.25, so at 1.5 the nested director stands at 0.75.
    // Its Glow clip begins at 0.5 and is therefore active.
    EXPECT_DOUBLE_EQ(nested.GetComponent<Director>()->Time(), 0.75);
    EXPECT_TRUE(glow.IsActiveSelf());
    // The first clip ended at 3, which switches the nested object off again. The second runs from
    // 4 to 5 and has spawned its template under the rig.
    Show(outer, 4.5);
    EXPECT_FALSE(nested.IsActiveSelf());
    ASSERT_NE(rig.Find("Spark(Clone)"), nullptr);
    Show(outer, 5);
    // The spawned object is looked for only after a frame has passed, to give its removal time to
    // take effect.
    StepFrames();
    EXPECT_EQ(rig.Find("Spark(Clone)"), nullptr);
}

// So that the tracks of a nested timeline take and hand back what they drive as those of one that plays, and before the
// director that drives it has told anyone of its stop.
TEST_F(Directors, StartTheGraphOfTheDirectorThatAControlClipDrivesForAsLongAsTheClip) {
    auto& rig = files.Spawn("Rig");
    auto& outer = *rig.GetComponent<Director>();
    Show(outer, 0.5);
    EXPECT_TRUE(journal.lines.empty());
    Show(outer, 1.5);
    // The outer timeline has no note track, so these entries come from the nested one. It gets a
    // "start" although the outer director is only evaluated: the control clip starts the graph it
    // drives.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "play inner"}));
    Show(outer, 3.5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "play inner", "pause inner", "stop"}));

    journal.lines.clear();
    std::vector<std::string> atStop;
    // Copies the journal at the moment of the announcement, to show that the nested graph had
    // already stopped by then.
    outer.Stopped().Subscribe([&] { atStop = journal.lines; }).AddTo(rig);
    outer.SetTime(1.5);
    outer.Play();
    StepFrames();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "play inner"}));
    outer.Stop();
    EXPECT_EQ(atStop, (std::vector<std::string>{"start", "play inner", "pause inner", "stop"}));
}

TEST_F(Directors, EvaluateOnceWhenTheirControlTracksNameEachOther) {
    // A's timeline drives B, and B's drives A in turn. Evaluating either must not go round in
    // circles, and B ends up at the time that A gave it.
    auto& pair = files.Spawn("Pair");
    auto& a = *pair.Find("A")->GetComponent<Director>();
    Show(a, 1);
    EXPECT_TRUE(pair.Find("B")->IsActiveSelf());
    EXPECT_EQ(pair.Find("B")->GetComponent<Director>()->Time(), 1);
    // Each drops the other's graph with its own, once.
    a.Stop();
    // Stopping A ends its control clip, so B returns to the inactive state it had in the file.
    EXPECT_FALSE(pair.Find("B")->IsActiveSelf());
}

}  // namespace
}  // namespace selvik
