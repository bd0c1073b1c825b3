/*
 * Lights the cones of one spot-light group from stepped clips. The mixer finds the group by guid
 * at creation and gives it to a setter, which copies it and records the colour and size of its
 * cones. Frames sum the steps in force and pass one colour and size to the setter for all the
 * cones; the stop has it put the recorded values back.
 */
#include <optional>

#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/lights/spot_light_group.h"
#include "timeline/tracks/lights/stepped_list.h"
#include "timeline/tracks/mixing.h"

namespace selvik {

// The result points into the collection's own vector, so it holds only while that vector is
// unchanged; the setter copies the group and does not keep the pointer.
const SpotLightGroup* SpotLightGroupCollection::FindSpotLightGroup(std::string_view guid) const {
    const auto found = std::ranges::find(spotLightGroups, guid, &SpotLightGroup::guid);
    return found == spotLightGroups.end() ? nullptr : &*found;
}

void SpotLightSetter::Initialize(const SpotLightGroup& group) {
    spotLightGroup = group;
    mp = MaterialPropertyWrapper();
    defaultColors.clear();
    defaultWeights.clear();
    // One entry goes into both lists for every renderer, with zeros for one that is gone, because
    // `ResetData` finds the defaults by the renderer's index.
    for (const auto& renderer : spotLightGroup->renderers) {
        const auto* live = renderer.Get();
        const auto material = live ? live->SharedMaterial() : nullptr;
        defaultColors.push_back(material ? material->GetColor(colorProperty) : Color{0, 0, 0, 0});
        // The cone's size is its first morph weight; a mesh without morphs records 0 and is later
        // coloured but not sized.
        defaultWeights.push_back(live && live->MorphCount() > 0 ? live->MorphWeight(0) : 0);
    }
}

void SpotLightSetter::SetData(Color color, float size) {
    if (!spotLightGroup) return;
    mp.SetColor(colorProperty, color);
    for (const auto& renderer : spotLightGroup->renderers) {
        auto* live = renderer.Get();
        if (!live) continue;
        // The cones are off after a reset, so they are switched on here with the frame's values.
        live->SetEnabled(true);
        MaterialPropertyUtil::SetPropertyBlock(renderer, mp);
        if (live->MorphCount() > 0) live->SetMorphWeight(0, size);
    }
}

void SpotLightSetter::ResetData() {
    if (!spotLightGroup) return;
    for (std::size_t i = 0; i < spotLightGroup->renderers.size(); ++i) {
        const auto& renderer = spotLightGroup->renderers[i];
        auto* live = renderer.Get();
        if (!live) continue;
        mp.SetColor(colorProperty, defaultColors[i]);
        MaterialPropertyUtil::SetPropertyBlock(renderer, mp);
        if (live->MorphCount() > 0) live->SetMorphWeight(0, defaultWeights[i]);
        // Switched off whatever the state was before the play, since `Initialize` does not record
        // it.
        live->SetEnabled(false);
    }
}

namespace {

struct SpotLightBehaviour {
    /// One step of the clip: a colour and size held for `Speed` seconds.
    struct SpotLightData {
        selvik::Color Color;
        float Size = 0;
        float Speed = 0;

        SELVIK_DATA(SpotLightData, Color, Size, Speed)
    };

    std::vector<SpotLightData> spotLightData{SpotLightData{}};

    /// Nothing for an empty list, which adds no light.
    const SpotLightData* GetSpotLightData(double time) const {
        // With steps of 0.5 and 1 second, time 1.7 passes both, leaves 0.2 and gives the first
        // step again. The span is spelled out because the template cannot deduce its entry type
        // from a vector.
        return SteppedEntry(std::span<const SpotLightData>(spotLightData), time);
    }

    SELVIK_DATA(SpotLightBehaviour, spotLightData)
};

struct SpotLightSettings {
    std::string spotLightGroupGuid;

    SELVIK_DATA(SpotLightSettings, spotLightGroupGuid)
};

class SpotLightMixerBehaviour : public TrackMixer {
    // Without the venue's collection or the group the track drives nothing.
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        const auto* collection = FindComponent<SpotLightGroupCollection>();
        if (!collection) return;
        if (const auto* group = collection->FindSpotLightGroup(track.Settings<SpotLightSettings>().spotLightGroupGuid))
            UpdateGroup(*group);
    }

    void UpdateGroup(const SpotLightGroup& group) {
        if (setter) {
            // The old group is reset first, because `Initialize` replaces both the group and its
            // recorded defaults.
            setter->ResetData();
        } else {
            setter.emplace();
        }
        setter->Initialize(group);
    }

    // The cones stay on, black and of no size, wherever no clip is under way.
    void ProcessFrame(const MixFrame& frame) override {
        if (!setter) return;
        Color color{0, 0, 0, 1};
        float size = 0;
        for (const auto& input : frame.inputs) {
            if (input.weight <= 0) continue;
            const auto* entry = input.clip->Data<SpotLightBehaviour>().GetSpotLightData(input.localTime);
            if (!entry) continue;
            // Overlapping clips add up by weight: sizes 40 at 0.25 and 80 at 0.75 give 10 + 60 =
            // 70.
            color = color + entry->Color * input.weight;
            size += entry->Size * input.weight;
        }
        setter->SetData(color, size);
    }

    void OnGraphStop() override {
        // The setter is kept, so playing this mixer again drives the same group with the defaults
        // recorded at creation.
        if (setter) setter->ResetData();
    }

    // Empty when creation found no collection or no group, which the frame step and the stop check
    // for.
    std::optional<SpotLightSetter> setter;
};

}  // namespace

const TrackKind& SpotLightTrack() {
    static constexpr auto KIND =
        TrackKindOf<SpotLightBehaviour, SpotLightMixerBehaviour, SpotLightSettings>("SpotLightTrack", true);
    return KIND;
}

}  // namespace selvik
