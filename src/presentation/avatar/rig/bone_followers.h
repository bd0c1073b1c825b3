#pragma once

#include "presentation/avatar/late_order.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

/// On a separately loaded head: turns its bones as the body's are turned.
class FaceBonesCopier : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::SEPARATE_HEAD;

    void Initialize(const AvatarSettings& settings);

private:
    void OnLateUpdate() override;

    Ref<SceneObject> neck, head, leftEye, rightEye;
    Ref<SceneObject> originalNeck, originalHead, originalLeftEye, originalRightEye;

    SELVIK_FIELDS(FaceBonesCopier, Component, neck, head, leftEye, rightEye)
};

/// The weights are not normalised.
struct WeightedPositionMetaData {
    Ref<SceneObject> output;
    Ref<SceneObject> targetA;
    float weightA = 0.5f;
    Ref<SceneObject> targetB;
    float weightB = 0.5f;

    SELVIK_DATA(WeightedPositionMetaData, output, targetA, weightA, targetB, weightB)
};

/// Keeps objects at a weighted point between two bones.
class WeightedPositionMover : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::FOLLOWERS;

    void Initialize() { initialized = true; }

private:
    void OnStart() override { initialized |= forceExcution; }
    void OnLateUpdate() override;

    std::vector<WeightedPositionMetaData> data;
    /// It starts without `Initialize`.
    bool forceExcution = false;
    bool initialized = false;

    SELVIK_FIELDS(WeightedPositionMover, Component, data, forceExcution)
};

}  // namespace selvik
