/*
 * Builds the built-in meshes in code. `Rectangle` and `Lathe` make simple surfaces, `Append`
 * places them in larger ones, and the functions listed in `Catalog` combine these into named
 * shapes. `Find` builds a shape when its name is first asked for and hands out the same mesh
 * afterwards. Triangles must keep the winding that `MeshData` asks for, so outlines for `Lathe`
 * run from top to bottom along the outside, or outward for a surface that faces up.
 */
#include "platform/render/meshes/shapes.h"

#include <map>
#include <numbers>
#include <random>

#include "platform/base/immortal.h"

namespace selvik::Shapes {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

MeshData Quad() { return Rectangle(Vec3(0), RIGHT / 2.f, UP / 2.f); }

MeshData Plane() { return Rectangle(Vec3(0), RIGHT / 2.f, FORWARD / 2.f); }

MeshData Box() {
    MeshData box;
    const auto face = Rectangle(-FORWARD / 2.f, RIGHT / 2.f, UP / 2.f);
    // The front face is turned four times about the upright axis and then to the top and bottom.
    // Each side keeps its own four vertices, 24 in all, so that normals and texture corners are
    // not shared across edges.
    for (const Vec3& turn : {Vec3(0), {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}})
        Append(box, face, mat4_cast(FromEuler(turn)));
    return box;
}

MeshData Ball(int rings, int sides) {
    std::vector<Vec2> outline;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = PI * static_cast<float>(ring) / static_cast<float>(rings);
        // The radius at both poles is set to exactly 0, because the sine of a rounded PI is not
        // quite 0 and `Lathe` would then add slivers there.
        outline.emplace_back(ring % rings == 0 ? 0 : std::sin(angle) / 2, std::cos(angle) / 2);
    }
    auto ball = Lathe(outline, sides);
    for (auto& vertex : ball.vertices) vertex.normal = Normalized(vertex.position);
    return ball;
}

MeshData Sphere() { return Ball(10, 16); }

// The rim points are written twice, so that the caps and the side have separate vertices and the
// edges between them stay hard.
MeshData Cylinder() { return Lathe({{{0, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {0.5, -0.5}, {0, -0.5}}}, 24); }

MeshData Cone() { return Lathe({{{0, 0.5}, {0.5, -0.5}, {0.5, -0.5}, {0, -0.5}}}, 24); }

MeshData Disc() {
    auto disc = Lathe({{{0, 0}, {0.5, 0}}}, 48);
    // Replaces the lathe's wrapped coordinates with a flat view from above: the centre gets (0.5,
    // 0.5), and the edge at z = 0.5 gets the top of the texture.
    for (auto& vertex : disc.vertices) vertex.uv = {0.5 + vertex.position.x, 0.5 - vertex.position.z};
    return disc;
}

MeshData Ring() { return Lathe({{{0.48, 0}, {0.5, 0}}}, 48); }

MeshData Beam() {
    MeshData beam;
    Append(beam, Lathe({{{0.025, 0}, {0.14375, -0.25}, {0.2625, -0.5}, {0.5, -1}}}, 16),
           mat4_cast(AngleAxis(-90, RIGHT)));
    auto& size = beam.morphs.emplace_back("Size");
    for (std::uint32_t i = 0; i < beam.vertices.size(); ++i) {
        Vertex& vertex = beam.vertices[i];
        // The rings are not evenly spaced, so the texture follows the distance along the beam,
        // from 0 to 1, rather than the ring's number.
        vertex.uv.y = vertex.position.z;
        // Pushes each vertex away from the axis by its distance along the beam. At full weight the
        // far radius grows from 0.5 to 1.5, while the near end stays as it is.
        size.offsets.push_back({i, Normalized(Vec3(Vec2(vertex.position), 0)) * vertex.position.z});
    }
    return beam;
}

// The crowd's shaders tell the parts of a figure by these vertex colours.
constexpr Vec4 BODY{0, 0, 0, 1};
constexpr Vec4 LIGHT{1, 0, 0, 1};
// Its alpha is 0 because it is added to another part's colour: `LIGHT + SWINGS` is (1, 1, 0, 1).
constexpr Vec4 SWINGS{0, 1, 0, 0};
constexpr Vec4 ICON{0, 0, 1, 1};

MeshData Handle() { return Lathe({{{0.016, 0.06}, {0.013, -0.04}}}, 4); }

MeshData Tube() { return Lathe({{{0, 0.31}, {0.019, 0.295}, {0.019, 0.06}}}, 5); }

MeshData Penlight() {
    MeshData penlight;
    Append(penlight, Handle(), Mat4(1), BODY);
    Append(penlight, Tube(), Mat4(1), LIGHT);
    return penlight;
}

MeshData FanBody() {
    MeshData fan;
    Append(fan, Ball(4, 8), Compose({0, 1.08, 0}, {}, Vec3(0.27)), BODY);
    Append(fan, Lathe({{{0, 0.97}, {0.19, 0.85}, {0.15, 0}}}, 6), Compose(Vec3(0), {}, {1, 1, 0.7}), BODY);
    return fan;
}

MeshData FanIcon() {
    MeshData icon;
    // A quad has one front, so two of them stand back to back to show the icon from both sides.
    for (const float yaw : {0.f, 180.f})
        Append(icon, Quad(), Compose({0, 1.38, 0}, AngleAxis(yaw, UP), Vec3(0.22)), ICON);
    return icon;
}

MeshData Fan() {
    MeshData fan = FanBody();
    const Mat4 hand = Compose({0.26, 1.12, 0.12}, {}, Vec3(1));
    Append(fan, Handle(), hand, BODY + SWINGS);
    Append(fan, Tube(), hand, LIGHT + SWINGS);
    return fan;
}

MeshData NamedFan() {
    MeshData fan = Fan();
    Append(fan, FanIcon());
    return fan;
}

/// The corners of each light lie in one point, from which the shader spreads them; the colour holds its dice.
MeshData PenlightSea() {
    constexpr int COLUMNS = 40;
    constexpr int ROWS = 15;
    // Starts from the default seed, so the sea is the same in every run. The dice are thrown
    // inside braces, which fixes their order; another throw in between would change all the lights
    // after it.
    std::minstd_rand random;
    const auto dice = [&] { return static_cast<float>(random() % 1000) / 1000; };
    MeshData sea;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Each light falls somewhere in its own cell of the grid, which spreads them evenly
            // without visible rows. The result lies between -0.5 and 0.5: column 0 with a throw of
            // 0.5 gives 0.5 / 40 - 0.5 = -0.4875.
            const Vec2 place = (Vec2(column, row) + Vec2{dice(), dice()}) / Vec2(COLUMNS, ROWS) - 0.5f;
            Append(sea, Rectangle({place.x, 0, place.y}, Vec3(0), Vec3(0)), Mat4(1), {dice(), dice(), dice(), 1});
        }
    }
    return sea;
}

