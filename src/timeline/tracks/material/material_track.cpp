/*
 * Blends timeline clips into the property block of one material slot on a renderer. The renderer
 * and slot are fixed when the graph is created. Each frame then runs in two passes: the clips'
 * entries are first gathered by property id into four lists, one per value type, and only
 * afterwards written to the block. Colours, vectors and floats are summed by weight, while a
 * texture is replaced by the last clip that names it. Stopping the graph clears the block.
 */
#include <map>

#include "platform/render/renderers/renderer.h"
#include "platform/render/texture.h"
#include "platform/timeline/director.h"
#include "presentation/materials/material_property_wrapper.h"
#include "timeline/tracks/material/material_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

// One clip's data. An entry finds its material property by `name`, and the mixer passes over
// entries whose name is empty, so a row without one writes nothing.
struct MaterialBehaviour {
    struct ColorSet {
        std::string name;
        Color startColor = Color::Clear();
        Color endColor = Color::Clear();
        /// Shapes the way from start to end; straight when it has no keys.
        Curve curve;

        SELVIK_DATA(ColorSet, name, startColor, endColor, curve)
    };

    struct TextureSet {
        std::string name;
        std::shared_ptr<Texture> texture;

        SELVIK_DATA(TextureSet, name, texture)
    };

    /// Scale x, scale y, offset x, offset y.
    struct TextureSTSet {
        std::string name;
        Vec4 startST{0};
        Vec4 endST{0};
        Curve curve;

        SELVIK_DATA(TextureSTSet, name, startST, endST, curve)
    };

    struct FloatSet {
        std::string name;
        float startValue = 0;
        float endValue = 0;
        Curve curve;

        SELVIK_DATA(FloatSet, name, startValue, endValue, curve)
    };

    std::vector<ColorSet> colorsList;
    std::vector<TextureSet> texturesList;
    std::vector<TextureSTSet> textureSTsList;
    std::vector<FloatSet> floatsList;
    // For the authors' tools only.
    std::string memo;
    int colorsListDrawer = 0;
    int texturesListDrawer = 0;
    int textureSTsListDrawer = 0;
    int floatsListDrawer = 0;

    SELVIK_DATA(MaterialBehaviour, colorsList, texturesList, textureSTsList, floatsList, memo, colorsListDrawer,
                texturesListDrawer, textureSTsListDrawer, floatsListDrawer)
};

struct MaterialClip {
    MaterialBehaviour behaviour;

    SELVIK_DATA(MaterialClip, behaviour)
};

struct MaterialSettings {
    int materialIndex = 0;

    SELVIK_DATA(MaterialSettings, materialIndex)
};

/// An entry's value at progress `lerpValue`, where a curve, when there is one, says how far along it is.
template <class T>
T Interpolated(const T& start, const T& end, const Curve& curve, float lerpValue, float weight) {
    const float along = curve.IsEmpty() ? lerpValue : curve.Evaluate(lerpValue);
    // The weight is already applied here, so callers only add up the results. From 2 to 6 at
    // progress 0.5, without a curve and at weight 0.5, this gives 4 × 0.5 = 2.
    return Lerp(start, end, along) * weight;
}

class MaterialPlayableMixerBehaviour : public TrackMixer {
public:
    void Initialize(Renderer* target, int slot) {
        renderer = target;
        materialIndex = slot;
        materialPropertyBlock = MaterialPropertyWrapper();
    }

    static Color GetColor(const MaterialBehaviour::ColorSet& set, float lerpValue, float weight) {
        return Interpolated(set.startColor, set.endColor, set.curve, lerpValue, weight);
    }
    static Vec4 GetTextureST(const MaterialBehaviour::TextureSTSet& set, float lerpValue, float weight) {
        return Interpolated(set.startST, set.endST, set.curve, lerpValue, weight);
    }
    static float GetFloat(const MaterialBehaviour::FloatSet& set, float lerpValue, float weight) {
        return Interpolated(set.startValue, set.endValue, set.curve, lerpValue, weight);
    }

private:
    void OnCreate(Director& director, const TimelineTrack& track) override {
        // Bound to anything else, or to nothing, the track stays inert.
        if (auto* target = BoundAs<Renderer>(director.Binding(track)))
            Initialize(target, track.Settings<MaterialSettings>().materialIndex);
    }

