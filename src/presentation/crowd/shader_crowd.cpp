/*
 * Places the seats of the shader crowd and hands out their modifiers by index.
 */
#include "presentation/crowd/shader_crowd.h"

namespace selvik {

IAudienceModifier& AudienceWithAnimationTexture::GetModifier() {
    // Built on the first call and then kept.
    return modifier ? *modifier : modifier.emplace(std::vector{rendererComponent}, namePlate);
}

void AudienceGroupAnimationTexture::Initialize(SceneObject& parent,
                                               const AudiencePositionReference& positionReference) {
    // With 2 named, 10 mob and 8 places, 8 seats are made, of which 0 and 1 are named.
    const int count = std::clamp(maxCount, 0, positionReference.Owner().ChildCount());
    data = AudienceData(count);
    for (int i = 0; i < count; ++i) {
        const auto& seatTemplate = i < namedCount ? namedTemplate : mobTemplate;
        // Checked per seat, so a missing mob template is no error while all seats are named.
        if (!seatTemplate) throw AssetError("the crowd's settings lack a seat template");
        auto& seat = positionReference.PlaceSeat(*seatTemplate, i, parent);
        seat.SetName("Audience" + std::to_string(i));
        audiences.emplace_back(seat.GetComponentInChildren<AudienceWithAnimationTexture>());
    }
}

IAudienceModifier* AudienceGroupAnimationTexture::GetModifier(int index) {
    return index >= 0 && index < AudienceCount() && audiences[index] ? &audiences[index]->GetModifier() : nullptr;
}

}  // namespace selvik
