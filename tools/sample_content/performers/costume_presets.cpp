/*
 * Writes a bundle that recolours the costume: a YAML list of materials and the PNG textures they
 * name. WriteDressPreset builds the whole costume again on a figure of its own, then uses its
 * materials and the names of its parts and drops the shapes. Textures are saved before the YAML
 * that refers to them.
 */
#include "sample_content/performers/costume_presets.h"

#include <fmt/format.h>

#include "sample_content/output.h"
#include "sample_content/performers/skeleton.h"

namespace sample_content {
namespace {

// Quoted, because a bare # would start a comment in YAML: 0xffd670 becomes "#FFD670".
std::string Hex(unsigned rgb) { return fmt::format("\"#{:06X}\"", rgb & 0xffffffu); }

/// As the client imports the model's own material, so that a preset of the same colours looks the same.
std::string MaterialOf(const Figure::Material& material, const std::string& texture) {
    std::string text =
        fmt::format("{{shader: Toon, _Color: {}, _ShadeColor: {}, _ShadeShift: {}, _RimColor: {}, _RimPower: 4",
                    Hex(material.color), Hex(material.shade), material.shadeShift, Hex(material.rim));
    if (!texture.empty()) text += ", _MainTex: " + texture;
    if (material.outlineWidth > 0)
        text += fmt::format(", _OutlineWidth: {}, _OutlineColor: {}", material.outlineWidth, Hex(material.outline));
    if (material.isDoubleSided) text += ", cull: None";
    return text + "}";
}

}  // namespace

void WriteDressPreset(const Design& design, const Design& colours, const std::filesystem::path& folder,
                      const std::string& name) {
    // Four dress colours change; the hem, the emblem and the other settings stay those of
    // `design`.
    Design dressed = design;
    dressed.dress = colours.dress;
    dressed.dressDark = colours.dressDark;
    dressed.underskirt = colours.underskirt;
    dressed.ribbon = colours.ribbon;
    Figure figure = Skeleton();
    AddCostume(figure, dressed);
    const auto bundle = folder / (name + ".bundle");
    const auto& costume = figure.meshes.back();
    // The mesh's materials are in the order of its parts.
    std::string list;
    for (const auto& [material, part] : costume.parts) {
        const auto found = std::ranges::find(figure.materials, material, &Figure::Material::name);
        // A part without a material of its name stops the writing here, before there is a YAML
        // file.
        if (found == figure.materials.end()) throw std::runtime_error("no material " + material);
        std::string texture;
        if (!found->texture.empty()) {
            // The YAML names the texture without the extension that the file has.
            texture = "Textures/" + material;
            Save(bundle / (texture + ".png"), found->texture);
        }
        list += "\n      - " + MaterialOf(*found, texture);
    }
    Save(bundle / (name + ".yaml"),
         fmt::format("# Her dress in other colours.\nsettings:\n  - meshName: {}\n    materials:{}\n", costume.name,
                     list));
}

}  // namespace sample_content