    void ProcessFrame(const MixFrame& frame) override {
        // Still unset when `OnCreate` found no renderer to bind; `OnGraphStop` makes the same
        // check.
        if (!renderer) return;
        // Sums start afresh each frame; values left over would be added to again and grow from
        // frame to frame.
        colorsDictionary.clear();
        texturesDictionary.clear();
        textureSTsDictionary.clear();
        floatsDictionary.clear();
        for (const auto& input : frame.inputs) {
            // A clip without weight must not even make an entry: its zero would be written over
            // the property, and its texture, which ignores weight, would replace another clip's.
            if (IsApproximatelyZero(input.weight)) continue;
            const auto& behaviour = input.clip->Data<MaterialClip>().behaviour;
            const auto p = static_cast<float>(ClipProgress(input, frame.time));
            const float w = input.weight;
            for (const auto& set : behaviour.colorsList)
                if (!set.name.empty()) Add(colorsDictionary, set.name, GetColor(set, p, w), Color::Clear());
            // Weight plays no part once the clip counts, so a later clip's texture wins even while
            // it is still fading in.
            for (const auto& set : behaviour.texturesList)
                if (!set.name.empty()) Set(texturesDictionary, PropertyIdOf(set.name), set.texture);
            for (const auto& set : behaviour.textureSTsList)
                if (!set.name.empty()) Add(textureSTsDictionary, set.name, GetTextureST(set, p, w), Vec4(0));
            // Clips that name the same property meet in one sum: a float of 4 at weight 0.25 and
            // one of 8 at 0.75 give 1 + 6 = 7. A lone clip at weight 0.5 gives half its value,
            // with nothing of the material's own mixed in.
            for (const auto& set : behaviour.floatsList)
                if (!set.name.empty()) Add(floatsDictionary, set.name, GetFloat(set, p, w), 0.0f);
        }
        // A frame without clips leaves what the last one wrote.
        if (colorsDictionary.empty() && texturesDictionary.empty() && textureSTsDictionary.empty() &&
            floatsDictionary.empty())
            return;

        // The setters only fill the local block; the slot gets the values when the block is handed
        // over at the end, so fetch, fill and hand over must keep this order.
        MaterialPropertyUtil::GetPropertyBlock(renderer, materialPropertyBlock, materialIndex);
        for (const auto& [id, value] : colorsDictionary) materialPropertyBlock.SetColor(id, value);
        for (const auto& [id, value] : texturesDictionary) materialPropertyBlock.SetTexture(id, value);
        for (const auto& [id, value] : textureSTsDictionary) materialPropertyBlock.SetVector(id, value);
        for (const auto& [id, value] : floatsDictionary) materialPropertyBlock.SetFloat(id, value);
        MaterialPropertyUtil::SetPropertyBlock(renderer, materialPropertyBlock, materialIndex);
    }

    void OnGraphStop() override {
        if (renderer) MaterialPropertyUtil::ClearPropertyBlock(renderer, materialPropertyBlock, materialIndex);
    }

    /// Of each property, in the order first met. Cleared every frame, and kept, so that a frame allocates nothing.
    template <class T>
    using Values = std::vector<std::pair<PropertyId, T>>;

    // Finds the entry by a linear search or appends one holding `zero`. The reference lasts only
    // until the next append, which may move the vector's storage, so callers use it at once.
    template <class T>
    static T& Entry(Values<T>& values, PropertyId id, const T& zero) {
        for (auto& [known, value] : values)
            if (known == id) return value;
        return values.emplace_back(id, zero).second;
    }
    template <class T>
    static void Add(Values<T>& sums, const std::string& name, const T& value, const T& zero) {
        auto& sum = Entry(sums, PropertyIdOf(name), zero);
        sum = sum + value;
    }
    template <class T>
    static void Set(Values<T>& values, PropertyId id, const T& value) {
        Entry(values, id, T{}) = value;
    }

    Ref<Renderer> renderer;
    int materialIndex = 0;
    MaterialPropertyWrapper materialPropertyBlock;
    Values<Color> colorsDictionary;
    Values<std::shared_ptr<Texture>> texturesDictionary;
    Values<Vec4> textureSTsDictionary;
    Values<float> floatsDictionary;
};

}  // namespace

const TrackKind& MaterialTrack() {
    static constexpr auto KIND = TrackKindOf<MaterialClip, MaterialPlayableMixerBehaviour, MaterialSettings>(
        "MaterialTrack", true, BindingOn<Renderer>);
    return KIND;
}

}  // namespace selvik
