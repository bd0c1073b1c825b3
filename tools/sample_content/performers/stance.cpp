/*
 * Blends two stances into one pose of the whole skeleton. The hips and spine take their angles
 * from the interpolated values, while each arm is solved for both stances and the two results are
 * blended. Each leg is solved once, from the blended hips, so that its ankle aims at the same kind
 * of target at every share. Both sides go through the same right-hand code: the left one is fed
 * mirrored hips, and its rotations are mirrored back.
 */
#include "sample_content/performers/stance.h"

#include "sample_content/performers/skeleton.h"

namespace sample_content {
namespace {

using selvik::AngleAxis, selvik::FromEuler;

/// Local rotations by bone.
using Turns = std::map<std::string, Quat>;

Vec3 Rest(const char* bone) { return Skeleton().PositionOf(bone); }

void PoseFingers(Turns& turns, const Stance::Curls& curls) {
    for (std::size_t finger = 0; finger < curls.size(); ++finger) {
        const float curl = curls[finger];
        const auto bone = [&](int joint) { return std::string("Right") + FINGERS[finger] + PHALANGES[joint]; };
        if (finger == 0) {
            turns[bone(0)] = AngleAxis(45 * curl, RIGHT);
            turns[bone(1)] = turns[bone(2)] = AngleAxis(45 * curl, normalize(Vec3(0.5, 1, -0.5)));
            continue;
        }
        // Straight fingers fan out.
        const float spread = std::array{-12.0f, 1.0f, 8.0f, 17.0f}[finger - 1] * (1 - curl);
        // A closed finger, with curl 1, bends by 75, 90 and 60 degrees and has no spread. At curl
        // 0.5 the one next to the thumb gets 37.5, 45 and 30, with half its fan, -6.
        turns[bone(0)] = FromEuler({0, spread, -75 * curl});
        turns[bone(1)] = AngleAxis(-90 * curl, FORWARD);
        turns[bone(2)] = AngleAxis(-60 * curl, FORWARD);
    }
}

// The matrix sends the arm's rest direction, +x, to `upper` and the elbow's axis, +y, to `hinge`,
// which is at right angles to both halves. Parallel halves would give a zero hinge, which cannot
// be normalized.
Turns RightArm(const Stance::Arm& arm) {
    // At rest the elbow bends forward.
    const Vec3 upper = normalize(arm.upper), hinge = normalize(cross(arm.lower, upper));
    // An arm straight up lifts the shoulder by 18 degrees and a level one by 6; one hanging
    // straight down would give -6 and is held at -4.
    const Quat shoulder = AngleAxis(std::max(12 * upper.y + 6, -4.0f), FORWARD);
    Turns turns{{"RightShoulder", shoulder},
                {"RightUpperArm", inverse(shoulder) * quat_cast(glm::mat3(upper, hinge, cross(upper, hinge)))},
                {"RightLowerArm", AngleAxis(-selvik::Angle(upper, arm.lower), UP)},
                {"RightHand", AngleAxis(arm.roll, RIGHT) * AngleAxis(arm.bend, FORWARD)}};
    PoseFingers(turns, arm.curls);
    return turns;
}

/// Bends the knee so that the ankle is where it belongs.
Turns RightLeg(Vec3 hips, Quat hipsTurn, float heel) {
    const float thigh = distance(Rest("RightUpperLeg"), Rest("RightLowerLeg"));
    const float shin = distance(Rest("RightLowerLeg"), Rest("RightFoot"));
    const Vec3 ankle = Rest("RightFoot") + Vec3(0.015, 0, 0) + Vec3(0.06, 0.17, -0.2) * heel * heel + UP * 0.04f * heel;
    const Vec3 way = ankle - hips - hipsTurn * (Rest("RightUpperLeg") - Rest("Hips"));
    const float reach = std::min(length(way), thigh + shin);
    // The law of cosines gives the angle between `beside` and the line from hip to ankle. For
    // sides 3 and 4 with reach 5 the two corners are 53 and 37 degrees, and the knee bends by
    // their sum, 90. Rounding could push a straight leg's cosine over 1, where acos has no result.
    const auto corner = [&](float beside, float opposite) {
        const float cosine = (beside * beside + reach * reach - opposite * opposite) / (2 * beside * reach);
        return glm::degrees(std::acos(std::min(cosine, 1.0f)));
    };
    // The knees turn in a little.
    const Quat upper = selvik::FromToRotation(-UP, way) * AngleAxis(-9, UP) * AngleAxis(-corner(thigh, shin), RIGHT);
    const Quat knee = AngleAxis(corner(thigh, shin) + corner(shin, thigh), RIGHT);
    return {{"RightUpperLeg", inverse(hipsTurn) * upper},
            {"RightLowerLeg", knee},
            {"RightFoot", inverse(upper * knee) * FromEuler({70 * heel, -3, 0})}};
}

// A reflection in x keeps turns about x and reverses those about y and z, so doing it twice gives
// the first turn back.
Quat Mirror(Quat turn) { return {turn.w, turn.x, -turn.y, -turn.z}; }

}  // namespace

BodyPose Solve(const Stance& from, const Stance& to, float share, float dip) {
    const auto between = [&](float Stance::* field) { return std::lerp(from.*field, to.*field, share); };
    const float sway = between(&Stance::sway), turn = between(&Stance::turn), nod = between(&Stance::nod);
    BodyPose pose{Rest("Hips") + Vec3(0.05f * sway, -0.002f - 0.012f * sway * sway - dip, 0)};
    const auto set = [&](const std::string& bone, Quat rotation) {
        pose.rotations[static_cast<int>(selvik::ParseHumanBone(bone).value())] = rotation;
    };

    // Taken alone, a turn of 10 adds up to 12 at the chest, and the neck and head bring it back to
    // 4.
    const Quat hips = FromEuler({0, 0.6f * turn, 6 * sway});
    set("Hips", hips);
    set("Spine", FromEuler({0.3f * nod + 80 * dip, 0.3f * turn, -4 * sway}));
    set("Chest", FromEuler({0.2f * nod - 2, 0.3f * turn, -4 * sway}));
    set("UpperChest", FromEuler({-1, 0, -2 * sway}));
    // The face stays on the audience.
    for (const char* bone : {"Neck", "Head"}) set(bone, FromEuler({0.25f * nod + 1.5f, -0.4f * turn, -2.5f * sway}));

    const auto side = [&](Stance::Arm Stance::* arm, Vec3 hipsPosition, Quat hipsTurn, float heel) {
        Turns turns = RightArm(from.*arm);
        for (const auto& [bone, rotation] : RightArm(to.*arm))
            turns[bone] = selvik::Slerp(turns[bone], rotation, share);
        turns.merge(RightLeg(hipsPosition, hipsTurn, heel));
        return turns;
    };
    for (const auto& [bone, rotation] : side(&Stance::right, pose.hips, hips, between(&Stance::rightHeel)))
        set(bone, rotation);
    for (const auto& [bone, rotation] :
         side(&Stance::left, pose.hips * Vec3(-1, 1, 1), Mirror(hips), between(&Stance::leftHeel)))
        set(OtherSide(bone), Mirror(rotation));
    return pose;
}

}  // namespace sample_content
