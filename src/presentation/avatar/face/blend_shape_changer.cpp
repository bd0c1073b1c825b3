/*
 * Turns the time since a fade began into a weight and writes it, scaled by each entry's rate, to
 * the morphs that a set resolves to; it keeps no state of a fade, so callers pass the elapsed time
 * on each call.
 */
#include "presentation/avatar/face/blend_shape_changer.h"

#include "presentation/avatar/find_if_unset.h"

namespace selvik {
namespace {

float FadeWeight(float length, float currentTime) {
    // After 0.02 of 0.08 seconds the weight is 25. A length of zero counts as a finished fade and
    // avoids the division.
    return (length > 0 ? std::min(1.0f, currentTime / length) : 1) * BlendShapeChanger::FULL;
}

}  // namespace

void BlendShapeChanger::OnCreate() { FindIfUnset(*this, avatarRendererReference); }

void BlendShapeChanger::SetWeight(const BlendShapeSetting& setting, float weight) const {
    for (const auto& entry : setting.BlendShapes())
        if (const auto* target = entry.Resolve(*avatarRendererReference))
            target->renderer->SetMorphWeight(target->index, entry.rate * weight);
}

void BlendShapeChanger::FadeIn(const BlendShapeSetting& setting, float length, float currentTime) const {
    SetWeight(setting, FadeWeight(length, currentTime));
}

void BlendShapeChanger::FadeOut(const BlendShapeSetting& setting, float length, float currentTime) const {
    SetWeight(setting, FULL - FadeWeight(length, currentTime));
}

void BlendShapeChanger::CrossFade(const BlendShapeSetting& current, const BlendShapeSetting& last, float length,
                                  float currentTime) const {
    FadeIn(current, length, currentTime);
    FadeOut(last, length, currentTime);
    // Must come last, as both fades have written the shared morphs by now. At a quarter of the
    // fade they would hold the outgoing 75 instead of 100, at a rate of 1.
    for (const auto& entry : current.BlendShapes())
        if (const auto* target = entry.Resolve(*avatarRendererReference); last.Drives(target, *avatarRendererReference))
            target->renderer->SetMorphWeight(target->index, entry.rate * FULL);
}

void BlendShapeChanger::ResetAllShapes() const {
    for (const auto& renderer : avatarRendererReference->skinnedMeshRenderers)
        for (int index = 0; renderer && index < renderer->MorphCount(); ++index) renderer->SetMorphWeight(index, 0);
}

}  // namespace selvik
