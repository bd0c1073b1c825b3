/*
 * Reads the VRM extensions from the document's JSON and ties them to objects that already exist.
 * The humanoid may come from version 0.x or 1.0; blend shapes and springs are read from the 0.x
 * extension alone, and end up as components on the root. Nodes are named by index and turned into
 * objects through `Nodes`. `ImportBlendShapes` must follow the import of meshes, because it looks
 * for their skinned renderers. Entries that point at nothing usable are mostly skipped rather than
 * refused.
 */
#include <fmt/format.h>

#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/models/internal/importers.h"
#include "platform/models/vrm_blend_shapes.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"

namespace selvik::gltf {
namespace {

/// What every frame would have to work through.
constexpr std::size_t MAX_SPRING_JOINTS = 4096, MAX_COLLISION_TESTS = 250'000;

/// Version 1.0 names the thumb's joints one further in.
std::string Version1Name(std::string name) {
    // Our names are those of 0.x, so "leftThumbProximal" becomes "leftThumbMetacarpal" and
    // "leftThumbIntermediate" becomes "leftThumbProximal". Each test returns at once, so a name is
    // not moved twice.
    if (name.ends_with("ThumbProximal")) return name.replace(name.find("Proximal"), name.npos, "Metacarpal");
    if (name.ends_with("ThumbIntermediate")) return name.replace(name.find("Intermediate"), name.npos, "Proximal");
    return name;
}

/// Version 0.x keeps these vectors in a left-handed space already.
Vec3 ReadVector(JsonView vector) { return {vector["x"].Number(), vector["y"].Number(), vector["z"].Number()}; }

// Gives one entry for each group, null where its node is not found, so that the indices in a
// spring's `colliderGroups` still fit.
std::vector<SpringCollider*> ImportColliders(JsonView groups, const Nodes& nodes) {
    std::vector<SpringCollider*> colliders;
    for (const auto group : groups.Items()) {
        auto* object = nodes.Find(group["node"].Index());
        auto* collider = colliders.emplace_back(object ? &object->AddComponent<SpringCollider>() : nullptr);
        if (!collider) continue;
        for (const auto ball : group["colliders"].Items())
            collider->shapes.push_back({.center = ReadVector(ball["offset"]), .radius = ball["radius"].Number()});
    }
    return colliders;
}

}  // namespace

HumanoidMap ImportHumanoid(Document& document, const Nodes& nodes) {
    const auto extensions = document.Json()["extensions"];
    std::map<std::string, int> version0;
    // When a bone is listed twice, the first entry stays.
    for (const auto entry : extensions["VRM"]["humanoid"]["humanBones"].Items())
        version0.emplace(entry["bone"].Text(), entry["node"].Index());
    const auto version1 = extensions["VRMC_vrm"]["humanoid"]["humanBones"];

    HumanoidMap map;
    for (int i = 0; i < HUMAN_BONE_COUNT; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        std::string name(NameOf(bone));
        // The files begin bone names with a small letter.
        name[0] = static_cast<char>(std::tolower(name[0]));
        const auto listed = version0.find(name);
        // A bone listed by 0.x takes its node from there; 1.0 is asked only for the others.
        map.Set(bone,
                nodes.Find(listed != version0.end() ? listed->second : version1[Version1Name(name)]["node"].Index()));
    }
    return map;
}

void ImportBlendShapes(Document& document, const Nodes& nodes) {
    const auto vrm = document.Json()["extensions"]["VRM"];
    // Without the 0.x extension the root gets no component at all.
    if (!vrm) return;
    // Bindings name a mesh, not a node. If several nodes show the mesh, `emplace` keeps the first,
    // so the clip drives that one alone. A mesh with neither skin nor morphs has a plain renderer
    // and is not in here.
    std::map<int, const SkinnedMeshRenderer*> rendererOfMesh;
    for (int i = 0; i < std::ssize(nodes.objects); ++i)
        if (const auto* renderer = nodes.At(i).GetComponent<SkinnedMeshRenderer>())
            rendererOfMesh.emplace(document.model.nodes[i].mesh, renderer);

    auto& clips = nodes.root.AddComponent<VrmBlendShapes>().clips;
    for (const auto group : vrm["blendShapeMaster"]["blendShapeGroups"].Items()) {
        const auto name = group["name"].Text();
        // Kept even if all its bindings are dropped below, so the clip can still be found by name.
        auto& clip = clips.emplace_back(name, "BlendShape." + name);
        for (const auto bind : group["binds"].Items()) {
            // Exporters leave bindings behind when a mesh or a morph is deleted.
            const auto* renderer = rendererOfMesh[bind["mesh"].Index()];
            // A mesh that is not in the map has just been added to it as null, which the next line
            // skips.
            const int morph = bind["index"].Index();
            if (!renderer || morph < 0 || morph >= renderer->MorphCount()) continue;
            clip.bindings.push_back({nodes.PathOf(renderer->Owner()), morph, bind["weight"].Number()});
            // Every binding holds a whole path, which grows with the depth of its object, so many
            // bindings to a deep node add up.
            document.Spend(clip.bindings.back().path.size());
        }
    }
}

void ImportSprings(Document& document, const Nodes& nodes) {
    const auto springs = document.Json()["extensions"]["VRM"]["secondaryAnimation"];
    // Entry 4096 exists only in a list of more than 4096, so this refuses a long list before any
    // component is made.
    if (springs["boneGroups"].At(MAX_SPRING_JOINTS) || springs["colliderGroups"].At(MAX_SPRING_JOINTS))
        throw AssetError(fmt::format("it has more than {} spring or collider groups", MAX_SPRING_JOINTS));
    const auto colliders = ImportColliders(springs["colliderGroups"], nodes);
    // These run on through all the groups, so the limits are for the whole model.
    std::size_t joints = 0, tests = 0;
    for (const auto group : springs["boneGroups"].Items()) {
        auto& spring = nodes.root.AddComponent<VrmSpringBone>();
        // The format spells it so.
        spring.stiffness = group["stiffiness"].Number(spring.stiffness);
        // A number given to `Number` is what stands when the file has none, here the component's
        // own default.
        spring.drag = group["dragForce"].Number(spring.drag);
        spring.gravityPower = group["gravityPower"].Number();
        if (group["gravityDir"]) spring.gravityDirection = ReadVector(group["gravityDir"]);
        spring.radius = group["hitRadius"].Number(spring.radius);
        spring.center = nodes.Find(group["center"].Index());

        std::size_t shapes = 0;
        for (const auto index : group["colliderGroups"].Items()) {
            auto* collider = index.Index() == -1 ? nullptr : At(colliders, index.Index(), "collider group");
            if (!collider) continue;
            spring.colliders.emplace_back(collider);
            // The 1 is for the collider itself, so that one without shapes still counts.
            shapes += collider->shapes.size() + 1;
        }
        for (const auto index : group["bones"].Items()) {
            auto* root = nodes.Find(index.Index());
            if (!root) continue;
            spring.rootBones.emplace_back(root);
            // Counts the objects of the chain, inactive ones too. A spring with three collider
            // groups of two shapes each has 9 in `shapes`, so a chain of 100 objects adds 900
            // tests. An object reached from two root bones counts twice, as it would be worked
            // through twice.
            root->Walk(Inactive::Include, [&](SceneObject&) {
                if (++joints > MAX_SPRING_JOINTS || (tests += shapes) > MAX_COLLISION_TESTS)
                    throw AssetError("it has too many spring bones, or too many colliders for them");
            });
        }
    }
}

}  // namespace selvik::gltf
