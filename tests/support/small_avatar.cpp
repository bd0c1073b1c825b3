/*
 * Builds a small avatar from YAML held in memory and gives its face a mesh with named morphs. The
 * mesh is put on the loaded template before it is instantiated, and MorphWeight later reads the
 * weights from the spawned object.
 */
#include "support/small_avatar.h"

#include "platform/render/meshes/shapes.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "presentation/avatar/registry.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

// Ends inside the root's list of children, so further children are indented by two spaces and the
// root's components, which follow them, by none. Each foot also serves as its toes.
const char* const RIG = R"(
name: Small
AvatarSettings:
  bones:
    - {humanBodyBones: Hips, target: Hips}
    - {humanBodyBones: Head, target: Head}
    - {humanBodyBones: LeftEye, target: EyeL}
    - {humanBodyBones: RightEye, target: EyeR}
    - {humanBodyBones: LeftFoot, target: FootL}
    - {humanBodyBones: LeftToes, target: FootL}
    - {humanBodyBones: RightFoot, target: FootR}
    - {humanBodyBones: RightToes, target: FootR}
AvatarRendererReference: {skinnedMeshRenderers: [Face, Body]}
children:
  - {name: Face, SkinnedMeshRenderer: {materials: [{shader: Toon, _RimColor: "#FF0000"}]}}
  - {name: Body, SkinnedMeshRenderer: {materials: [{shader: Toon, _RimColor: "#0000FF"}]}}
  - name: Hips
    children:
      - {name: Head, children: [{name: EyeL, position: [-0.03, 0, 0]}, {name: EyeR, position: [0.03, 0, 0]}]}
      - {name: FootL, position: [-0.4, 0.35, 0]}
      - {name: FootR, position: [0.4, 0, 0]}
)";

SkinnedMeshRenderer& FaceOf(SceneObject& avatar) { return *avatar.Find("Face")->GetComponent<SkinnedMeshRenderer>(); }

}  // namespace

SceneObject& SpawnSmallAvatar(const std::string& components, const std::string& children,
                              std::map<std::string, std::string> files) {
    // Replaces any "Small.yaml" among the caller's files.
    files["Small.yaml"] = RIG + children + "\n" + components;
    SceneFiles store(std::move(files));
    if (!ComponentRegistry::Find("AvatarSettings")) RegisterAvatars();
    const auto avatar = store.Load<Template>("Small");

    auto face = Shapes::Rectangle(Vec3(0), RIGHT, UP);
    // The morphs move no vertices; they exist so that weights can be set and read by name.
    for (const char* name : {"First", "Blink", "Smile", "Half", "Brow", "Grin", "Blush", "A", "O"})
        face.morphs.push_back({name, {}});
    FaceOf(avatar->Root()).mesh = std::make_shared<Mesh>(std::move(face));
    return avatar->Instantiate();
}

float MorphWeight(SceneObject& avatar, std::string_view morph) {
    // A name that the mesh lacks throws here.
    return FaceOf(avatar).MorphWeight(FaceOf(avatar).mesh->FindMorph(morph).value());
}

}  // namespace selvik
