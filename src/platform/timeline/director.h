#pragma once

#include <map>

#include "platform/render/listed.h"
#include "platform/streams/subject.h"
#include "platform/streams/unit.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {

/// Plays a timeline on the objects it binds, in the frame's animation phase on the clock's time.
///
/// Bindings (by track name) and exposed references (by exposed name) belong to the director, so directors that share
/// a timeline bind apart, and a copy of an object points them into the copy.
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

    void Play();
    /// Drops the graph and goes back to the start; tells `Stopped` when it was playing.
    void Stop();
    /// Applies the current time now, playing or not.
    void Evaluate();

    /// At a stop and at the natural end, within the call that stops, so that a handler may destroy this director and
    /// start another. Not when the director goes with its scene.
    Observable<Unit> Stopped() const { return stopped; }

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
    void Advance(float seconds);
    void EvaluateOutput(Output& output);

    std::shared_ptr<Timeline> timeline;
    std::map<std::string, Ref<Tracked>, std::less<>> bindings;
    std::map<std::string, Ref<Tracked>, std::less<>> references;

    std::vector<Output> graph;
    bool hasGraph = false;
    bool evaluating = false;
    bool playing = false;
    double time = 0;
    Subject<Unit> stopped;

    SELVIK_FIELDS(Director, Component, timeline, bindings, references)
};

}  // namespace selvik
