/*
 * Enters the component types of rendering in the component registry with one call. The abstract
 * base of the renderers is not among them, since only types that can be created belong here; a new
 * component type joins the same list.
 */
#include "platform/render/registry.h"

#include "platform/render/renderers/light_beam.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/renderers/particle_system.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/renderers/sprite_renderer.h"
#include "platform/render/renderers/world_text.h"
#include "platform/render/view/atmosphere.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/light.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterRendering() {
    ComponentRegistry::Add<Atmosphere, Camera, Light, LightBeam, MeshRenderer, ParticleSystem, PostProcessVolume,
                           ReflectionProbe, SkinnedMeshRenderer, SpriteRenderer, WorldText>();
}

}  // namespace selvik
