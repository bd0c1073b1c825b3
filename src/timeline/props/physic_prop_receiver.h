#pragma once

#include "platform/room/zrk_behaviour.h"
#include "presentation/props/physic_prop.h"

namespace selvik {

/// Takes the room's calls about the physics props, which the operator simulates.
class PhysicPropReceiver : public ZrkBehaviour {
public:
    // `ZrkOperatableRPC`, all of them.
    void ReceivePhysicPropIds(const std::vector<std::int32_t>& ids);
    /// World poses with Euler angles, one for each moving part of the prop.
    void ReceiveTransform(std::int32_t propId, const std::vector<Vec3>& positions, const std::vector<Vec3>& rotations);
    void ReceiveHitSoundPlay(std::int32_t propId, float volume);

    /// Makes the prop of `record` under the renderer's object, from the content; none when the content lacks it.
    static PhysicProp* CreatePropObject(const LiveShare::PhysicProp& record, PhysicPropRenderer& renderer);

    Ref<PhysicPropRenderer> propRenderer;

private:
    SELVIK_FIELDS(PhysicPropReceiver, ZrkBehaviour, propRenderer)
};

}  // namespace selvik
