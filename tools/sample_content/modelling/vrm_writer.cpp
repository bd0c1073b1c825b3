/*
 * Turns a figure into a VRM 0.x file. Nodes, skin, materials, meshes and animations go straight
 * into a glTF file, while what only VRM knows gathers in a separate JSON value that becomes an
 * extension at the end. The figure's names are replaced by indices on the way, so a thing must be
 * written before whatever refers to it. Positions are taken relative to the figure's origin or to
 * a parent, then mirrored in z.
 */
#include <glm/gtc/color_space.hpp>
#include <glm/gtx/transform.hpp>

#include "platform/animation/human_bone.h"
#include "sample_content/modelling/figure.h"
#include "sample_content/modelling/glb_file.h"

namespace sample_content {
namespace {

using Use = GlbFile::Use;

/// The file's space is ours mirrored in z.
Vec3 InFile(Vec3 vector) { return {vector.x, vector.y, -vector.z}; }
// A mirror in z reverses turns about x and y and keeps those about z: a quarter turn about y, (0,
// 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
Vec4 InFile(Quat rotation) { return {-rotation.x, -rotation.y, rotation.z, rotation.w}; }

// 0xff8000 gives 1, 0.502, 0. Red is not masked, so the number must fit in 24 bits.
Vec3 Channels(unsigned color) { return Vec3(color >> 16, color >> 8 & 0xff, color & 0xff) / 255.0f; }
Json Opaque(Vec3 color) { return {color.r, color.g, color.b, 1}; }
Json Xyz(Vec3 vector) { return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}}; }

// Serves for one call of `Write`, since everything is appended to the same file. It only refers to
// the figure, which must outlive it. The maps hold the indices that earlier steps gave out, for
// later steps to look up.
class VrmWriter {
public:
    explicit VrmWriter(const Figure& figure) : figure(figure) {}

    std::string Write() {
        // Bones come first, so that a bone's node has the same index as the bone in the figure;
        // all uses of `BoneIndex` as a node rest on this. Materials precede the meshes that use
        // them, meshes the expressions that bind their morphs, and colliders the springs that
        // avoid them.
        for (const auto& bone : figure.bones) AddBone(bone);
        for (const auto& material : figure.materials) AddMaterial(material);
        if (!figure.meshes.empty()) AddSkin();
        for (const auto& mesh : figure.meshes) AddMesh(mesh);
        for (const auto& expression : figure.expressions) AddExpression(expression);
        for (const auto& [bone, balls] : figure.colliders) AddColliders(bone, balls);
        for (const auto& springs : figure.springs) AddSprings(springs);
        for (const auto& clip : figure.clips) AddClip(clip);

        vrm["specVersion"] = "0.0";
        vrm["meta"] = {{"title", figure.title}, {"author", "Selvik"}};
        // Copies `vrm`, so nothing may be added to it after this.
        file.json.update({{"scene", 0}, {"extensionsUsed", {"VRM"}}, {"extensions", {{"VRM", vrm}}}});
        return file.Bytes();
    }

private:
    // Without a parent the node goes to the top of the scene. A parent's node must exist already,
    // which holds as bones are listed before their children.
    void AddNode(const Json& node, const std::string& parent) {
        const int index = file.Add("nodes", node);
        (parent.empty() ? file.json["scenes"][0]["nodes"] : file.json["nodes"][figure.BoneIndex(parent)]["children"])
            .push_back(index);
    }

    void AddBone(const Figure::Bone& bone) {
        // As no bone is turned at rest, a plain difference is the local position: a child at
        // height 1.5 under a parent at 1 gets 0.5.
        const Vec3 at = InFile(bone.position - (bone.parent.empty() ? figure.origin : figure.PositionOf(bone.parent)));
        AddNode({{"name", bone.name}, {"translation", {at.x, at.y, at.z}}}, bone.parent);
        // Other bones, such as those of hair, stay plain nodes.
        if (!selvik::ParseHumanBone(bone.name)) return;
        // VRM starts these names with a small letter: LeftHand becomes leftHand.
        const auto name = static_cast<char>(std::tolower(bone.name[0])) + bone.name.substr(1);
        vrm["humanoid"]["humanBones"].push_back({{"bone", name}, {"node", figure.BoneIndex(bone.name)}});
    }

    // Lists all bones in the figure's order, so a joint's number in the skin is again the bone's
    // index, as `Strongest` writes it for each point.
    void AddSkin() {
        std::vector<Mat4> bindPoses;
        Json joints;
        for (const auto& bone : figure.bones) {
            joints.push_back(bindPoses.size());
            // The inverse of the bone's place in the file. With unturned bones it is only a shift:
            // a bone 1.5 above the origin gets -1.5 in y.
            bindPoses.push_back(glm::translate(InFile(figure.origin - bone.position)));
        }
        file.Add("skins", {{"joints", joints}, {"inverseBindMatrices", file.AddAccessor(bindPoses)}});
    }

