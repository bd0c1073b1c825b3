#pragma once

#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// The stand-in fan that a greeting shows across from the performer: it bobs, and when the next fan's turn comes it
/// slips out to the side, changes colour and slips back in.
class DummyAudienceAnimation : public Component {
public:
    static constexpr float ANIMATION_DURATION = 1;
    static constexpr float APPEAR_INTERVAL = 0.5f;

    /// It starts unseen, and shows with the fade-in of the first swap.
    void FadeOutAndIn();

private:
    void OnEnable() override;
    void OnUpdate() override;

    void PickColor();
    void WriteAlpha();

    float yAmplitude = 0;
    /// Of one bob, in seconds.
    float Duration = 1;
    Ref<Renderer> rendererComponent;
    std::vector<Color> colorTable;

    std::optional<MaterialPropertyWrapper> propertyBlock;
    float defaultY = 0;
    float alpha = 0;
    float elapsedTime = 0;

    SELVIK_FIELDS(DummyAudienceAnimation, Component, yAmplitude, Duration, rendererComponent, colorTable)
};

}  // namespace selvik
