/*
 * Builds the GLSL text for each shader variant and keeps the linked programs for the life of the
 * process. A lookup with a new variant joins generated declarations, the common source and the
 * shader's own source, and compiles them under macros for the variant's features. The constructor
 * then fixes which texture unit each sampler reads. The order of the generated values and textures
 * is a contract with SurfaceTable and the painter, which upload and bind by position.
 */
#include "platform/render/internal/programs.h"

#include <map>

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "platform/base/immortal.h"

namespace selvik {
namespace {

// The map's nodes do not move when it grows, so references that SceneProgram::For has given out
// stay valid.
struct Compiled {
    std::map<Variant, SceneProgram> programs;
    std::string common = AssetStore::BuiltIn().Read("shaders/common.glsl").value_or("");
};

std::string FeatureMacros(const Variant& variant) {
    const std::pair<const char*, bool> features[] = {
        {"CUTOUT", variant.blend == Blend::Cutout},
        {"ALPHA", variant.blend == Blend::Alpha},
        {"ADDITIVE", variant.blend == Blend::Additive},
        {"SKINNED", variant.isSkinned},
        {"EMISSION", variant.isEmissive},
        {"LAMPS", variant.hasLamps},
        {"SHADOWED", variant.isShadowed},
        {"REFLECTS", variant.reflects},
        {"OUTLINE", variant.isOutline},
    };
    auto text = fmt::format("#define JOINTS_PER_ROW {}\n", SceneProgram::JOINTS_PER_ROW);
    for (const auto& [name, isOn] : features)
        if (isOn) text += fmt::format("#define {}\n", name);
    return text;
}

/// Lets the source use each property by its name.
std::string Declarations(const Variant& variant) {
    const Shader& shader = *variant.shader;
    // After the placement's three rows and the tint.
    int location = SceneProgram::INSTANCE_LOCATION + 4;
    // Only the vertex stage defines VERTEX, and only it has instance inputs. With
    // INSTANCE_LOCATION at 6 the first property lands at location 10.
    std::string text = "#ifdef VERTEX\n";
    for (const auto& property : shader.instanced) {
        text += fmt::format("layout(location = {0}) in {1} instanced{0};\n#define {2} instanced{0}\n", location++,
                            property.isNumber ? "float" : "vec4", property.name);
    }
    text += "#endif\n";

    // Every value takes a whole vec4, in the order in which SurfaceTable::Resolve stores them. Two
    // values and an array of length 3 become values[0], values[1] and values[2 + (i)], with
    // values[5] declared in all.
    int count = 0;
    for (const auto& property : shader.values)
        text += fmt::format("#define {} values[{}]{}\n", property.name, count++, property.isNumber ? ".x" : "");
    for (const auto& property : shader.arrays) {
        text += fmt::format("#define {}(i) values[{} + (i)]\n", property.name, count);
        count += property.length;
    }
    // GLSL allows no array of length zero.
    if (count > 0) text += fmt::format("uniform vec4 values[{}];\n", count);

    // The bit doubles for each texture, set or not, to match the bits from BindTextures. A texture
    // that is not set samples as white and takes no sampler.
    for (unsigned bit = 1; const auto& property : shader.textures) {
        const bool isSet = variant.textures & std::exchange(bit, bit * 2);
        text += isSet ? fmt::format("#define HAS{0}\nuniform sampler2D {0};\n#define Sample{0}(at) texture({0}, at)\n",
                                    property.name)
                      : fmt::format("#define Sample{}(at) vec4(1.0)\n", property.name);
    }
    return text;
}

// The #line makes compile errors count from the start of the shader's own source.
std::string Source(const Variant& variant) {
    return Declarations(variant) + Immortal<Compiled>().common + "\n#line 1\n" + variant.shader->source;
}

}  // namespace

const SceneProgram& SceneProgram::For(const Variant& variant) {
    // The variant is both the key and the constructor's argument; nothing is compiled when the key
    // is already there.
    return Immortal<Compiled>().programs.try_emplace(variant, variant).first->second;
}

int SceneProgram::CompiledCount() { return static_cast<int>(Immortal<Compiled>().programs.size()); }

// A depth-only variant needs no fragment output, so its fragment stage is an empty main.
SceneProgram::SceneProgram(const Variant& variant)
    : Program("#define VERTEX\n" + Source(variant), variant.isDepthOnly ? "void main() {}" : Source(variant),
              FeatureMacros(variant)) {
    Use();
    // glUniform1i acts on the program in use, hence the Use above. Units are counted over all the
    // shader's textures, so a missing one still keeps its place.
    for (int unit = 0; const auto& texture : variant.shader->textures)
        glUniform1i(Uniform(texture.name.c_str()), unit++);
    glUniform1i(Uniform("jointRows"), JOINT_UNIT);
    glUniform1i(Uniform("shadowMap"), SHADOW_UNIT);
    glUniform1i(Uniform("panorama"), PANORAMA_UNIT);
}

}  // namespace selvik
