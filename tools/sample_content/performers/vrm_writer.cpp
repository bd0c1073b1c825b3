/*
 * Encodes a figure as a binary glTF file with the VRM 0 extension. The JSON tree and the binary
 * buffer grow side by side: AddAccessor appends raw values to the buffer and describes them in the
 * tree, and the other methods refer to them by number. Bones have to come first, because a bone's
 * index in the figure also serves as its node number and its joint number. Write joins the two
 * halves at the end, when the buffer's size is known.
 */
#include <glm/gtc/color_space.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/human_bone.h"
#include "sample_content/performers/figure.h"

namespace sample_content {
namespace {

using Json = nlohmann::json;

constexpr int UNSIGNED_SHORT = 5123, FLOAT = 5126;

// A row's place in LOOKS becomes the material's number, and Primitive writes the finish itself as
// that number, so the rows have to follow the order of `Finish`. An outline of 0 switches the
// outline mode off.
struct Look {
    const char* name;
    unsigned shade;
    /// In centimetres.
    float outline;
    unsigned outlineColor;
};

/// By `Finish`.
constexpr Look LOOKS[FINISH_COUNT] = {
    {"Skin", 0xf4cdd0, 0.14f, 0x9a5560}, {"Face", 0xffffff, 0.14f, 0x9a5560},  {"Paint", 0xffffff, 0, 0},
    {"Hair", 0xd2b8dc, 0.14f, 0x5a3466}, {"Cloth", 0xc8bce4, 0.16f, 0x3c2c5c}, {"Detail", 0xc8bce4, 0, 0},
};

/// The format faces -z.
Vec3 Mirrored(Vec3 vector) { return {vector.x, vector.y, -vector.z}; }

Json List(Vec3 vector) { return {vector.x, vector.y, vector.z}; }

Json Rgba(unsigned rgb) { return {Hue(rgb).r, Hue(rgb).g, Hue(rgb).b, 1}; }

// One Writer makes one file: Write adds to the tree and the buffer without clearing them. The
// figure is held by reference and has to outlive the call.
class Writer {
public:
    explicit Writer(const Figure& figure) : figure(figure) {}

    std::string Write(std::string_view title) {
        file["asset"] = {{"version", "2.0"}};
        file["extensionsUsed"] = {"VRM"};
        file["extras"]["vertexColors"] = true;
        file["scene"] = 0;
        Vrm()["specVersion"] = "0.0";
        Vrm()["meta"] = {{"title", title}};
        AddBones();
        AddMaterials();
        for (const auto& part : figure.parts) AddMesh(part);
        for (const auto& springs : figure.springs) AddSprings(springs);
        file["buffers"] = {{{"byteLength", buffer.size()}}};

        auto text = file.dump();
        // Both chunks have to be a multiple of four bytes long. The text is padded with spaces,
        // which JSON ignores, and AddAccessor has already padded the buffer. The explicit length 4
        // below keeps the zero byte in the BIN tag.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const auto chunks = Word(text.size()) + "JSON" + text + Word(buffer.size()) + std::string("BIN\0", 4) + buffer;
        return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
    }

private:
    static std::string Word(std::size_t value) {
        return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                static_cast<char>(value >> 24)};
    }

    Json& Vrm() { return file["extensions"]["VRM"]; }

