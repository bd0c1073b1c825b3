/*
 * Connects animation to the platform in one call: it has animators run every frame, has transform
 * jobs completed every frame, then adds the component types for animators, physics bodies,
 * springs, wind and VRM models to the component registry.
 */
#include "platform/animation/registry.h"

#include "platform/animation/animator.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/animation/springs/wind_volume.h"
#include "platform/models/vrm_blend_shapes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/template.h"
#include "platform/tasks/transform_jobs.h"

namespace selvik {

void RegisterAnimation() {
    Animator::RunEveryFrame();
    TransformList::CompleteJobsEveryFrame();
    ComponentRegistry::Add<Animator, BoxCollider, RigidBody, RigidJoint, SpringBone, SpringBoneManager, SpringCollider,
                           VrmBlendShapes, VrmSpringBone, WindVolume>();
}

}  // namespace selvik
