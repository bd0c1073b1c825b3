#include "platform/timeline/control_track.h"

#include "platform/scene/template.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/director.h"

namespace selvik {
namespace {

/// During a clip its object is active and its directors follow the clip's time; outside it the object is inactive.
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
    }

    void OnClipPause(const ClipInput& input) override {
        const auto& data = input.clip->Data<ControlClip>();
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
            auto* object = spawned[input.index].Get();
            if (!object) object = BoundAs<SceneObject>(director->Reference(input.clip->Data<ControlClip>().source));
            auto* child = object ? object->GetComponent<Director>() : nullptr;
            if (!child || child == director) continue;
            child->SetTime(input.localTime);
            child->Evaluate();
        }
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
