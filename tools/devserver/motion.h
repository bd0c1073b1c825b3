#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/human_bone.h"
#include "platform/math/math.h"

// The performers' motion as the show host sends it. Written apart from the client's own reader, so that a mistake on
// one side cannot hide one on the other.

namespace selvik::devserver {

/// What decides which bones a performer's motion packet carries.
struct Rig {
    /// The humanoid bones that the model has.
    std::vector<HumanBone> humanBones;
    /// Of the spring-bone sets of the costume's templates (and of its separate head's), without the marked ones.
    std::vector<std::string> springBones;
    /// The root bones of the model's spring groups, and of its separate head's.
    std::vector<std::string> springRoots;
    /// Of the secondary bones, in the controller's order.
    std::vector<std::string> subBoneOutputs;
    /// What the avatar lists; empty means the hips.
    std::vector<std::string> positionBones;
    std::vector<std::string> unpackedBones;
};

/// By bone name, in the order of the packet.
struct BoneLists {
    std::vector<std::string> positions, rotations, unpacked;

    /// Of one packet.
    std::size_t PacketBytes() const {
        return 4 + 12 * positions.size() + 4 * rotations.size() + 16 * unpacked.size() + 5;
    }
};

BoneLists ListBones(const Rig& rig);

/// By the humanoid map of a VRM 0.x model; none for a model without one. Throws `std::runtime_error` for a file that
/// is no binary glTF model.
std::vector<HumanBone> ReadHumanBones(const std::filesystem::path& model);

/// A costume of a title's folder, with a separate head from "Prefabs/AvatarFaces/AVATARFace.bundle". Throws
/// `std::runtime_error` for a model that cannot be read.
Rig ReadRig(const std::filesystem::path& title, const std::string& costume, const std::string& avatar,
            bool separateHead);

/// One rotation in a 32-bit word: x and y in 11 bits, z in 10, w rebuilt from them.
std::uint32_t PackRotation(Quat rotation);

/// One pose of one performer, in the lists' order.
struct Pose {
    std::vector<Vec3> positions;
    std::vector<Quat> rotations, unpacked;
    /// A, I, U, E and O, 0 to 100.
    std::array<std::uint8_t, 5> lips{};
};

/// Little-endian, without a header. The lists decide the sizes, so `pose` must match them.
std::vector<std::uint8_t> WriteMotionPacket(std::int32_t syncCounter, const Pose& pose);

}  // namespace selvik::devserver
