/*
 * Gives avatar rims and the background one common colour from stepped clips. The graph's start
 * collects the targets and initialises them, each frame sums the clips' current steps over opaque
 * black and sends the result to the targets that still exist, and the stop resets them.
 */
#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/lights/background_changers.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/lights/stepped_list.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

// Both the base of the frame's sum and the colour the background is left with at the stop.
constexpr Color OPAQUE_BLACK{0, 0, 0, 1};

struct StageColorBehaviour {
    /// One step of the clip: a colour held for `Speed` seconds.
    struct StageColorData {
        selvik::Color Color;
        float Speed = 0;

        SELVIK_DATA(StageColorData, Color, Speed)
    };

    std::vector<StageColorData> stageColorData{StageColorData{}};

    /// An empty list adds no colour.
    selvik::Color GetStageColor(double time) const {
        const auto* entry = SteppedEntry(std::span<const StageColorData>(stageColorData), time);
        return entry ? entry->Color : selvik::Color{0, 0, 0, 0};
    }

    SELVIK_DATA(StageColorBehaviour, stageColorData)
};

class StageColorMixerBehaviour : public TrackMixer {
    // Avatars that come later keep their own rim colour.
    void OnGraphStart() override {
        // The graph can start more than once, and without this an avatar would be listed again at
        // each start.
        avatarShaderSetters.clear();
        for (auto* setter : FindComponents<AvatarShaderSetter>()) {
            setter->Initialize();
            avatarShaderSetters.emplace_back(setter);
        }
        bgColorChanger = FindComponent<BGColorChanger>();
        if (auto* changer = bgColorChanger.Get()) changer->Initialize();
    }

    void ProcessFrame(const MixFrame& frame) override {
        // Red at weight 0.5 and blue at 0.5 give half red and half blue; with no clip under way
        // the targets are still written, with opaque black.
        Color color = OPAQUE_BLACK;
        for (const auto& input : frame.inputs)
            if (input.weight > 0)
                color = color + input.clip->Data<StageColorBehaviour>().GetStageColor(input.localTime) * input.weight;
        for (const auto& setter : avatarShaderSetters)
            if (auto* live = setter.Get()) live->SetRimColor(color);
        if (auto* changer = bgColorChanger.Get()) changer->SetAddColor(color);
    }

    void OnGraphStop() override {
        for (const auto& setter : avatarShaderSetters)
            if (auto* live = setter.Get()) live->ResetRimColor();
        if (auto* changer = bgColorChanger.Get()) changer->SetAddColor(OPAQUE_BLACK);
    }

    // Weak references, looked up again at each use, because an avatar or the background may go
    // while the graph plays.
    std::vector<Ref<AvatarShaderSetter>> avatarShaderSetters;
    Ref<BGColorChanger> bgColorChanger;
};

}  // namespace

const TrackKind& StageColorTrack() {
    static constexpr auto KIND = TrackKindOf<StageColorBehaviour, StageColorMixerBehaviour>("StageColorTrack", true);
    return KIND;
}

}  // namespace selvik
