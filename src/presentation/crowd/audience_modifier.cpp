/*
 * Gathers a seat's look in a property block that reaches the renderers only at `Apply`, while the
 * name goes straight to the plate, if there is one.
 */
#include "presentation/crowd/audience_modifier.h"

namespace selvik {

AudienceModifier::AudienceModifier(std::vector<Ref<Renderer>> renderers, Ref<WorldText> namePlate)
    : renderers(std::move(renderers)), namePlate(namePlate) {
    if (!this->renderers.empty()) MaterialPropertyUtil::GetPropertyBlock(this->renderers.front(), wrapper);
}

void AudienceModifier::SetName(std::string text) {
    if (namePlate) namePlate->text = std::move(text);
}

void AudienceModifier::SetIcon(std::shared_ptr<Texture> texture) {
    if (texture) wrapper.SetTexture(AudienceDefine::SubTexId, std::move(texture));
}

void AudienceModifier::Apply() {
    // The renderers share one block, so they all get the same values.
    for (const auto& renderer : renderers) MaterialPropertyUtil::SetPropertyBlock(renderer, wrapper);
}

}  // namespace selvik
