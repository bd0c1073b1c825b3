#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace sample_content {

using selvik::Vec2;
using selvik::Vec3;

/// 0xRRGGBB as a colour that can be blended.
Vec3 Hue(unsigned rgb);

/// How a surface is drawn. `Paint` lies flat on the face, with neither shade nor outline. `Detail` is cloth too small
/// to be worth an outline, which draws every triangle twice.
enum class Finish { Skin, Face, Paint, Hair, Cloth, Detail };
constexpr int FINISH_COUNT = 6;

/// Up to four bones, by their numbers, with shares that add up to 1.
using Weights = std::vector<std::pair<int, float>>;

struct Point {
    Vec3 position;
    /// Any point behind the surface, which tells its front from its back.
    Vec3 inside;
    Vec3 color;
    Weights weights;
    /// Worked out from the surface when it is left at zero.
    Vec3 normal;
};

/// A mesh being modelled, in the client's space.
struct Part {
    /// Adds a grid of quads; `at` is given both coordinates from 0 to 1.
    void AddSurface(Finish finish, int columns, int rows, const std::function<Point(float u, float v)>& at);
    /// Adds a morph toward another pose of the same surfaces.
    void AddMorph(std::string morphName, const Part& pose);

    std::string name;
    std::vector<Point> points;
    std::array<std::vector<int>, FINISH_COUNT> triangles;
    std::vector<std::pair<std::string, std::vector<Vec3>>> morphs;
};

/// A rig, at rest with no bone turned, and the meshes on it.
struct Figure {
    struct Bone {
        std::string name;
        int parent;
        Vec3 position;
    };
    struct Ball {
        int bone;
        Vec3 center;
        float radius;
    };
    struct Springs {
        std::vector<int> roots;
        float stiffness;
        float gravity;
        std::vector<Ball> colliders;
    };

    int AddBone(std::string name, int parent, Vec3 position);
    /// A row of bones, each the child of the one before. Gives their numbers.
    std::vector<int> AddChain(const std::string& name, int parent, std::span<const Vec3> positions);
    int Find(std::string_view name) const;
    /// For a point that lies along those bones, blended over `softness` metres to each side of a joint.
    Weights Along(std::span<const int> chain, Vec3 position, float softness) const;

    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<Springs> springs;
    /// Where the file's own origin lies.
    Vec3 origin;
    bool isHumanoid = true;
};

/// A VRM 0.x file. Bones that bear a humanoid bone's name are mapped to it.
std::string EncodeVrm(const Figure& figure, std::string_view title);

}  // namespace sample_content
