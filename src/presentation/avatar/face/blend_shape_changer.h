#pragma once

#include "presentation/avatar/face/blend_shape.h"

namespace selvik {

/// Writes and fades whole sets of morphs. Weights are 0 to 100; `currentTime` is the seconds since a fade began.
class BlendShapeChanger : public Component {
public:
    static constexpr float DefaultAnimationTime = 0.08f;
    static constexpr float FULL = SkinnedMeshRenderer::FULL_WEIGHT;

    void SetWeight(const BlendShapeSetting& setting, float weight) const;
    void FadeIn(const BlendShapeSetting& setting, float length, float currentTime) const;
    void FadeOut(const BlendShapeSetting& setting, float length, float currentTime) const;
    /// A morph that both sets drive stays at its full weight instead of dipping.
    void CrossFade(const BlendShapeSetting& current, const BlendShapeSetting& last, float length,
                   float currentTime) const;
    void ResetShape(const BlendShapeSetting& setting) const { SetWeight(setting, 0); }
    void ResetAllShapes() const;

private:
    void OnCreate() override;

    Ref<AvatarRendererReference> avatarRendererReference;

    SELVIK_FIELDS(BlendShapeChanger, Component, avatarRendererReference)
};

}  // namespace selvik
