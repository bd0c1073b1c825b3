#pragma once

#include "platform/math/curve.h"
#include "presentation/avatar/face/blend_shape_changer.h"
#include "presentation/avatar/face/expression_setting.h"

namespace selvik {

class BlinkSetting : public Component {
public:
    bool IsNoBlink(const BlendShapeSetting& shape, const AvatarRendererReference& reference) const {
        return shape.Overlaps(noBlinkBlendShapes, reference);
    }
    bool IsHalfOpenEye(const BlendShapeSetting& shape, const AvatarRendererReference& reference) const {
        return shape.Overlaps(halfOpenedEyeBlendShapes, reference);
    }

    float minBlinkIntervalSeconds = 2;
    float maxBlinkIntervalSeconds = 6;
    float eyeClosingSeconds = 0.05f;
    float eyeClosedSeconds = 0.1f;
    float eyeOpeningSeconds = 0.1f;
    Curve blinkAnimationCurve = Curve::EaseInOut();
    /// The closed eyes.
    BlendShapeSetting blinkBlendShape;
    BlendShapeSetting noBlinkBlendShapes;
    BlendShapeSetting halfOpenedEyeBlendShapes;

    SELVIK_FIELDS(BlinkSetting, Component, minBlinkIntervalSeconds, maxBlinkIntervalSeconds, eyeClosingSeconds,
                  eyeClosedSeconds, eyeOpeningSeconds, blinkAnimationCurve, blinkBlendShape, noBlinkBlendShapes,
                  halfOpenedEyeBlendShapes)
};

/// Blinks, and changes the shape of the eyelids behind a blink, or by a cross-fade where a shape forbids blinking.
/// Its clock is that of whoever steps it: the frame's, or a timeline's.
class EyelidPresenter : public Component {
public:
    void SetShape(const BlendShapeSetting& current, const std::optional<BlendShapeSetting>& last, bool withBlink);
    /// One step of a cross-fade, `time` seconds after it began.
    void UpdateShape(float time);
    void UpdateBlink(double time);
    /// As if the last blink had begun a second before `time`.
    void ResetBlinkTime(double time) { startBlinkingTime = time - 1; }
    /// Holds the eyes open until `ResetBlinkTime`.
    void ParkBlink();
    bool IsHalfOpenEye() const;

private:
    enum class BlinkState { None, Closing, Closed, Opening };

    void OnCreate() override;
    bool ForbidsBlink(const BlendShapeSetting& shape) const;
    void TakeWaitingShape();
    void Blink(double elapsed);

    Ref<BlinkSetting> blinkSetting;
    Ref<BlendShapeChanger> blendShapeChanger;
    Ref<ExpressionSetting> expressionSetting;
    Ref<AvatarRendererReference> avatarRendererReference;

    BlinkState blinkState = BlinkState::None;
    BlendShapeSetting currentBlendShape;
    BlendShapeSetting lastBlendShape;
    /// Waits for the next blink.
    std::optional<BlendShapeSetting> nextBlendShape;
    double startBlinkingTime = 0;
    float blinkInterval = 0;
    bool initialized = false;
    bool crossFading = false;
    bool noBlink = false;

    SELVIK_FIELDS(EyelidPresenter, Component, blinkSetting, blendShapeChanger, expressionSetting,
                  avatarRendererReference)
};

}  // namespace selvik
