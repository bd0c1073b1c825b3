#pragma once

#include <map>
#include <optional>

#include "platform/render/listed.h"
#include "platform/streams/subject.h"
#include "platform/streams/unit.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {

/// Plays a timeline on the objects it binds, in the frame's animation phase on the clock's time.
///
/// Bindings and exposed references (by exposed name) belong to the director, so directors that share a timeline bind
/// apart, and a copy of an object points them into the copy. A track is bound by itself, so that tracks of one name
/// (or of none) bind apart; a file can bind only by name, which serves each track of that name left unbound.
class Director : public Listed<Director> {
public:
    Director();
    ~Director() override;

    /// Lets the frame loop run the directors.
    static void RunEveryFrame();

    const std::shared_ptr<Timeline>& GetTimeline() const { return timeline; }
    /// Stops the one that plays, without telling.
    void SetTimeline(std::shared_ptr<Timeline> value);

    double Duration() const { return timeline ? timeline->duration : 0; }
    double Time() const { return time; }
    /// Takes effect at the next evaluation.
    void SetTime(double seconds) { time = seconds; }
    bool IsPlaying() const { return playing; }

    /// One that starts while the frame's directors run (from another's `Stopped`) shows its time in that frame, so that
    /// no frame is drawn between the two.
    void Play();
    /// Drops the graph and goes back to the start; tells `Stopped` when it was playing.
    void Stop();
    /// Applies the current time now, playing or not.
    void Evaluate();

    /// For a director that another drives by `SetTime` and `Evaluate` (a control track's): its tracks hear of a graph
    /// that starts and stops with the other's clip, as they would of one that plays. Nothing for one that plays.
    void StartGraph();
    /// Drops the graph without a `Stopped`.
    void StopGraph();

    /// At a stop and at the natural end, within the call that stops, so that a handler may destroy this director and
    /// start another. Not when the director goes with its scene.
    Observable<Unit> Stopped() const { return stopped; }

    /// That track's own binding, else the binding by its name.
    Tracked* Binding(const TimelineTrack& track) const;
    /// For that one track of this director's timeline.
    void SetBinding(const TimelineTrack& track, Tracked* target);
    /// By name, as a file binds: the own binding of the first track of that name that has one, else the name's.
    Tracked* Binding(std::string_view track) const;
    void SetBinding(std::string_view track, Tracked* target);
    Tracked* Reference(std::string_view exposedName) const;
    void SetReference(std::string_view exposedName, Tracked* target);

protected:
    void OnDestroy() override;

private:
    struct Output {
        const TimelineTrack* track;
        std::unique_ptr<TrackMixer> mixer;
        std::vector<int> found;
        std::vector<int> playing;
        std::vector<ClipInput> inputs;
    };

    void BuildGraph();
    void DropGraph();
    /// Of `track` in the timeline's outputs; none for a track of another timeline.
    std::optional<std::size_t> IndexOf(const TimelineTrack& track) const;
    void Advance(float seconds);
    void EvaluateOutput(Output& output);

    std::shared_ptr<Timeline> timeline;
    std::map<std::string, Ref<Tracked>, std::less<>> bindings;
    /// By the track's place in the timeline's outputs.
    std::vector<Ref<Tracked>> trackBindings;
    std::map<std::string, Ref<Tracked>, std::less<>> references;

    std::vector<Output> graph;
    bool hasGraph = false;
    bool evaluating = false;
    bool dropping = false;
    bool playing = false;
    /// Started by `StartGraph`.
    bool following = false;
    double time = 0;
    Subject<Unit> stopped;

    SELVIK_FIELDS(Director, Component, timeline, bindings, trackBindings, references)
};

}  // namespace selvik
