#pragma once

#include "sample_content/modelling/part.h"

namespace sample_content {

/// A rigged toon model, in which everything refers to everything else by name.
struct Figure {
    /// At rest no bone is turned. One that is named like a `HumanBone` is that bone.
    struct Bone {
        std::string name;
        /// Empty at the top. It comes before its children.
        std::string parent;
        /// In the model's space.
        Vec3 position;
    };

    /// Colours are 0xRRGGBB.
    struct Material {
        std::string name;
        unsigned color = 0xffffff;
        /// A PNG file, or empty.
        std::string texture;
        /// Multiplies the side that is turned further from the light than `shadeShift`; at -1 there is none.
        unsigned shade = 0xffffff;
        float shadeShift = -1;
        unsigned rim = 0;
        unsigned outline = 0;
        float outlineWidth = 0;
        bool isDoubleSided = false;
        /// Above 0 it is see-through, and drawn over the lower layers.
        int layer = 0;
    };

    /// The parts of a mesh, by material.
    using Parts = std::map<std::string, Part>;

    struct Mesh {
        std::string name;
        Parts parts;
        /// Each morph's name, and the same parts as it leaves them.
        std::vector<std::pair<std::string, Parts>> morphs;
    };

    /// Morphs that are shown together, on every mesh that has them.
    struct Expression {
        std::string name;
        /// The format's own name for it.
        std::string preset;
        std::vector<std::string> morphs;
    };

    struct Springs {
        std::vector<std::string> roots;
        float stiffness = 1;
        float drag = 0.4f;
        float gravity = 0;
        float radius = 0.02f;
        /// Bones among `colliders`.
        std::vector<std::string> avoids;
    };

    struct Clip {
        std::string name;
        std::vector<float> times;
        // By bone: its local value at each time.
        std::map<std::string, std::vector<Quat>> rotations;
        std::map<std::string, std::vector<Vec3>> positions;
    };

    /// Throws `std::invalid_argument` when there is none.
    int BoneIndex(const std::string& bone) const;
    Vec3 PositionOf(const std::string& bone) const { return bones[BoneIndex(bone)].position; }
    /// Adds NAME1, NAME2 and so on through the joints, and NAMEEnd at the last. Gives their weights by height.
    WeightRamp AddChain(const std::string& name, const std::string& parent, const std::vector<Vec3>& joints);

    std::string title;
    /// The point that becomes the file's origin.
    Vec3 origin{0};
    std::vector<Bone> bones;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Expression> expressions;
    std::vector<Springs> springs;
    /// By bone: balls, each a centre in the model's space and a radius.
    std::map<std::string, std::vector<Vec4>> colliders;
    std::vector<Clip> clips;
};

/// The bytes of a VRM 0.x file. Throws for a name that refers to nothing.
std::string WriteVrm(const Figure& figure);

}  // namespace sample_content