    // Each accessor gets a buffer view of its own, so one number serves for both as long as
    // nothing else adds to either list. Padding keeps each start on a multiple of four: after
    // three 16-bit indices at 0, which fill 6 bytes, the next values begin at 8.
    template <class T>
    std::size_t AddAccessor(const std::vector<T>& values, const char* type, int componentType) {
        file["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", values.size() * sizeof(T)}});
        buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        buffer.resize((buffer.size() + 3) / 4 * 4);
        const auto number = file["accessors"].size();
        file["accessors"].push_back(
            {{"bufferView", number}, {"count", values.size()}, {"type", type}, {"componentType", componentType}});
        return number;
    }

    // glTF requires the bounds of positions, and of a morph's moves as well. The list must not be
    // empty, since the search starts from its first element.
    std::size_t AddPositions(const std::vector<Vec3>& positions) {
        Vec3 low = positions.front(), high = low;
        for (const Vec3& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const auto number = AddAccessor(positions, "VEC3", FLOAT);
        file["accessors"][number].update({{"min", List(low)}, {"max", List(high)}});
        return number;
    }

    void AddBones() {
        std::vector<selvik::Mat4> unposing;
        Json joints;
        // A parent has to come before its children, as its node is looked up by index while the
        // list is still growing. The translation is the step from the parent, or from the figure's
        // origin for a root.
        for (const auto& [name, parent, position] : figure.bones) {
            const auto number = unposing.size();
            const Vec3 from = parent < 0 ? figure.origin : figure.bones[parent].position;
            file["nodes"].push_back({{"name", name}, {"translation", List(Mirrored(position - from))}});
            (parent < 0 ? file["scenes"][0]["nodes"] : file["nodes"][parent]["children"]).push_back(number);
            // The nodes have no rotation at rest, so undoing one only takes away its whole offset
            // from the origin. With the origin at 0, a bone at height 1 under a parent at 0.9 has
            // 0.1 as its translation but -1 in this matrix.
            unposing.push_back(selvik::Compose(-Mirrored(position - figure.origin), {}, Vec3(1)));
            joints.push_back(number);
            for (int bone = 0; figure.isHumanoid && bone < selvik::HUMAN_BONE_COUNT; ++bone) {
                if (NameOf(static_cast<selvik::HumanBone>(bone)) != name) continue;
                // VRM's bone names begin in lower case: RightUpperArm becomes rightUpperArm.
                const auto key = static_cast<char>(std::tolower(name[0])) + name.substr(1);
                Vrm()["humanoid"]["humanBones"].push_back({{"bone", key}, {"node", number}});
            }
        }
        file["skins"] = {{{"joints", joints}, {"inverseBindMatrices", AddAccessor(unposing, "MAT4", FLOAT)}}};
    }

    void AddMaterials() {
        for (const auto& look : LOOKS) {
            file["materials"].push_back({{"name", look.name}, {"doubleSided", true}});
            Vrm()["materialProperties"].push_back(
                {{"name", look.name},
                 {"shader", "VRM/MToon"},
                 {"renderQueue", 2000},
                 {"floatProperties",
                  {{"_ShadeShift", -0.05},
                   {"_ShadeToony", 0.9},
                   {"_ZWrite", 1},
                   {"_OutlineWidthMode", look.outline > 0 ? 1 : 0},
                   {"_OutlineWidth", look.outline}}},
                 {"vectorProperties",
                  {{"_ShadeColor", Rgba(look.shade)}, {"_OutlineColor", Rgba(look.outlineColor)}}}});
        }
    }

    /// Each primitive gets only the points that it uses.
    Json Primitive(const Part& part, int finish) {
        // Points are numbered in the order in which triangles first use them: if 40, 12, 7 become
        // 0, 1, 2, a following 12, 7, 50 becomes 1, 2, 3. The numbers have 16 bits, which limits a
        // primitive to fewer than 65,536 points.
        std::map<int, std::uint16_t> numbers;
        std::vector<int> used;
        std::vector<std::uint16_t> indices;
        const auto& corners = part.triangles[finish];
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            std::array triangle{corners[i], corners[i + 1], corners[i + 2]};
            const auto &a = part.points[triangle[0]], &b = part.points[triangle[1]], &c = part.points[triangle[2]];
            // Its direction shows which way round the corners run and is compared with the points'
            // own normals, so triangles may come in either order. Its length is twice the
            // triangle's area.
            const Vec3 area = glm::cross(b.position - a.position, c.position - a.position);
            // Where a surface comes to a point. A morph may yet open it.
            if (part.morphs.empty() && glm::length(area) < 1e-9f) continue;
            // Mirroring will reverse it.
            if (glm::dot(area, a.normal + b.normal + c.normal) > 0) std::swap(triangle[1], triangle[2]);
            for (const int corner : triangle) {
                const auto [entry, isNew] = numbers.try_emplace(corner, used.size());
                if (isNew) used.push_back(corner);
                indices.push_back(entry->second);
            }
        }

        std::vector<Vec3> positions, normals, colors;
        // These start as zeros, so slots that a point does not use keep joint 0 at weight 0. A
        // fifth weight would make `at` throw.
        std::vector<std::array<std::uint16_t, 4>> joints(used.size());
        std::vector<std::array<float, 4>> weights(used.size());
        for (std::size_t i = 0; i < used.size(); ++i) {
            const auto& point = part.points[used[i]];
            positions.push_back(Mirrored(point.position - figure.origin));
            normals.push_back(Mirrored(point.normal));
            colors.push_back(glm::convertSRGBToLinear(point.color));
            for (std::size_t slot = 0; slot < point.weights.size(); ++slot)
                std::tie(joints[i].at(slot), weights[i].at(slot)) = point.weights[slot];
        }
        Json primitive{{"material", finish},
                       {"indices", AddAccessor(indices, "SCALAR", UNSIGNED_SHORT)},
                       {"attributes",
                        {{"POSITION", AddPositions(positions)},
                         {"NORMAL", AddAccessor(normals, "VEC3", FLOAT)},
                         {"COLOR_0", AddAccessor(colors, "VEC3", FLOAT)},
                         {"JOINTS_0", AddAccessor(joints, "VEC4", UNSIGNED_SHORT)},
                         {"WEIGHTS_0", AddAccessor(weights, "VEC4", FLOAT)}}}};
        for (const auto& [name, moves] : part.morphs) {
            // The base positions are written out by now, so their list can be reused. Moves are
            // differences, which is why the origin is not subtracted from them.
            for (std::size_t i = 0; i < used.size(); ++i) positions[i] = Mirrored(moves[used[i]]);
            primitive["targets"].push_back({{"POSITION", AddPositions(positions)}});
        }
        return primitive;
    }

    void AddMesh(const Part& part) {
        Json mesh{{"name", part.name}};
        for (int finish = 0; finish < FINISH_COUNT; ++finish)
            if (!part.triangles[finish].empty()) mesh["primitives"].push_back(Primitive(part, finish));
        for (const auto& morph : part.morphs) mesh["extras"]["targetNames"].push_back(morph.first);
        // Each size is read before its list grows, so it is the number that the next entry will
        // get.
        file["scenes"][0]["nodes"].push_back(file["nodes"].size());
        file["nodes"].push_back({{"name", part.name}, {"mesh", file["meshes"].size()}, {"skin", 0}});
        file["meshes"].push_back(mesh);
    }

    void AddSprings(const Figure::Springs& springs) {
        Json& all = Vrm()["secondaryAnimation"];
        // An explicit array, so that springs without colliders still write an empty list and not
        // null.
        Json groups = Json::array();
        for (const auto& [bone, center, radius] : springs.colliders) {
            // These alone are not mirrored.
            const Vec3 offset = center - figure.bones[bone].position;
            const Json ball{{"offset", {{"x", offset.x}, {"y", offset.y}, {"z", offset.z}}}, {"radius", radius}};
            groups.push_back(all["colliderGroups"].size());
            all["colliderGroups"].push_back({{"node", bone}, {"colliders", Json::array({ball})}});
        }
        // The format itself spells this key "stiffiness", so it has to stay that way.
        all["boneGroups"].push_back({{"bones", springs.roots},
                                     {"stiffiness", springs.stiffness},
                                     {"gravityPower", springs.gravity},
                                     {"dragForce", 0.4},
                                     {"hitRadius", 0.015},
                                     {"colliderGroups", groups}});
    }

    const Figure& figure;
    Json file;
    std::string buffer;
};

}  // namespace

std::string EncodeVrm(const Figure& figure, std::string_view title) { return Writer(figure).Write(title); }

}  // namespace sample_content