struct Catalog {
    struct Entry {
        MeshData (*make)();
        std::shared_ptr<Mesh> mesh;
    };

    std::map<std::string_view, Entry> entries{
        {"Quad", {Quad}},         {"Plane", {Plane}},       {"Box", {Box}},
        {"Sphere", {Sphere}},     {"Cylinder", {Cylinder}}, {"Cone", {Cone}},
        {"Disc", {Disc}},         {"Ring", {Ring}},         {"Beam", {Beam}},
        {"Penlight", {Penlight}}, {"FanBody", {FanBody}},   {"FanIcon", {FanIcon}},
        {"Fan", {Fan}},           {"NamedFan", {NamedFan}}, {"PenlightSea", {PenlightSea}},
    };
};

}  // namespace

std::shared_ptr<Mesh> Find(std::string_view name) {
    auto& entries = Immortal<Catalog>().entries;
    const auto found = entries.find(name);
    if (found == entries.end()) return nullptr;
    auto& [make, mesh] = found->second;
    if (!mesh) {
        MeshData data = make();
        // Named before the mesh is built, so that a `MeshError` can tell which shape it is about.
        data.name = name;
        mesh = std::make_shared<Mesh>(std::move(data));
    }
    return mesh;
}

// `right` and `up` reach from the centre to the edges, so halves of unit vectors give a side of 1.
// The front is where cross(up, right) points, and the order of the indices agrees with it.
MeshData Rectangle(Vec3 center, Vec3 right, Vec3 up) {
    MeshData data{.indices = {0, 1, 2, 2, 1, 3}};
    for (const Vec2& uv : {Vec2(0, 0), {1, 0}, {0, 1}, {1, 1}})
        data.vertices.push_back(
            {center + right * (uv.x * 2 - 1) + up * (1 - uv.y * 2), Normalized(cross(up, right)), uv});
    return data;
}

// Turns an outline of (radius, height) points around the upright axis. It needs at least two
// points, since the texture coordinate divides by the number of the last one.
MeshData Lathe(std::span<const Vec2> outline, int sides) {
    MeshData data;
    const int last = static_cast<int>(outline.size()) - 1;
    for (int ring = 0; ring <= last; ++ring) {
        const Vec2& point = outline[ring];
        const Vec2& above = outline[std::max(ring - 1, 0)];
        // The mean direction of the outline before and after the point; at either end, one of the
        // two differences is zero. Turned by a right angle, it gives the normal: a line straight
        // down, (0, -1), faces outward.
        const Vec2 along =
            Normalized(Normalized(outline[std::min(ring + 1, last)] - point) + Normalized(point - above));
        // One vertex more than there are sides: the last lies on the first but has 1 in place of 0
        // as its texture coordinate, so the texture closes without running backwards.
        for (int side = 0; side <= sides; ++side) {
            const Vec2 uv = Vec2(side, ring) / Vec2(sides, last);
            const Vec3 out(std::cos(2 * PI * uv.x), 0, std::sin(2 * PI * uv.x));
            const auto here = static_cast<std::uint32_t>(data.vertices.size());
            data.vertices.push_back({out * point.x + UP * point.y, UP * along.x - out * along.y, uv});
            // The first ring counts as its own predecessor, so it makes no triangles, and neither
            // does a repeated point.
            if (side == sides || point == above) continue;
            const std::uint32_t over = here - sides - 1;
            // On the axis a ring shrinks to one point, and one of the two triangles would have no
            // area. It is left out.
            if (above.x != 0) data.indices.insert(data.indices.end(), {over, over + 1, here});
            if (point.x != 0) data.indices.insert(data.indices.end(), {here, over + 1, here + 1});
        }
    }
    return data;
}

// Copies vertices and indices only, not the part's submeshes, bind poses or morphs. The part must
// not be the whole itself, which grows during the loops.
void Append(MeshData& whole, const MeshData& part, const Mat4& placement, Vec4 color) {
    const auto base = static_cast<std::uint32_t>(whole.vertices.size());
    // The inverse transpose keeps normals at right angles to surfaces that are scaled unevenly,
    // such as the body in `FanBody` with its depth of 0.7. The placement must therefore have an
    // inverse.
    const glm::mat3 turn = transpose(inverse(glm::mat3(placement)));
    for (Vertex vertex : part.vertices) {
        vertex.position = placement * Vec4(vertex.position, 1);
        vertex.normal = Normalized(turn * vertex.normal);
        vertex.color *= color;
        whole.vertices.push_back(vertex);
    }
    for (const auto index : part.indices) whole.indices.push_back(base + index);
}

}  // namespace selvik::Shapes
