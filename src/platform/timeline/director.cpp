#include "platform/timeline/director.h"

#include "platform/base/clock.h"
#include "platform/debug/reach.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

/// The indices of `from` that are not in `other`; both in clip order.
template <class Call>
void EachMissing(const std::vector<int>& from, const std::vector<int>& other, Call call) {
    auto there = other.begin();
    for (const int index : from) {
        while (there != other.end() && *there < index) ++there;
        if (there == other.end() || *there != index) call(index);
    }
}

/// While the frame's directors run.
bool& RunningDirectors() {
    static bool running = false;
    return running;
}

}  // namespace

Director::Director() = default;

Director::~Director() = default;

void Director::RunEveryFrame() {
    // A handler of `Stopped` may destroy directors and start others, so the frame works through a list of its own.
    Frame::On(Frame::Phase::Animation, [due = std::vector<Ref<Director>>()]() mutable {
        due.assign(Enabled().begin(), Enabled().end());
        RunningDirectors() = true;
        const std::unique_ptr<bool, void (*)(bool*)> done(&RunningDirectors(), [](bool* flag) { *flag = false; });
        for (const auto& director : due)
            if (director && director->playing && director->IsActiveAndEnabled() && !director->IsBeingDestroyed())
                director->Advance(Clock::Delta());
    });
}

void Director::SetTimeline(std::shared_ptr<Timeline> value) {
    DropGraph();
    playing = false;
    time = 0;
    if (value != timeline) trackBindings.clear();
    timeline = std::move(value);
}

void Director::Play() {
    if (playing) return;
    if (!hasGraph) BuildGraph();
    playing = true;
    // A graph that a control track started has heard of its start already.
    if (!following)
        for (auto& output : graph) output.mixer->OnGraphStart();
    following = false;
    // The frame's run has passed this director by, and the one it follows has just gone.
    if (RunningDirectors() && IsActiveAndEnabled()) Evaluate();
}

void Director::Stop() {
    const bool wasPlaying = playing;
    DropGraph();
    playing = false;
    time = 0;
    if (wasPlaying) stopped.Emit();
}

void Director::StartGraph() {
    if (playing || following) return;
    if (!hasGraph) BuildGraph();
    following = true;
    for (auto& output : graph) output.mixer->OnGraphStart();
}

void Director::StopGraph() {
    if (playing) return;
    DropGraph();
}

void Director::Evaluate() {
    // Control tracks of two directors may name each other; each evaluates once.
    if (!timeline || evaluating) return;
    evaluating = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&evaluating, [](bool* flag) { *flag = false; });
    if (!hasGraph) BuildGraph();
    for (auto& output : graph) EvaluateOutput(output);
}

void Director::Advance(float seconds) {
    time += seconds;
    if (time < Duration()) return Evaluate();
    // At the end every clip is over, so a frame of it would show none of them (a stage without its performers, in
    // the dark) until whoever waits for the stop has started what follows. What the last frame showed stays.
    time = Duration();
    Stop();
}

void Director::BuildGraph() {
    hasGraph = true;
    if (!timeline) return;
    for (const auto& track : timeline->tracks) {
        if (track.muted) continue;
        Reach::Note(Reach::Kind::Track, track.kind->name);
        auto& output = graph.emplace_back(&track, track.kind->makeMixer());
        output.mixer->OnCreate(*this, track);
    }
}

void Director::DropGraph() {
    // Control tracks of two directors may name each other, and each drops the other's graph with its own.
    if (dropping) return;
    dropping = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&dropping, [](bool* flag) { *flag = false; });
    following = false;
    // A graph that was only evaluated may have started sounds as well.
    for (auto& output : graph) {
        for (const int index : output.playing) {
            const auto& clip = output.track->clips[index];
            output.mixer->OnClipPause({index, &clip, 0, clip.LocalTime(time)});
        }
        output.mixer->OnGraphStop();
    }
    graph.clear();
    hasGraph = false;
}

void Director::EvaluateOutput(Output& output) {
    const auto& clips = output.track->clips;
    output.found.clear();
    output.track->FindClipsAt(time, output.found);
    output.inputs.clear();
    for (const int index : output.found) {
        const auto& clip = clips[index];
        output.inputs.push_back({index, &clip, static_cast<float>(clip.Weight(time)), clip.LocalTime(time)});
    }

    auto& mixer = *output.mixer;
    EachMissing(output.playing, output.found,
                [&](int index) { mixer.OnClipPause({index, &clips[index], 0, clips[index].LocalTime(time)}); });
    std::size_t input = 0;
    EachMissing(output.found, output.playing, [&](int index) {
        while (output.inputs[input].index != index) ++input;
        mixer.OnClipPlay(output.inputs[input]);
    });
    output.playing.swap(output.found);

    mixer.ProcessFrame({time, Binding(*output.track), output.inputs});
}

std::optional<std::size_t> Director::IndexOf(const TimelineTrack& track) const {
    if (!timeline || timeline->tracks.empty()) return std::nullopt;
    const auto* first = timeline->tracks.data();
    if (&track < first || &track >= first + timeline->tracks.size()) return std::nullopt;
    return static_cast<std::size_t>(&track - first);
}

Tracked* Director::Binding(const TimelineTrack& track) const {
    if (const auto index = IndexOf(track); index && *index < trackBindings.size())
        if (auto* own = trackBindings[*index].Get()) return own;
    const auto found = bindings.find(track.name);
    return found == bindings.end() ? nullptr : found->second.Get();
}

void Director::SetBinding(const TimelineTrack& track, Tracked* target) {
    const auto index = IndexOf(track);
    if (!index) return;
    if (trackBindings.size() <= *index) trackBindings.resize(timeline->tracks.size());
    trackBindings[*index] = target;
}

Tracked* Director::Binding(std::string_view track) const {
    if (timeline)
        for (std::size_t index = 0; index < timeline->tracks.size() && index < trackBindings.size(); ++index)
            if (timeline->tracks[index].name == track)
                if (auto* own = trackBindings[index].Get()) return own;
    const auto found = bindings.find(track);
    return found == bindings.end() ? nullptr : found->second.Get();
}

void Director::SetBinding(std::string_view track, Tracked* target) { bindings[std::string(track)] = target; }

Tracked* Director::Reference(std::string_view exposedName) const {
    const auto found = references.find(exposedName);
    return found == references.end() ? nullptr : found->second.Get();
}

void Director::SetReference(std::string_view exposedName, Tracked* target) {
    references[std::string(exposedName)] = target;
}

void Director::OnDestroy() {
    // Going with its scene, or by itself, is no stop that anyone waits for.
    DropGraph();
    playing = false;
}

}  // namespace selvik
