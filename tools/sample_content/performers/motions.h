#pragma once

#include <array>
#include <filesystem>

#include "platform/animation/human_bone.h"
#include "platform/math/math.h"

namespace sample_content {

/// Each loops. The dance is 16 beats at 120 a minute, on the spot.
enum class Motion { Idle, Wave, Dance };

/// The local values of the sample performers' humanoid bones.
struct BodyPose {
    selvik::Vec3 hips;
    /// By `HumanBone`.
    std::array<selvik::Quat, selvik::HUMAN_BONE_COUNT> rotations;
};

BodyPose PoseAt(Motion motion, double seconds);

/// Gives a bundle's folder the humanoid clips "Animation/Idle", "Animation/Wave" and "Animation/Dance".
void SaveMotions(const std::filesystem::path& bundle);

}  // namespace sample_content
