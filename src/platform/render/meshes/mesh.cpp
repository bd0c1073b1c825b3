/*
 * Checks and completes geometry once, while a `Mesh` is built, so that later code can use its
 * indices without checking them. The constructor settles the submeshes and checks the triangles,
 * then cleans the skin and gathers bounds in one pass over the vertices, and finally measures the
 * morphs. `ComputeNormals` works on plain `MeshData`, and the constructor does not call it.
 */
#include "platform/render/meshes/mesh.h"

#include <fmt/format.h>

#include "platform/render/meshes/shapes.h"

namespace selvik {
namespace {

void CheckIndex(const MeshData& data, std::string_view what, std::uint64_t index, std::size_t count) {
    if (index >= count)
        throw MeshError(fmt::format("mesh \"{}\" uses {} {} but has {}", data.name, what, index, count));
}

void CheckFinite(const MeshData& data, Vec3 position) {
    // One infinite or NaN coordinate makes the whole sum so, which lets one test cover all three.
    if (!std::isfinite(position.x + position.y + position.z))
        throw MeshError(fmt::format("mesh \"{}\" has a position that is not finite", data.name));
}

void CheckTriangles(const MeshData& data) {
    for (const auto index : data.indices) CheckIndex(data, "vertex", index, data.vertices.size());
    for (const auto& [first, count] : data.submeshes) {
        if (count % 3 != 0) throw MeshError(fmt::format("mesh \"{}\" has an incomplete triangle", data.name));
        // Checking the last index of the run is enough: a run of 3 from 6 ends at 8 and needs 9
        // indices. Adding in 64 bits keeps a large start from wrapping round to a small number. An
        // empty run may start anywhere.
        if (count > 0) CheckIndex(data, "index", std::uint64_t{first} + count - 1, data.indices.size());
    }
}

// Weights that are negative, zero or not finite are cleared along with their joints, so only
// joints that count must exist. Weights of 2, 2, 0 and -1 become 0.5, 0.5, 0 and 0. There must be
// at least one bind pose, since a vertex left without weights goes to joint 0.
void NormalizeSkin(const MeshData& data, Vertex& vertex) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        if (vertex.weights[i] > 0 && std::isfinite(vertex.weights[i])) {
            CheckIndex(data, "joint", vertex.joints[i], data.bindPoses.size());
            sum += vertex.weights[i];
        } else {
            vertex.weights[i] = 0;
            vertex.joints[i] = 0;
        }
    }
    vertex.weights = sum > 0 ? vertex.weights / sum : Vec4(1, 0, 0, 0);
}

}  // namespace

Mesh::Mesh(MeshData source) : data(std::move(source)) {
    if (data.bindPoses.size() > MAX_JOINTS)
        throw MeshError(fmt::format("mesh \"{}\" has more than {} joints", data.name, MAX_JOINTS));
    // Comes before the check, so that the run made here is tested for whole triangles too.
    if (data.submeshes.empty()) data.submeshes.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    CheckTriangles(data);

    jointBounds.resize(data.bindPoses.size());
    for (auto& vertex : data.vertices) {
        CheckFinite(data, vertex.position);
        bounds.Include(vertex.position);
        if (data.bindPoses.empty()) continue;
        NormalizeSkin(data, vertex);
        // Needs the cleaned weights, in which a joint above 0 is known to be in range.
        for (int i = 0; i < 4; ++i)
            if (vertex.weights[i] > 0) jointBounds[vertex.joints[i]].Include(vertex.position);
    }
    for (const auto& morph : data.morphs) {
        float& reach = morphReaches.emplace_back();
        for (const auto& offset : morph.offsets) {
            CheckIndex(data, "vertex", offset.vertex, data.vertices.size());
            CheckFinite(data, offset.position);
            reach = std::max(reach, length(offset.position));
        }
    }
}

std::shared_ptr<Mesh> Mesh::Load(AssetStore&, const std::string& path) {
    constexpr std::string_view FOLDER = "Shapes/";
    // "Shapes/Box" asks for "Box". A path outside the folder gives null, as an unknown shape does.
    return path.starts_with(FOLDER) ? Shapes::Find(std::string_view(path).substr(FOLDER.size())) : nullptr;
}

std::optional<int> Mesh::FindMorph(std::string_view name) const {
    const auto found = std::ranges::find(data.morphs, name, &Morph::name);
    if (found == data.morphs.end()) return {};
    return static_cast<int>(found - data.morphs.begin());
}

void ComputeNormals(MeshData& data) {
    for (auto& vertex : data.vertices) vertex.normal = Vec3(0);
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        Vertex& a = data.vertices.at(data.indices[i]);
        Vertex& b = data.vertices.at(data.indices[i + 1]);
        Vertex& c = data.vertices.at(data.indices[i + 2]);
        // Left at its full length, which is twice the triangle's area, so that larger triangles
        // count for more at a shared corner.
        const Vec3 face = cross(b.position - a.position, c.position - a.position);
        for (Vertex* corner : {&a, &b, &c}) corner->normal += face;
    }
    for (auto& vertex : data.vertices) {
        // A face of a millimetre has an area that would otherwise count as nothing.
        const float size = length(vertex.normal);
        // A vertex that no triangle uses, or whose faces cancel out, would otherwise divide by
        // zero.
        vertex.normal = size > 0 ? vertex.normal / size : UP;
    }
}

}  // namespace selvik
