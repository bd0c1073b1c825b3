/*
 * Applies an avatar's colour presets and tints the rim light of its renderers. The setter pairs
 * each renderer with its material's own colour once, and tinting and resetting both walk that
 * list, so neither does anything before `Initialize` has run.
 */
#include "presentation/avatar/look/avatar_colors.h"

#include <fmt/format.h>

#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

const PropertyId RIM_COLOR = PropertyIdOf("_RimColor");

}  // namespace

void AvatarShaderColorChanger::ChangeColor(int index) {
    if (index < 0 || index >= std::ssize(colors))
        throw std::out_of_range(fmt::format("{} has no colour {}", Owner().Name(), index));
    colors[index].setting.ChangeValue();
}

void AvatarShaderSetter::Initialize() {
    // Later calls stop here, so a renderer added after the first one is not tinted.
    if (std::exchange(initialized, true)) return;
    // A renderer whose shared material is missing or has no rim colour stays out of the list.
    for (auto* renderer : Owner().GetComponentsInChildren<Renderer>())
        if (const auto material = renderer->SharedMaterial(); material && material->HasProperty(RIM_COLOR))
            defaultColors.emplace_back(renderer, material->GetColor(RIM_COLOR));
}

void AvatarShaderSetter::SetRimColor(Color color) {
    for (const auto& entry : defaultColors) Apply(entry.first, color);
}

void AvatarShaderSetter::ResetRimColor() {
    for (const auto& [renderer, color] : defaultColors) Apply(renderer, color);
}

void AvatarShaderSetter::Apply(const Ref<Renderer>& renderer, Color color) {
    materialPropertyBlock.SetColor(RIM_COLOR, color);
    MaterialPropertyUtil::SetPropertyBlock(renderer, materialPropertyBlock);
}

}  // namespace selvik
