/*
 * Passes the room's physics-prop calls on to the renderer and supplies the factory that turns a
 * venue record into an object. Calls that come while no renderer is set are dropped.
 */
#include "timeline/props/physic_prop_receiver.h"

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"

namespace selvik {

void PhysicPropReceiver::ReceivePhysicPropIds(const std::vector<std::int32_t>& ids) {
    const auto* option = InGameOptionObject::Option();
    // A list that arrives before the visit has a venue is not kept, so its props have to wait for
    // a later list.
    if (!propRenderer || !option || !option->CurrentScene) return;
    propRenderer->UpdateProps(ids, *option->CurrentScene, CreatePropObject);
}

void PhysicPropReceiver::ReceiveTransform(std::int32_t propId, const std::vector<Vec3>& positions,
                                          const std::vector<Vec3>& rotations) {
    if (propRenderer) propRenderer->UpdateTransform(propId, positions, rotations);
}

void PhysicPropReceiver::ReceiveHitSoundPlay(std::int32_t propId, float volume) {
    if (propRenderer) propRenderer->PlayHitSound(propId, volume);
}

PhysicProp* PhysicPropReceiver::CreatePropObject(const LiveShare::PhysicProp& record, PhysicPropRenderer& renderer) {
    const auto path = record.ModelPath();
    const auto original = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
    if (!original) {
        LiveDebug::LogError(path + " is null");
        return nullptr;
    }
    // The rotation is normalised because a quaternion describes a pure rotation only at unit
    // length.
    auto& instance = SceneObjectUtil::Instantiate(
        *original, {.parent = &renderer.Owner(), .position = record.Position, .rotation = Normalized(record.Rotation)});
    // Looks on the instance's own object, so a `PhysicProp` on a child of the model does not
    // count.
    auto* prop = instance.GetComponent<PhysicProp>();
    if (!prop) {
        // Nothing could move it, so it does not stay in the venue.
        LiveDebug::LogError(path + " has no PhysicProp");
        instance.Destroy();
        return nullptr;
    }
    prop->Initialize(record);
    return prop;
}

}  // namespace selvik
