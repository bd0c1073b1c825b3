#pragma once

#include <optional>
#include <string_view>

#include "platform/assets/fields.h"

// There are more of them than SELVIK_ENUM takes.
// clang-format off
#define SELVIK_HUMAN_BONES(X) \
    X(Hips) X(LeftUpperLeg) X(RightUpperLeg) X(LeftLowerLeg) X(RightLowerLeg) X(LeftFoot) X(RightFoot) X(Spine) \
    X(Chest) X(Neck) X(Head) X(LeftShoulder) X(RightShoulder) X(LeftUpperArm) X(RightUpperArm) X(LeftLowerArm) \
    X(RightLowerArm) X(LeftHand) X(RightHand) X(LeftToes) X(RightToes) X(LeftEye) X(RightEye) X(Jaw) \
    X(LeftThumbProximal) X(LeftThumbIntermediate) X(LeftThumbDistal) X(LeftIndexProximal) X(LeftIndexIntermediate) \
    X(LeftIndexDistal) X(LeftMiddleProximal) X(LeftMiddleIntermediate) X(LeftMiddleDistal) X(LeftRingProximal) \
    X(LeftRingIntermediate) X(LeftRingDistal) X(LeftLittleProximal) X(LeftLittleIntermediate) X(LeftLittleDistal) \
    X(RightThumbProximal) X(RightThumbIntermediate) X(RightThumbDistal) X(RightIndexProximal) \
    X(RightIndexIntermediate) X(RightIndexDistal) X(RightMiddleProximal) X(RightMiddleIntermediate) \
    X(RightMiddleDistal) X(RightRingProximal) X(RightRingIntermediate) X(RightRingDistal) X(RightLittleProximal) \
    X(RightLittleIntermediate) X(RightLittleDistal) X(UpperChest)
// clang-format on

namespace selvik {

/// The bones of a humanoid. Their numbers are shared with the room's other clients. `LastBone` only marks the end.
enum class HumanBone {
#define SELVIK_BONE(name) name,
    SELVIK_HUMAN_BONES(SELVIK_BONE)
#undef SELVIK_BONE
        LastBone
};

constexpr int HUMAN_BONE_COUNT = static_cast<int>(HumanBone::LastBone);

/// Not for `LastBone`.
std::string_view NameOf(HumanBone bone);
/// By its exact name or its number.
std::optional<HumanBone> ParseHumanBone(std::string_view text);

template <>
struct FieldCodec<HumanBone> {
    static void Read(HumanBone& value, const DataNode& node, const ReadContext&);
};

}  // namespace selvik
