#pragma once

#include <string>

#include "platform/assets/describe.h"
#include "platform/render/materials/property_block.h"

namespace selvik {

class AssetStore;

enum class Blend : std::uint8_t {
    Opaque,
    /// Opaque where the alpha reaches "_Cutoff", and absent elsewhere.
    Cutout,
    Alpha,
    Additive,
};
SELVIK_ENUM(Blend, Opaque, Cutout, Alpha, Additive)

/// The side of a triangle that is not drawn.
enum class Cull : std::uint8_t { Back, Front, None };
SELVIK_ENUM(Cull, Back, Front, None)

/// How a surface meets what is already drawn.
struct RenderState {
    bool IsTransparent() const { return blend == Blend::Alpha || blend == Blend::Additive; }
    bool operator==(const RenderState&) const = default;

    Blend blend = Blend::Opaque;
    Cull cull = Cull::Back;
    /// Opaque surfaces always write it.
    bool writesDepth = false;
    bool testsDepth = true;
    bool repeatsTextures = true;
    /// Among the opaque or among the transparent surfaces, a higher one is drawn later.
    int order = 0;

    SELVIK_DATA(RenderState, blend, cull, writesDepth, testsDepth, repeatsTextures, order)
};

/// One of the shaders in assets/shaders, which docs/rendering.md lists. They last as long as the process.
class Shader {
public:
    static constexpr std::size_t MAX_INSTANCED = 4;
    static constexpr std::size_t MAX_TEXTURES = 4;

    struct Property {
        std::string name;
        PropertyId id = 0;
        bool isNumber = false;
        Vec4 defaultValue{0};
        /// Of an array.
        int length = 0;
    };

    /// By a name such as "Toon" or "Unlit/Texture"; nothing when there is none.
    static const Shader* Find(const std::string& name);

    bool Has(PropertyId id) const;

    std::string name;
    /// The GLSL of both stages.
    std::string source;
    RenderState state;
    /// Whether lamps and shadows reach it.
    bool isLit = false;
    PropertyBlock defaults;
    /// Renderers that differ only in these are drawn together.
    std::vector<Property> instanced;
    std::vector<Property> values;
    std::vector<Property> arrays;
    std::vector<Property> textures;
};

}  // namespace selvik
