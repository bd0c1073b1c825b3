#include <cmath>

#include "platform/render/renderers/renderer.h"
#include "platform/render/texture.h"
#include "platform/timeline/director.h"
#include "presentation/materials/material_property_wrapper.h"
#include "timeline/tracks/material/material_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {

Vec4 MaterialTextureAnimation::GetTextureST(float value, Division division, bool inverseY) {
    const long long columns = division.x;
    const long long rows = division.y;
    // The default rounding of the floating-point environment takes halves to the even neighbour. The sheet is wrapped
    // round before the number becomes an integer, which one far beyond its range could not; one that is no number at
    // all shows the first cell.
    double n = std::nearbyint(static_cast<double>(value));
    if (!std::isfinite(n)) n = 0;
    const auto k = static_cast<long long>(std::fmod(n, static_cast<double>(columns * rows)));
    const long long column = k % columns;
    long long row = k / columns;
    if (inverseY) row = rows - 1 - row;
    const auto c = static_cast<float>(columns);
    const auto r = static_cast<float>(rows);
    return {1 / c, 1 / r, static_cast<float>(column) / c, static_cast<float>(row) / r};
}

namespace {

using MaterialTextureAnimation::Division;

struct MaterialTextureAnimationBehaviour {
    /// A cell number moving from `startIndex` to `endIndex`, shown through the scale-and-offset property `name`.
    struct TexturePatternSet {
        std::string name;
        int startIndex = 0;
        int endIndex = 0;
        /// Shapes the way from start to end; straight when it has no keys.
        Curve curve;

        SELVIK_DATA(TexturePatternSet, name, startIndex, endIndex, curve)
    };

    struct TextureSet {
        std::string name;
        std::shared_ptr<Texture> texture;

        SELVIK_DATA(TextureSet, name, texture)
    };

    std::vector<TexturePatternSet> texturePatternsList;
    std::vector<TextureSet> texturesList;
    // For the authors' tools only.
    std::string memo;
    int texturePatternsListDrawer = 0;
    int texturesListDrawer = 0;

    SELVIK_DATA(MaterialTextureAnimationBehaviour, texturePatternsList, texturesList, memo, texturePatternsListDrawer,
                texturesListDrawer)
};

struct MaterialTextureAnimationClip {
    MaterialTextureAnimationBehaviour behaviour;

    SELVIK_DATA(MaterialTextureAnimationClip, behaviour)
};

struct MaterialTextureAnimationSettings {
    int materialIndex = 0;
    Division division;
    /// Row 0 is the top of the texture.
    bool inverseY = true;

    SELVIK_DATA(MaterialTextureAnimationSettings, materialIndex, division, inverseY)
};

class MaterialTextureAnimationMixerBehaviour : public TrackMixer {
public:
    void Initialize(Renderer* target, int slot, Division sheet, bool isInverseY) {
        renderer = target;
        materialIndex = slot;
        division = sheet;
        inverseY = isInverseY;
        materialPropertyBlock = MaterialPropertyWrapper();
    }

    /// The cell number at progress `lerpValue`, times the weight: an easing clip shows a lower cell, not a fainter one.
    static float GetTexturePattern(const MaterialTextureAnimationBehaviour::TexturePatternSet& set, float lerpValue,
                                   float weight) {
        const float along = set.curve.IsEmpty() ? lerpValue : set.curve.Evaluate(lerpValue);
        return Lerp(static_cast<float>(set.startIndex), static_cast<float>(set.endIndex), along) * weight;
    }

private:
    void OnCreate(Director& director, const TimelineTrack& track) override {
        const auto& settings = track.Settings<MaterialTextureAnimationSettings>();
        if (auto* target = BoundAs<Renderer>(director.Binding(track)))
            Initialize(target, settings.materialIndex, settings.division, settings.inverseY);
    }

    void ProcessFrame(const MixFrame& frame) override {
        if (!renderer || division.x <= 0 || division.y <= 0) return;
        MaterialPropertyUtil::GetPropertyBlock(renderer, materialPropertyBlock, materialIndex);
        for (const auto& input : frame.inputs) {
            if (IsApproximatelyZero(input.weight)) continue;
            const auto& behaviour = input.clip->Data<MaterialTextureAnimationClip>().behaviour;
            const auto p = static_cast<float>(ClipProgress(input, frame.time));
            for (const auto& set : behaviour.texturePatternsList)
                if (!set.name.empty())
                    materialPropertyBlock.SetVector(PropertyIdOf(set.name),
                                                    MaterialTextureAnimation::GetTextureST(
                                                        GetTexturePattern(set, p, input.weight), division, inverseY));
            for (const auto& set : behaviour.texturesList)
                if (!set.name.empty()) materialPropertyBlock.SetTexture(PropertyIdOf(set.name), set.texture);
        }
        MaterialPropertyUtil::SetPropertyBlock(renderer, materialPropertyBlock, materialIndex);
    }

    void OnGraphStop() override {
        if (renderer) MaterialPropertyUtil::ClearPropertyBlock(renderer, materialPropertyBlock, materialIndex);
    }

    Ref<Renderer> renderer;
    int materialIndex = 0;
    Division division;
    bool inverseY = true;
    MaterialPropertyWrapper materialPropertyBlock;
};

}  // namespace

const TrackKind& MaterialTextureAnimationTrack() {
    static constexpr auto KIND =
        TrackKindOf<MaterialTextureAnimationClip, MaterialTextureAnimationMixerBehaviour,
                    MaterialTextureAnimationSettings>("MaterialTextureAnimationTrack", true, BindingOn<Renderer>);
    return KIND;
}

}  // namespace selvik
