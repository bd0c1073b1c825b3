#pragma once

#include "presentation/avatar/face/blend_shape_changer.h"
#include "presentation/avatar/face/expression_setting.h"
#include "presentation/avatar/face/lip_info.h"

namespace selvik {

class LipSyncSetting : public Component {
public:
    BlendShapeSetting blendShapeSettingA, blendShapeSettingI, blendShapeSettingU, blendShapeSettingE,
        blendShapeSettingO;

    SELVIK_FIELDS(LipSyncSetting, Component, blendShapeSettingA, blendShapeSettingI, blendShapeSettingU,
                  blendShapeSettingE, blendShapeSettingO)
};

/// Shows the vowels while the performer speaks, and otherwise the expression's mouth: the closed shape.
class MouthPresenter : public Component {
public:
    void Initialize() { ResetShape(); }
    /// Makes the default expression's mouth the closed shape. It writes no weights.
    void ResetShape();
    void SetLipSyncEnabled(bool value) { isLipSyncEnabled = value; }

    void BlendLip(LipInfo lipInfo);
    /// One step of a change of expression, `time` seconds after it began.
    void ChangeShape(const BlendShapeSetting& current, const BlendShapeSetting& last, float time);
    /// One step of a mouth that takes `speed` seconds from each shape to the other.
    void SetRepeatingMouthShapes(const BlendShapeSetting& first, const BlendShapeSetting& second, float speed,
                                 float currentTime);

private:
    void OnCreate() override;
    void OnStart() override { ResetShape(); }

    Ref<LipSyncSetting> lipSyncSetting;
    Ref<ExpressionSetting> expressionSetting;
    Ref<BlendShapeChanger> blendShapeChanger;
    bool isLipSyncEnabled = true;
    BlendShapeSetting currentClosedShape;
    bool isBlending = false;
    bool isSpeaking = false;

    SELVIK_FIELDS(MouthPresenter, Component, lipSyncSetting, expressionSetting, blendShapeChanger, isLipSyncEnabled)
};

}  // namespace selvik
