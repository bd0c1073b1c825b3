/*
 * Strips a prop of its bodies and joints, glides its parts between relayed poses, and keeps such
 * props by id. `UpdateProps` has to come first: it takes the venue's records and sizes
 * `propObjects` to match, and from then on both lists share their indices. The calls by id go
 * through `Find` and end there when it gives null.
 */
#include "presentation/props/physic_prop.h"

#include "platform/physics/rigid_body.h"
#include "platform/tween/tweens.h"

namespace selvik {
namespace {

// One sum tests all three components, as NaN or infinity in any of them carries through: even
// infinity plus minus infinity gives NaN.
bool IsFinite(Vec3 value) { return std::isfinite(value.x + value.y + value.z); }

}  // namespace

void PhysicProp::Initialize(const LiveShare::PhysicProp& record) {
    placement = {record.Position, Normalized(record.Rotation)};
    movableObjects.clear();
    // With the part list still empty this only places the root, which has to happen before the
    // world poses of the parts are recorded below.
    InitializePhysic();
    for (auto* body : Owner().GetComponentsInChildren<RigidBody>()) {
        auto& part = body->Owner();
        movableObjects.push_back({part, part.transform.Position(), part.transform.Rotation()});
        for (auto* joint : part.GetComponents<RigidJoint>()) joint->Destroy();
        body->Destroy();
    }
    if (hitSound) hitAudioSource = Owner().AddComponent<SoundSource>();
}

void PhysicProp::InitializePhysic() {
    GetTransform().SetPosition(placement.Position);
    GetTransform().SetRotation(placement.Rotation);
    for (const auto& part : movableObjects) {
        if (!part.Obj) continue;
        // A tween that still ran would pull the part away from its first pose again.
        Tween::KillAll(*part.Obj);
        part.Obj->transform.SetPosition(part.FirstPosition);
        part.Obj->transform.SetRotation(part.FirstRotation);
    }
}

void PhysicProp::SetTransform(std::span<const Vec3> positions, std::span<const Vec3> rotations) {
    // The shortest list sets the limit: with 3 parts, 2 positions and 3 rotations, parts 0 and 1
    // move and part 2 stays.
    for (std::size_t i = 0; i < std::min({movableObjects.size(), positions.size(), rotations.size()}); ++i) {
        const auto& part = movableObjects[i].Obj;
        if (!part || !IsFinite(positions[i]) || !IsFinite(rotations[i])) continue;
        Tween::KillAll(*part);
        Tweens::Position(*part, positions[i], SYNC_RATE).WithEase(Ease::Linear);
        Tweens::Rotation(*part, FromEuler(rotations[i]), SYNC_RATE).WithEase(Ease::Linear);
    }
}

void PhysicProp::PlayHitSound(float volume) const {
    if (hitAudioSource) hitAudioSource->PlayOnce(hitSound, Clamp01(volume));
}

void PhysicPropRenderer::UpdateProps(std::span<const int> ids, const Scene& scene,
                                     const CreatePhysicPropDelegate& create) {
    if (!props) propObjects.resize(props.emplace(scene.PhysicProps()).size());
    for (std::size_t i = 0; i < props->size(); ++i) {
        const auto& record = *(*props)[i];
        const bool isListed = std::ranges::count(ids, record.id) > 0;
        if (propObjects[i]) {
            propObjects[i]->Owner().SetActive(isListed);
        } else if (isListed) {
            // If `create` gives none, the slot stays empty and the next call that lists the id
            // tries again.
            propObjects[i] = create(record, *this);
        }
    }
}

// The loop is bounded by `propObjects`, which is empty until `UpdateProps` has run, so `props` is
// not read before it is set.
PhysicProp* PhysicPropRenderer::Find(int id) const {
    for (std::size_t i = 0; i < propObjects.size(); ++i)
        if ((*props)[i]->id == id) return propObjects[i].Get();
    return nullptr;
}

void PhysicPropRenderer::UpdateTransform(int id, std::span<const Vec3> positions,
                                         std::span<const Vec3> rotations) const {
    if (auto* prop = Find(id)) prop->SetTransform(positions, rotations);
}

void PhysicPropRenderer::PlayHitSound(int id, float volume) const {
    if (const auto* prop = Find(id)) prop->PlayHitSound(volume);
}

void PhysicPropRenderer::ResetProp(int id) const {
    if (auto* prop = Find(id)) prop->InitializePhysic();
}

Transform* PhysicPropRenderer::GetPropTransform(int id) const {
    const auto* prop = Find(id);
    return prop ? &prop->GetTransform() : nullptr;
}

}  // namespace selvik
