#pragma once

#include "platform/math/curve.h"
#include "platform/scene/scene_object.h"
#include "presentation/beat/target_stepper.h"

namespace selvik::Tamber {

/// Plays short moves on its targets.
class PlayTransform : public Component {
public:
    struct Move {
        Counting counting;
        Curve lerpCurve;
        bool usePos = false;
        bool isGlobal = false;
        // From where each target stood at the start.
        Vec3 startPos{0};
        Vec3 endPos{0};
        bool useScale = true;
        Vec3 startScale{0};
        Vec3 endScale{0};
    };

    /// The move is taken only with `isFirstTime`; its length, in seconds, always.
    void KeyDown(bool isFirstTime, const Move& parameters, float beatLength);
    void Restore();

    std::vector<Ref<SceneObject>> moveTrs;

private:
    struct Target {
        Ref<SceneObject> object;
        Vec3 prePosGlobal{0};
        Vec3 prePosLocal{0};
        Vec3 initScale{1};
        float timer = 0;
        float moveRatio = 0;
        bool isMoving = false;
    };

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override { Restore(); }
    void Place(const Target& target) const;

    std::vector<Target> targets;
    Move move;
    float moveTime = 0;
    TargetStepper stepper;

    SELVIK_FIELDS(PlayTransform, Component, moveTrs)
};

}  // namespace selvik::Tamber
