#include <limits>

#include "core/util/constants.h"
#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/shadows/meta_ball_shadow.h"
#include "timeline/tracks/effects/effect_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct MetaBallShadowClip {
    Color color{0, 0, 0, 0};
    float darkness = 0;

    SELVIK_DATA(MetaBallShadowClip, color, darkness)
};

struct MetaBallShadowTrackSettings {
    /// Every avatar but those named in the list, or else only those.
    bool anyShadow = true;
    std::vector<std::string> costumeNameList;
    /// Only for the authoring tool's display.
    bool customNameListDrawer = false;

    /// The shadows of the active avatars that the settings choose.
    std::vector<MetaBallShadow*> GetShadows() const {
        std::vector<MetaBallShadow*> shadows;
        for (auto* avatar : FindObjectsWithTag(CoreTagDefine::Avatar)) {
            const bool listed = std::ranges::find(costumeNameList, avatar->Name()) != costumeNameList.end();
            if (listed == anyShadow) continue;
            if (auto* shadow = avatar->GetComponent<MetaBallShadow>()) shadows.push_back(shadow);
        }
        return shadows;
    }

    SELVIK_DATA(MetaBallShadowTrackSettings, anyShadow, costumeNameList, customNameListDrawer)
};

struct ShadowLook {
    Color color;
    float darkness = 0;

    ShadowLook operator+(const ShadowLook& other) const { return {color + other.color, darkness + other.darkness}; }
    ShadowLook operator*(float factor) const { return {color * factor, darkness * factor}; }
};

class MetaBallShadowMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        Initialize(track.Settings<MetaBallShadowTrackSettings>().GetShadows());
    }

    void Initialize(const std::vector<MetaBallShadow*>& found) {
        shadows.clear();
        for (auto* shadow : found) shadows.push_back({shadow});
    }

    void ProcessFrame(const MixFrame& frame) override {
        for (auto& driven : shadows)
            if (auto* live = driven.shadow.Get()) ProcessFrameShadow(frame, driven, *live);
    }

    // Each shadow keeps a default pair of its own: one pair for all of them would take, as the next shadow's
    // default, the blend just written to the one before, so that the shadows kept the clips' colour after them. A
    // value that someone else gave a shadow since the last frame becomes its default.
    struct DrivenShadow {
        Ref<MetaBallShadow> shadow;
        Color defaultColor{0, 0, 0, 0};
        Color assignedColor{0, 0, 0, 0};
        float defaultDarkness = 0;
        float assignedDarkness = 0;
    };

    static void ProcessFrameShadow(const MixFrame& frame, DrivenShadow& driven, MetaBallShadow& shadow) {
        if (shadow.color != driven.assignedColor) driven.defaultColor = shadow.color;
        if (!IsApproximatelyEqual(shadow.darkness, driven.assignedDarkness)) driven.defaultDarkness = shadow.darkness;
        const auto mixed = WeightedSumWithDefault(frame.inputs, ShadowLook{driven.defaultColor, driven.defaultDarkness},
                                                  [](const ClipInput& input) {
                                                      const auto& clip = input.clip->Data<MetaBallShadowClip>();
                                                      return ShadowLook{clip.color, clip.darkness};
                                                  });
        driven.assignedColor = mixed.color;
        driven.assignedDarkness = mixed.darkness;
        shadow.color = mixed.color;
        shadow.darkness = mixed.darkness;
    }

    static bool IsApproximatelyEqual(float a, float b) {
        return std::abs(a - b) <
               std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    }

    std::vector<DrivenShadow> shadows;
};

}  // namespace

const TrackKind& MetaBallShadowTrack() {
    static constexpr auto KIND =
        TrackKindOf<MetaBallShadowClip, MetaBallShadowMixerBehaviour, MetaBallShadowTrackSettings>(
            "MetaBallShadowTrack", true);
    return KIND;
}

}  // namespace selvik
