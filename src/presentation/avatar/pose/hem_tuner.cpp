/*
 * Turns the hem bones of a skirt by how far the nearby thigh is raised. The rest angles are taken
 * once at the start, and each update sets the bones from them, so lifts do not add up over frames.
 */
#include "presentation/avatar/pose/hem_tuner.h"

namespace selvik {
namespace {

Vec3 EulerOf(const Ref<SceneObject>& bone) { return bone ? ToEuler(bone->transform.LocalRotation()) : Vec3(0); }

void Lift(SceneObject& bone, Vec3 rest, float degrees) {
    bone.transform.SetLocalRotation(FromEuler(rest + FORWARD * degrees));
}

}  // namespace

void HemTuner::OnStart() {
    // A missing bone still gets an entry, which keeps `initialEuler` in step with `skirts`.
    for (auto& leg : metaData)
        for (const auto& skirt : leg.skirts) leg.initialEuler.push_back(EulerOf(skirt));
    initialCenterEuler = EulerOf(centerHem);
}

void HemTuner::OnUpdate() {
    if (!hips) return;
    float leftAngle = 0;
    float rightAngle = 0;
    for (const auto& leg : metaData) {
        for (std::size_t i = 0; leg.upLeg && i < leg.skirts.size(); ++i) {
            const auto& skirt = leg.skirts[i];
            const auto lift = skirt ? LiftOf(skirt->transform, leg.upLeg->transform) : std::nullopt;
            if (!lift) continue;
            Lift(*skirt, leg.initialEuler[i], *lift);
            if (skirt == rightHem) rightAngle = *lift;
            if (skirt == leftHem) leftAngle = *lift;
        }
    }
    // The centre takes the mean: 30 on the right and 10 on the left give 20. A side without a lift
    // counts as 0.
    if (centerHem) Lift(*centerHem, initialCenterEuler, (rightAngle + leftAngle) / 2);
}

std::optional<float> HemTuner::LiftOf(const Transform& skirt, const Transform& thigh) const {
    const Vec3 up = hips->transform.Up();
    // Drops the part along the hips' up axis, so that only the direction round the body is
    // compared.
    const auto flat = [&](Vec3 direction) { return direction - up * dot(direction, up); };
    const float away = Angle(flat(Normalized(skirt.Position() - thigh.Position())), flat(-thigh.Right()));
    // The second test also keeps a zero range out of the division below.
    if (away > rangeDegree || rangeDegree <= 0) return {};
    // With a factor of 1, a range of 90, a thigh at 90 degrees and a bone 45 away, the lift is 90
    // * 0.5 = 45.
    return upMagicNumber * Angle(thigh.Right(), up) * (1 - away / rangeDegree);
}

}  // namespace selvik