    void AddMaterial(const Figure::Material& material) {
        const Vec3 color = Channels(material.color);
        const bool isSeeThrough = material.layer > 0;
        // glTF wants this factor in linear light, while the MToon colours below stay in sRGB.
        Json surface{{"baseColorFactor", Opaque(glm::convertSRGBToLinear(color))}, {"metallicFactor", 0}};
        // An object from the start, so that a material without a texture gets {} and not null.
        Json pictures = Json::object();
        if (!material.texture.empty()) {
            // The key is the picture itself, so materials with the same picture share one texture
            // in the file.
            if (!textures.contains(material.texture)) textures[material.texture] = file.AddTexture(material.texture);
            surface["baseColorTexture"]["index"] = textures[material.texture];
            pictures = {{"_MainTex", textures[material.texture]}, {"_ShadeTexture", textures[material.texture]}};
        }
        materials[material.name] = file.Add("materials", {{"name", material.name},
                                                          {"pbrMetallicRoughness", surface},
                                                          {"alphaMode", isSeeThrough ? "BLEND" : "OPAQUE"},
                                                          {"doubleSided", material.isDoubleSided}});
        const Json colors{{"_Color", Opaque(color)},
                          {"_ShadeColor", Opaque(color * Channels(material.shade))},
                          {"_RimColor", Opaque(Channels(material.rim))},
                          {"_OutlineColor", Opaque(Channels(material.outline))}};
        // The outline's width is written a hundredfold, 0.002 as 0.2, and a width of 0 also turns
        // the outline off. See-through materials do not write depth, so they hide nothing that is
        // drawn after them.
        const Json numbers{{"_ShadeShift", material.shadeShift},
                           {"_ShadeToony", 0.88},
                           {"_RimFresnelPower", 4},
                           {"_OutlineWidthMode", material.outlineWidth > 0 ? 1 : 0},
                           {"_OutlineWidth", material.outlineWidth * 100},
                           {"_ZWrite", isSeeThrough ? 0 : 1}};
        // Higher queues are drawn later: layer 2 gets 3002, after layer 1 and after everything
        // opaque at 2000.
        vrm["materialProperties"].push_back({{"name", material.name},
                                             {"shader", "VRM/MToon"},
                                             {"renderQueue", isSeeThrough ? 3000 + material.layer : 2000},
                                             {"vectorProperties", colors},
                                             {"floatProperties", numbers},
                                             {"textureProperties", pictures}});
    }

    /// The four bones with the greatest shares.
    std::pair<glm::u16vec4, Vec4> Strongest(const Weights& weights) const {
        // A multimap, as two bones may have equal shares. The greatest comes first.
        std::multimap<float, int, std::greater<>> sorted;
        for (const auto& [bone, weight] : weights)
            if (weight > 0) sorted.emplace(weight, figure.BoneIndex(bone));
        glm::u16vec4 joints(0);
        Vec4 shares(0);
        auto next = sorted.begin();
        // With fewer than four bones, the slots left over keep joint 0 with a share of 0.
        for (int i = 0; i < 4 && next != sorted.end(); ++i) std::tie(shares[i], joints[i]) = *next++;
        // Makes up for dropped bones, so that the shares add up to 1 again: 0.4, 0.3, 0.15 and 0.1
        // are divided by 0.95. A point without any weight gives 0 / 0, for which `SetBounds`
        // throws, so every part must be skinned first.
        return {joints, shares / dot(shares, Vec4(1))};
    }

    // The five lists run in step, one entry per point. Normals are directions, so they are
    // mirrored but not shifted by the origin. The part needs at least one point.
    Json Attributes(const Part& part) {
        std::vector<Vec3> positions, normals;
        std::vector<Vec2> uvs;
        std::vector<glm::u16vec4> joints;
        std::vector<Vec4> weights;
        for (const auto& point : part.points) {
            positions.push_back(InFile(point.position - figure.origin));
            normals.push_back(InFile(point.normal));
            uvs.push_back(point.uv);
            std::tie(joints.emplace_back(), weights.emplace_back()) = Strongest(point.weights);
        }
        const auto add = [&](const auto& values) { return file.AddAccessor(values, Use::Vertices); };
        return {{"POSITION", add(positions)},
                {"NORMAL", add(normals)},
                {"TEXCOORD_0", add(uvs)},
                {"JOINTS_0", add(joints)},
                {"WEIGHTS_0", add(weights)}};
    }

    // glTF stores a morph as offsets from the rest shape, in which the figure's origin cancels
    // out. Both parts must have the same points in the same order; too few in `moved` throw. Only
    // positions are written, so a morph leaves the normals as they are.
    Json Target(const Part& rest, const Part& moved) {
        std::vector<Vec3> offsets;
        for (std::size_t i = 0; i < rest.points.size(); ++i)
            offsets.push_back(InFile(moved.points.at(i).position - rest.points[i].position));
        return {{"POSITION", file.AddAccessor(offsets, Use::Vertices)}};
    }

