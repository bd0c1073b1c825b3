#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// A face of a VRM model: weights for morphs of its meshes.
struct VrmBlendShapeClip {
    struct Binding {
        /// Of the mesh's object, from that of `VrmBlendShapes`.
        std::string path;
        /// Of the morph in that mesh.
        int index = 0;
        /// 0 to 100.
        float weight = 100;

        SELVIK_DATA(Binding, path, index, weight)
    };

    /// As the model names it: "Joy".
    std::string blendShapeName;
    /// As an asset: "BlendShape.Joy".
    std::string name;
    std::vector<Binding> bindings;

    SELVIK_DATA(VrmBlendShapeClip, blendShapeName, name, bindings)
};

/// On the root of a VRM 0.x model: its blend-shape clips, in the file's order.
class VrmBlendShapes : public Component {
public:
    std::vector<VrmBlendShapeClip> clips;

    SELVIK_FIELDS(VrmBlendShapes, Component, clips)
};

}  // namespace selvik
