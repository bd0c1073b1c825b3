/*
 * Derives the pose of secondary bones from that of main bones. Each rule checks its bone counts
 * when it is made, and `Rotate` then picks the calculation by category. Most compare the inputs'
 * present rotation with the rest data, while the two that look at something use world positions
 * alone.
 */
#include "presentation/avatar/pose/sub_bones.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/log/live_debug.h"
#include "presentation/avatar/pose/quaternion_util.h"

namespace selvik {
namespace {

using QuaternionUtil::DecompositeSwingAndTwist;

// The scalar part comes first.
constexpr Quat IDENTITY{1, 0, 0, 0};
constexpr float MAX_ANGLE = 180;
/// By `SubBoneCategory`.
constexpr std::array CATEGORY_NAMES{"None", "Swing", "Twist", "Follow", "Scale", "LookAtTwist", "LookAt"};

}  // namespace

SubBone::SubBone(BoneList inputBones, BoneList outputBones, BonePairDefinition rule, SubBoneMetaData rest)
    : inputs(std::move(inputBones)),
      outputs(std::move(outputBones)),
      definition(std::move(rule)),
      data(std::move(rest)) {
    // The parameters have been moved from by now, so the check and the message read the members.
    const auto complaint = Complaint();
    if (complaint.empty()) return;
    LiveDebug::LogError(fmt::format("Selvik.LiveShare.{}SubBone{} inputs: {} outputs: {}",
                                    CATEGORY_NAMES[static_cast<int>(definition.category)], complaint,
                                    fmt::join(definition.inputs, ", "), fmt::join(definition.outputs, ", ")));
    // Without outputs `Rotate` has nothing to loop over, which turns a faulty rule off.
    outputs.clear();
}

// Empty when the counts fit. The exact counts for the looking categories match the fixed indices
// that `LookAt` and `LookAtTwist` read.
std::string SubBone::Complaint() const {
    using enum SubBoneCategory;
    const auto category = definition.category;
    if (category == LookAt || category == LookAtTwist) {
        const std::size_t needed = category == LookAt ? 2 : 3;
        if (inputs.size() != needed) return fmt::format("のinputは{}つである必要があります", needed);
        return outputs.size() == 1 ? "" : "のoutputは1つである必要があります";
    }
    if (!inputs.empty() && !outputs.empty()) return {};
    return fmt::format("は1つ以上の{}が必要です{}", inputs.empty() ? "inputs" : "outputs",
                       category == Swing || category == Twist ? "。" : "");
}

void SubBone::Rotate() const {
    // One missing input stops the whole rule, because the calculations below use the inputs
    // unchecked. A missing output is merely skipped.
    for (const auto& input : inputs)
        if (!input) return;
    for (const auto& output : outputs) {
        if (!output) continue;
        auto& bone = output->transform;
        switch (definition.category) {
            case SubBoneCategory::None:
                break;
            case SubBoneCategory::Swing:
                bone.SetLocalRotation(Swing());
                break;
            case SubBoneCategory::Twist:
                bone.SetLocalRotation(Twist());
                break;
            case SubBoneCategory::Follow:
                bone.SetLocalRotation(Follow());
                break;
            case SubBoneCategory::Scale:
                bone.SetLocalScale(Scale());
                break;
            case SubBoneCategory::LookAtTwist:
                bone.SetRotation(LookAtTwist(bone.Position()));
                break;
            case SubBoneCategory::LookAt:
                bone.SetRotation(LookAt(bone.Position()));
                break;
        }
    }
}

Quat SubBone::Swing() const {
    // The turn since rest, scaled: a pure swing of 60 degrees at a magnification of 0.5 leaves 30.
    // The twist about the main bone's right axis is then dropped, and the rest is put on top of
    // the sub bone's own rest rotation.
    const Quat share = Slerp(IDENTITY, InputRotation() * inverse(data.initialMainRotation), definition.magnification);
    return DecompositeSwingAndTwist(share, data.initialMainRight).swing * data.initialSubRotation;
}

Quat SubBone::Twist() const {
    const Quat rest = data.initialMainRotation;
    // The twist is measured about the right axis as it lay at rest.
    const Quat twist = DecompositeSwingAndTwist(InputRotation() * inverse(rest), rest * RIGHT).twist;
    // Wrapping the twist in the rest rotation makes it a turn about the bone's own right axis. A
    // twist of 90 degrees at 0.5 gives 45, and the rest pose gives the identity.
    return SlerpUnclamped(IDENTITY, inverse(rest) * twist * rest, definition.magnification);
}

Quat SubBone::Follow() const {
    // Opposed axes come in pairs, since both frames are rotations. If up and forward are opposed,
    // the angles are (0, 180, 180), which together make a half turn about right.
    const auto flip = [](Vec3 main, Vec3 sub) { return dot(main, sub) < 0 ? 180.0f : 0.0f; };
    const Quat correction =
        FromEuler({flip(data.initialMainRight, data.initialSubRight), flip(data.initialMainUp, data.initialSubUp),
                   flip(data.initialMainForward, data.initialSubForward)});
    const Quat swing = DecompositeSwingAndTwist(inverse(data.initialMainRotation) * InputRotation(), RIGHT).swing;
    // The correction carries the swing over into the sub bone's axes. Without any swing it cancels
    // out and leaves the rest rotation.
    return data.initialSubRotation * correction * swing * inverse(correction);
}

Vec3 SubBone::Scale() const {
    const Vec3 axis = definition.DirectionWithAxis();
    // The axis picks one Euler angle, and `DeltaAngle` takes the short way round: from 350 to 10
    // is 20, not -340.
    const float bend = DeltaAngle(dot(ToEuler(data.initialMainRotation), axis), dot(ToEuler(InputRotation()), axis));
    // At a magnification of 0.5, a bend of 90 adds 0.5 / 180 * 90 = 0.25 along the axis. A
    // negative bend leaves the scale at 1.
    return Vec3(1) + axis * (definition.magnification / MAX_ANGLE * std::max(bend, 0.0f));
}

Quat SubBone::LookAt(Vec3 from) const {
    const Vec3 first = inputs[0]->transform.Position() - from;
    const Vec3 second = inputs[1]->transform.Position() - from;
    // Forward is the normal of the plane through the bone and both inputs, so swapping the inputs
    // reverses it. Up points away from the second input.
    return LookRotation(cross(first, second), -second);
}

Quat SubBone::LookAtTwist(Vec3 from) const {
    // Points to the bone from the midpoint between the last two inputs.
    const Vec3 normal = Normalized(from - (inputs[1]->transform.Position() + inputs[2]->transform.Position()) / 2.0f);
    const Vec3 aim = Normalized(inputs[0]->transform.Position() - from);
    // Takes the part along the normal out of the aim, so that forward is square to the normal and
    // the cross product below gives a matching up axis.
    const Vec3 forward = Normalized(aim - dot(aim, normal) * normal);
    return LookRotation(forward, cross(forward, normal));
}

}  // namespace selvik
