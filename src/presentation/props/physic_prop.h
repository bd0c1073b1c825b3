#pragma once

#include "core/master/venue_records.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/scene_object.h"

namespace selvik {

/// A prop that is simulated elsewhere. Here it only follows the poses that the room relays.
class PhysicProp : public Component {
public:
    /// Seconds between two poses.
    static constexpr float SYNC_RATE = 1.0f / 30;

    /// Its moving parts are the objects with a `RigidBody`, depth first. They lose their bodies and joints.
    void Initialize(const LiveShare::PhysicProp& record);
    /// Back to where it began.
    void InitializePhysic();
    /// World poses, with Euler angles, one for each moving part. A part without one stays.
    void SetTransform(std::span<const Vec3> positions, std::span<const Vec3> rotations);
    void PlayHitSound(float volume) const;

    std::shared_ptr<SoundClip> hitSound;
    /// For whoever simulates it: the speed of a hit that sounds at full volume.
    float hitSoundMaxVelocity = 10;

private:
    struct MovableObjectData {
        Ref<SceneObject> Obj;
        Vec3 FirstPosition;
        Quat FirstRotation;
    };

    Placement placement{};
    std::vector<MovableObjectData> movableObjects;
    Ref<SoundSource> hitAudioSource;

    SELVIK_FIELDS(PhysicProp, Component, hitSound, hitSoundMaxVelocity)
};

/// The venue's physics props by id. A call for one that has not been created is ignored.
class PhysicPropRenderer : public Component {
public:
    /// Gives an initialised prop, or none.
    using CreatePhysicPropDelegate = std::function<PhysicProp*(const LiveShare::PhysicProp&, PhysicPropRenderer&)>;

    /// Shows just the props of `ids`, creating each when it is first listed. The venue is that of the first call.
    void UpdateProps(std::span<const int> ids, const Scene& scene, const CreatePhysicPropDelegate& create);
    void UpdateTransform(int id, std::span<const Vec3> positions, std::span<const Vec3> rotations) const;
    void PlayHitSound(int id, float volume) const;
    void ResetProp(int id) const;
    Transform* GetPropTransform(int id) const;

private:
    PhysicProp* Find(int id) const;

    std::optional<RecordList<LiveShare::PhysicProp>> props;
    std::vector<Ref<PhysicProp>> propObjects;
};

}  // namespace selvik
