#pragma once

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace selvik {

/// How a gaze button with a gauge looks: its face, the radial gauge that fills while it is looked at, the label shown
/// meanwhile, and the pulse when it fires.
class DecideUIWithGauge : public Component {
public:
    static constexpr float ANIMATION_DURATION = 0.1f;
    static constexpr float PULSE_SCALE = 1.1f;

    /// At 1 or more the button looks decided. The gauge shows `progress` clamped to 0..1.
    void ShowProgress(float progress);
    void ShowInfo(bool isShown);
    /// Grows and shrinks the button once, unless it is pulsing already.
    void Pulse();

    Ref<Image> baseImage;
    std::shared_ptr<Sprite> baseSprite;
    std::shared_ptr<Sprite> decideSprite;
    /// Tints of the face before and after; both white keep the sprites' own colours.
    Color baseColor;
    Color decideColor;
    Ref<Image> circleImage;
    /// The label shown while gazed; none is fine.
    Ref<Image> infoImage;
    std::shared_ptr<Sprite> baseInfoSprite;
    std::shared_ptr<Sprite> decidedInfoSprite;
    Ref<SceneObject> rootScaler;

private:
    Tween pulse;

    SELVIK_FIELDS(DecideUIWithGauge, Component, baseImage, baseSprite, decideSprite, baseColor, decideColor,
                  circleImage, infoImage, baseInfoSprite, decidedInfoSprite, rootScaler)
};

}  // namespace selvik
