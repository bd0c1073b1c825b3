#pragma once

#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

struct LegMetaData {
    /// The bones of the hem around this leg.
    BoneList skirts;
    /// The thigh, whose right axis points up the leg.
    Ref<SceneObject> upLeg;
    /// Of `skirts`, at rest.
    std::vector<Vec3> initialEuler;

    SELVIK_DATA(LegMetaData, skirts, upLeg)
};

/// Lifts the hem of a skirt where a thigh rises under it.
class HemTuner : public Component {
    void OnStart() override;
    void OnUpdate() override;
    /// In degrees. Nothing for a bone that lies too far round from where the thigh points.
    std::optional<float> LiftOf(const Transform& skirt, const Transform& thigh) const;

    float rangeDegree = 90;
    Ref<SceneObject> hips, centerHem, leftHem, rightHem;
    std::vector<LegMetaData> metaData;
    float upMagicNumber = 1;
    Vec3 initialCenterEuler{0};

    SELVIK_FIELDS(HemTuner, Component, rangeDegree, hips, centerHem, leftHem, rightHem, metaData, upMagicNumber)
};

}  // namespace selvik
