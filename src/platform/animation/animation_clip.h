#pragma once

#include "platform/animation/human_bone.h"
#include "platform/math/curve.h"

namespace selvik {

/// One animated property of one object.
struct AnimationChannel {
    enum class Property : std::uint8_t {
        Position,
        /// The x, y, z and w of a quaternion.
        Rotation,
        /// The same property, as degrees that may pass a full turn.
        EulerRotation,
        Scale,
        /// 0 to 100.
        Morph,
        /// On from 0.5.
        Active,
    };

    /// From the animator's object; empty for that object itself.
    std::string path;
    /// In place of a path, for any humanoid. A rotation is then the turn away from the rest pose about the model's own
    /// axes, and a position is the hips' offset from rest in units of their height.
    std::optional<HumanBone> bone;
    Property property = Property::Position;
    std::string morph;
    /// A component without keys stays at rest.
    std::array<Curve, 4> curves;
};

// A rotation as the four numbers of a channel, and back. Neither normalises.
inline Vec4 NumbersOf(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline Quat QuatOf(Vec4 numbers) { return QuatXyzw(numbers.x, numbers.y, numbers.z, numbers.w); }

/// Curves over time for the objects at and below an animator. It does not change once it has been played.
struct AnimationClip {
    /// PATH.yaml, as docs/animation.md describes it, or a model's clip: its first for "Models/Foo", or
    /// "Models/Foo#Walk".
    static std::shared_ptr<AnimationClip> Load(AssetStore& store, const std::string& path);

    /// The time of the last key.
    float LastKeyTime() const;

    std::string name;
    /// Seconds.
    float length = 0;
    /// Otherwise it holds its first and last poses outside its length.
    bool loops = false;
    std::vector<AnimationChannel> channels;
};

/// One ingredient of a pose.
struct ClipSample {
    std::shared_ptr<const AnimationClip> clip;
    /// Seconds into the clip.
    double time = 0;
    float weight = 1;
};

}  // namespace selvik
