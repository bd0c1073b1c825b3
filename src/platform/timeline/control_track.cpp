#include "platform/timeline/control_track.h"

#include "platform/scene/template.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/director.h"

namespace selvik {
namespace {

/// During a clip its object is active and its directors follow the clip's time; outside it the object is inactive.
/// The graph of the director that a clip drives starts as the clip does and stops as it ends, so that its tracks take
/// and hand back what they drive as they would in a director that plays, and within this one's stop.
class ControlMixer : public TrackMixer {
    void OnCreate(Director& value, const TimelineTrack& track) override {
        director = &value;
        spawned.resize(track.clips.size());
    }

    void OnClipPlay(const ClipInput& input) override {
        const auto& data = input.clip->Data<ControlClip>();
        auto* source = BoundAs<SceneObject>(director->Reference(data.source));
        if (data.prefab) {
            auto* parent = source ? source : &director->Owner();
            spawned[input.index] = &data.prefab->Instantiate(parent);
        } else if (source) {
            source->SetActive(true);
        }
        if (auto* child = Driven(input)) child->StartGraph();
    }

    void OnClipPause(const ClipInput& input) override {
        const auto& data = input.clip->Data<ControlClip>();
        if (auto* child = Driven(input); child && !child->IsBeingDestroyed()) child->StopGraph();
        // When the director goes with its scene, so may everything that the clip touched.
        if (auto* copy = spawned[input.index].Get()) {
            copy->Destroy();
        } else if (auto* source = BoundAs<SceneObject>(director->Reference(data.source));
                   source && !data.prefab && !source->IsBeingDestroyed()) {
            source->SetActive(false);
        }
        spawned[input.index] = nullptr;
    }

    void ProcessFrame(const MixFrame& frame) override {
        for (const auto& input : frame.inputs) {
            auto* child = Driven(input);
            if (!child) continue;
            child->SetTime(input.localTime);
            child->Evaluate();
        }
    }

    /// The director that the clip drives: its copy's, else its source's; none that would be this one.
    Director* Driven(const ClipInput& input) const {
        auto* object = spawned[input.index].Get();
        if (!object) object = BoundAs<SceneObject>(director->Reference(input.clip->Data<ControlClip>().source));
        auto* child = object ? object->GetComponent<Director>() : nullptr;
        return child == director ? nullptr : child;
    }

    Director* director = nullptr;
    std::vector<Ref<SceneObject>> spawned;
};

}  // namespace

const TrackKind& ControlTrack() {
    static constexpr auto KIND = TrackKindOf<ControlClip, ControlMixer>("ControlTrack");
    return KIND;
}

}  // namespace selvik
