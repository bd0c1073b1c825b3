#pragma once

#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

enum class SubBoneCategory { None, Swing, Twist, Follow, Scale, LookAtTwist, LookAt };
SELVIK_ENUM(SubBoneCategory, None, Swing, Twist, Follow, Scale, LookAtTwist, LookAt)

/// One rule: how bones that no motion drives follow others. The names lack the avatar's prefix.
struct BonePairDefinition {
    enum class Axis { None, Forward, Up, Right };
    BOOST_DESCRIBE_NESTED_ENUM(Axis, None, Forward, Up, Right)

    Vec3 DirectionWithAxis() const { return std::array{Vec3(0), FORWARD, UP, RIGHT}[static_cast<int>(axis)]; }

    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
    SubBoneCategory category = SubBoneCategory::None;
    /// The share of a swing or a twist that is taken over, or the extra scale at a bend of 180 degrees.
    float magnification = 0;
    Axis axis = Axis::None;

    SELVIK_DATA(BonePairDefinition, outputs, inputs, category, magnification, axis)
};

/// A settings asset with the rules that avatars share.
struct BonePairDefinitionMaster {
    std::vector<BonePairDefinition> definitions;

    SELVIK_DATA(BonePairDefinitionMaster, definitions)
};

/// The rest pose of one rule's bones in one avatar. "Main" is its first input, and "sub" its outputs.
struct SubBoneMetaData {
    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
    Quat initialMainRotation{1, 0, 0, 0}, initialSubRotation{1, 0, 0, 0};
    Vec3 initialMainForward = FORWARD, initialSubForward = FORWARD;
    Vec3 initialMainRight = RIGHT, initialSubRight = RIGHT;
    Vec3 initialMainUp = UP, initialSubUp = UP;

    SELVIK_DATA(SubBoneMetaData, outputs, inputs, initialMainRotation, initialSubRotation, initialMainForward,
                initialSubForward, initialMainRight, initialSubRight, initialMainUp, initialSubUp)
};

/// A rule that is bound to an avatar's bones. One with the wrong number of bones logs that, and has no outputs.
class SubBone {
public:
    SubBone(BoneList inputs, BoneList outputs, BonePairDefinition definition, SubBoneMetaData data);

    void Rotate() const;
    const BoneList& Outputs() const { return outputs; }

private:
    std::string Complaint() const;
    Quat InputRotation() const { return inputs[0]->transform.LocalRotation(); }
    Quat Swing() const;
    Quat Twist() const;
    Quat Follow() const;
    Vec3 Scale() const;
    Quat LookAt(Vec3 from) const;
    Quat LookAtTwist(Vec3 from) const;

    BoneList inputs;
    BoneList outputs;
    BonePairDefinition definition;
    SubBoneMetaData data;
};

}  // namespace selvik