    // Each material's part becomes one primitive. Corners are stored in 16 bits, so a part must
    // have fewer than 65,536 points. Every morph must have a part for each material of the mesh,
    // or `at` throws; thus all primitives list the same targets in the same order, the one that
    // the names and binds below count by.
    void AddMesh(const Figure::Mesh& mesh) {
        Json entry{{"name", mesh.name}};
        for (const auto& [material, part] : mesh.parts) {
            // The mirror turns each triangle over.
            const std::vector<std::uint16_t> corners(part.corners.rbegin(), part.corners.rend());
            Json primitive{{"attributes", Attributes(part)},
                           {"indices", file.AddAccessor(corners, Use::Indices)},
                           {"material", materials.at(material)}};
            for (const auto& [name, parts] : mesh.morphs)
                primitive["targets"].push_back(Target(part, parts.at(material)));
            entry["primitives"].push_back(primitive);
        }
        for (const auto& [name, parts] : mesh.morphs) {
            auto& names = entry["extras"]["targetNames"];
            // The pointer difference is the mesh's index in the figure, which is also its index in
            // the file, as meshes are added in that order. The count of names, read before this
            // one is added, is the morph's index. VRM 0.x weights go up to 100.
            binds[name].push_back({{"mesh", &mesh - figure.meshes.data()}, {"index", names.size()}, {"weight", 100}});
            names.push_back(name);
        }
        // The skin is the only one, from `AddSkin`. The node needs no parent, as the joints move
        // its points.
        AddNode({{"name", mesh.name}, {"mesh", file.Add("meshes", entry)}, {"skin", 0}}, "");
    }

    // A morph that several meshes have brings one bind from each. One that no mesh has throws.
    void AddExpression(const Figure::Expression& expression) {
        Json bound = Json::array();
        for (const auto& morph : expression.morphs)
            for (const auto& bind : binds.at(morph)) bound.push_back(bind);
        vrm["blendShapeMaster"]["blendShapeGroups"].push_back(
            {{"name", expression.name}, {"presetName", expression.preset}, {"binds", bound}});
    }

    /// The format keeps the springs' vectors in our own space.
    void AddColliders(const std::string& bone, const std::vector<Vec4>& balls) {
        // Offsets are from the bone, so its position is taken off each ball's centre.
        Json group{{"node", figure.BoneIndex(bone)}};
        for (const Vec4& ball : balls)
            group["colliders"].push_back({{"offset", Xyz(Vec3(ball) - figure.PositionOf(bone))}, {"radius", ball.w}});
        auto& groups = vrm["secondaryAnimation"]["colliderGroups"];
        // Read before the group is added, the count is its index, which `AddSprings` looks up.
        colliders[bone] = groups.size();
        groups.push_back(group);
    }

    void AddSprings(const Figure::Springs& springs) {
        // The format spells it so.
        Json group{{"stiffiness", springs.stiffness}, {"dragForce", springs.drag},   {"gravityPower", springs.gravity},
                   {"gravityDir", Xyz(-UP)},          {"hitRadius", springs.radius}, {"center", -1}};
        for (const auto& root : springs.roots) group["bones"].push_back(figure.BoneIndex(root));
        // Throws for a bone without colliders.
        for (const auto& bone : springs.avoids) group["colliderGroups"].push_back(colliders.at(bone));
        vrm["secondaryAnimation"]["boneGroups"].push_back(group);
    }

    // All channels share one list of times, so each bone needs as many values as there are times,
    // and at least one. The values replace the node's own rotation or translation, so positions
    // must include the bone's rest offset from its parent.
    void AddClip(const Figure::Clip& clip) {
        Json entry{{"name", clip.name}};
        const int times = file.AddAccessor(clip.times);
        const auto addChannel = [&](const std::string& bone, const char* path, const auto& values) {
            // Quaternions become `Vec4` and positions stay `Vec3`, whichever `InFile` returns.
            std::vector<decltype(InFile(values[0]))> keys;
            for (const auto& value : values) keys.push_back(InFile(value));
            const Json target{{"node", figure.BoneIndex(bone)}, {"path", path}};
            // The sampler's index is the count before the next line adds it, so the two lines must
            // stay in this order.
            entry["channels"].push_back({{"sampler", entry["samplers"].size()}, {"target", target}});
            entry["samplers"].push_back({{"input", times}, {"output", file.AddAccessor(keys)}});
        };
        for (const auto& [bone, values] : clip.rotations) addChannel(bone, "rotation", values);
        for (const auto& [bone, values] : clip.positions) addChannel(bone, "translation", values);
        file.Add("animations", entry);
    }

    const Figure& figure;
    GlbFile file;
    Json vrm;
    std::map<std::string, int> textures, materials;
    std::map<std::string, std::size_t> colliders;
    /// By morph.
    std::map<std::string, Json> binds;
};

}  // namespace

std::string WriteVrm(const Figure& figure) { return VrmWriter(figure).Write(); }

}  // namespace sample_content
