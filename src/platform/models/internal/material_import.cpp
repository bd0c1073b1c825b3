/*
 * Builds the engine's materials from the file's raw JSON, which holds the toon settings of both
 * VRM generations beside the standard ones. Each material starts from the standard glTF values,
 * and a toon extension then overrides some of them, so it has to be applied last. Colours are
 * clamped and have fallbacks, and those given as linear are converted to sRGB. One `Textures`
 * serves all the materials, so a picture that several share is decoded and charged once.
 */
#include <glm/gtc/color_space.hpp>

#include "platform/models/internal/importers.h"
#include "platform/render/texture.h"

namespace selvik::gltf {
namespace {

/// Each picture is decoded once, and only if it is used.
class Textures {
public:
    explicit Textures(Document& document) : document(document), decoded(document.model.images.size()) {}

    void Assign(Material& material, std::string_view property, JsonView reference) {
        if (!reference) return;
        const int source = At(document.model.textures, reference["index"].Index(), "texture").source;
        // `decoded` has one slot for each image, so this check also covers `images[source]` below.
        // `texture` refers to the slot itself, and filling it serves later materials.
        auto& texture = At(decoded, source, "image");
        if (!texture) {
            const auto& image = document.model.images[source];
            const std::string_view own(reinterpret_cast<const char*>(image.image.data()), image.image.size());
            const auto bytes = image.bufferView == -1 ? own : document.ViewBytes(image.bufferView);
            auto pixels = DecodeImage(bytes);
            document.Spend(bytes.size() + pixels.rgba.size());
            texture = std::make_shared<Texture>(std::move(pixels));
        }
        material.SetTexture(PropertyIdOf(property), texture);
    }

private:
    Document& document;
    std::vector<std::shared_ptr<Texture>> decoded;
};

Vec4 ReadColor(JsonView list, Vec4 color) {
    // A short list keeps the rest of the fallback: [0.2, 0.4, 2] over `BLACK` gives (0.2, 0.4, 1,
    // 1).
    for (int i = 0; i < 4; ++i) color[i] = Clamp01(list.At(i).Number(color[i]));
    return color;
}

/// glTF gives amounts of light, and our shaders work in the values of the screen.
Vec4 ReadLinearColor(JsonView list, Vec4 fallback) { return glm::convertLinearToSRGB(ReadColor(list, fallback)); }

/// The file's shade takes the place of the lit colour, while ours multiplies it.
void SetShade(Material& material, Vec4 shade) {
    // The main colour must be set before this. Lit 0.8 and shade 0.4 give 0.5, a shade brighter
    // than the lit colour stops at 1, and the 0.01 keeps black from dividing by zero.
    const Vec3 lit = max(Vec3(ToVector(material.MainColor())), 0.01f);
    material.SetVector(PropertyIdOf("_ShadeColor"), {min(Vec3(shade) / lit, 1.0f), 1});
}

void SetOutline(Material& material, float width, Vec4 color) {
    constexpr float MAX_WIDTH = 0.01f;
    material.SetFloat(PropertyIdOf("_OutlineWidth"), std::clamp(width, 0.0f, MAX_WIDTH));
    material.SetVector(PropertyIdOf("_OutlineColor"), color);
}

constexpr Vec4 WHITE{1};
constexpr Vec4 BLACK{0, 0, 0, 1};

void ApplyVrm0Toon(Material& material, JsonView properties) {
    const auto colors = properties["vectorProperties"], numbers = properties["floatProperties"];
    // Without a `_Color` the standard base colour stays. It comes before the shade, which depends
    // on the main colour. The colours here are used as they stand, with no conversion from linear.
    if (colors["_Color"]) material.SetVector(PropertyIdOf("_Color"), ReadColor(colors["_Color"], WHITE));
    if (colors["_ShadeColor"]) SetShade(material, ReadColor(colors["_ShadeColor"], WHITE));
    material.SetVector(PropertyIdOf("_RimColor"), ReadColor(colors["_RimColor"], BLACK));
    material.SetFloat(PropertyIdOf("_RimPower"), std::max(numbers["_RimFresnelPower"].Number(3), 0.1f));
    material.SetFloat(PropertyIdOf("_ShadeShift"), numbers["_ShadeShift"].Number());
    // A `_ShadeToony` of 0.9 gives (1 - 0.9) / 2 = 0.05, and 1 gives 0.
    material.SetFloat(PropertyIdOf("_ShadeSoftness"), Clamp01(1 - numbers["_ShadeToony"].Number(0.9f)) / 2);
    // In centimetres, or else in hundredths of the screen, which we take as seen from close by.
    const int mode = numbers["_OutlineWidthMode"].Index();
    // A width of 0.5 becomes 0.005 in mode 1 and 0.002 in a higher one. Mode 0, or none, sets no
    // outline.
    if (mode > 0)
        SetOutline(material, numbers["_OutlineWidth"].Number() * (mode == 1 ? 0.01f : 0.004f),
                   ReadColor(colors["_OutlineColor"], BLACK));
    // Only the place within a thousand is kept: 2450 gives 450, and a missing queue gives 0.
    material.state.order = std::max(properties["renderQueue"].Index(), 0) % 1000;
    material.state.writesDepth = numbers["_ZWrite"].Number() > 0;
}

void ApplyVrm1Toon(Material& material, JsonView toon) {
    SetShade(material, ReadLinearColor(toon["shadeColorFactor"], WHITE));
    if (toon["outlineWidthMode"].Text().ends_with("Coordinates"))
        SetOutline(material, toon["outlineWidthFactor"].Number(), ReadLinearColor(toon["outlineColorFactor"], BLACK));
}

std::shared_ptr<Material> ImportMaterial(JsonView source, JsonView vrm, bool doubleSided, Textures& textures) {
    const auto extensions = source["extensions"], surface = source["pbrMetallicRoughness"];
    const bool isVrm0Toon = vrm["shader"].Text() == "VRM/MToon";
    const auto vrm1Toon = extensions["VRMC_materials_mtoon"];
    // Toon materials carry the unlit mark too, for viewers that know nothing better.
    const bool isUnlit = !isVrm0Toon && !vrm1Toon &&
                         (extensions["KHR_materials_unlit"] || vrm["shader"].Text().starts_with("VRM/Unlit"));

    auto material = std::make_shared<Material>(isUnlit ? "Unlit/Texture" : "Toon");
    material->name = source["name"].Text();
    material->SetVector(PropertyIdOf("_Color"), ReadLinearColor(surface["baseColorFactor"], WHITE));
    textures.Assign(*material, "_MainTex", surface["baseColorTexture"]);
    if (const auto placement = surface["baseColorTexture"]["extensions"]["KHR_texture_transform"]) {
        const auto scale = placement["scale"], offset = placement["offset"];
        // With a scale of 0.5 and an offset of 0 the upper half is shown, which starts 1 - 0.5 - 0
        // = 0.5 from the bottom.
        const Vec2 size(scale.At(0).Number(1), scale.At(1).Number(1));
        // Our offset counts from the bottom.
        material->SetVector(PropertyIdOf("_MainTex_ST"),
                            {size, offset.At(0).Number(), 1 - size.y - offset.At(1).Number()});
    }
    // A black factor would blot out the emission picture, so that is not even decoded.
    if (const Vec4 emission = ReadLinearColor(source["emissiveFactor"], BLACK); !isUnlit && Vec3(emission) != Vec3(0)) {
        material->isEmissive = true;
        material->SetVector(PropertyIdOf("_EmissionColor"), emission);
        textures.Assign(*material, "_EmissionMap", source["emissiveTexture"]);
    }

    const auto alphaMode = source["alphaMode"].Text();
    // A missing or unknown mode counts as opaque.
    material->state.blend = alphaMode == "BLEND" ? Blend::Alpha : alphaMode == "MASK" ? Blend::Cutout : Blend::Opaque;
    material->state.cull = doubleSided ? Cull::None : Cull::Back;
    material->SetFloat(PropertyIdOf("_Cutoff"), source["alphaCutoff"].Number(0.5f));
    if (isVrm0Toon) ApplyVrm0Toon(*material, vrm);
    if (vrm1Toon) ApplyVrm1Toon(*material, vrm1Toon);
    return material;
}

}  // namespace

Materials ImportMaterials(Document& document) {
    Textures textures(document);
    const auto vrm = document.Json()["extensions"]["VRM"]["materialProperties"];
    Materials materials;
    // The lists run in parallel by index, and a material without a VRM entry gets an empty view.
    for (std::size_t i = 0; i < document.model.materials.size(); ++i)
        materials.push_back(ImportMaterial(document.Json()["materials"].At(i), vrm.At(i),
                                           document.model.materials[i].doubleSided, textures));
    // From empty views every read falls back, which gives a white, opaque "Toon" material with its
    // back faces culled.
    materials.push_back(ImportMaterial({}, {}, false, textures));
    return materials;
}

}  // namespace selvik::gltf
