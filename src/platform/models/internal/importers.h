#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/animation/humanoid.h"
#include "platform/models/internal/document.h"
#include "platform/render/materials/material.h"

// The steps of an import, in their order.

namespace selvik::gltf {

/// The objects that the file's nodes have become.
struct Nodes {
    SceneObject& At(int node) const { return *gltf::At(objects, node, "node"); }
    /// Nothing for -1.
    SceneObject* Find(int node) const { return node == -1 ? nullptr : &At(node); }
    /// From the root.
    std::string PathOf(const SceneObject& object) const;

    SceneObject& root;
    std::vector<SceneObject*> objects;
    /// Whether each belongs to the file's default scene.
    std::vector<bool> isShown;
};

/// Paths and clips find things by name, so the second "Arm" of a kind becomes "Arm 2".
class UniqueNames {
public:
    std::string Take(std::string name);

private:
    std::map<std::string, int> uses;
};

Nodes ImportNodes(Document& document, SceneObject& root);
/// One for each of the file's, and then the one for a surface without any.
Materials ImportMaterials(Document& document);
void ImportMeshes(Document& document, const Nodes& nodes);
/// Empty for a file that is no VRM.
HumanoidMap ImportHumanoid(Document& document, const Nodes& nodes);
void ImportBlendShapes(Document& document, const Nodes& nodes);
void ImportSprings(Document& document, const Nodes& nodes);
std::vector<std::shared_ptr<AnimationClip>> ImportClips(Document& document, const Nodes& nodes,
                                                        const HumanoidMap& humanoid);

}  // namespace selvik::gltf
