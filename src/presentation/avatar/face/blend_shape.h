#pragma once

#include "presentation/avatar/rig/avatar_renderer_reference.h"

namespace selvik {

/// One morph of one of an avatar's meshes, by name. It stays with the first avatar on which it is found.
struct BlendShape {
    struct Info {
        bool operator==(const Info&) const = default;

        Ref<SkinnedMeshRenderer> renderer;
        int index = 0;
    };

    /// Nothing without such a mesh, or when it has no morphs. An unknown name stands for the mesh's first morph.
    const Info* Resolve(const AvatarRendererReference& reference) const;

    std::string meshName;
    std::string blendShapeName;
    /// A factor of its set's weight.
    float rate = 1;
    mutable Info info;

    SELVIK_DATA(BlendShape, meshName, blendShapeName, rate)
};

/// A pose of a part of the face; in files, a list of `BlendShape`. It is a handle: only its copies are equal to it.
class BlendShapeSetting {
public:
    BlendShapeSetting() : BlendShapeSetting(std::vector<BlendShape>()) {}
    explicit BlendShapeSetting(std::vector<BlendShape> entries)
        : blendShapes(std::make_shared<const std::vector<BlendShape>>(std::move(entries))) {}

    const std::vector<BlendShape>& BlendShapes() const { return *blendShapes; }
    /// Whether one of its entries drives that morph.
    bool Drives(const BlendShape::Info* target, const AvatarRendererReference& reference) const;
    bool Overlaps(const BlendShapeSetting& other, const AvatarRendererReference& reference) const;

    bool operator==(const BlendShapeSetting&) const = default;

private:
    std::shared_ptr<const std::vector<BlendShape>> blendShapes;
};

template <>
struct FieldCodec<BlendShapeSetting> {
    static void Read(BlendShapeSetting& value, const DataNode& node, const ReadContext& context);
    /// Each avatar gets entries of its own, since they remember its meshes.
    static void Copy(BlendShapeSetting& to, const BlendShapeSetting& from, const CopyMap& map);
};

}  // namespace selvik
