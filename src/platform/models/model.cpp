/*
 * Finds a model's file in the store and runs the importers over it to fill a `Model`. Their order
 * matters: nodes come first because the rest attach to them, meshes come before the blend shapes
 * that look for their renderers, and the humanoid comes before the clips that are given it.
 */
#include "platform/models/model.h"

#include <fmt/format.h>

#include "platform/animation/animator.h"
#include "platform/base/files.h"
#include "platform/models/internal/importers.h"

namespace selvik {
namespace {

/// A state for each clip, none of which plays until it is asked to.
std::shared_ptr<AnimatorController> MakeController(const std::vector<std::shared_ptr<AnimationClip>>& clips) {
    // Null, not an empty controller, when there is nothing to play.
    if (clips.empty()) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    for (const auto& clip : clips) controller->states.push_back({clip->name, clip});
    return controller;
}

}  // namespace

std::shared_ptr<Model> Model::Load(AssetStore& store, const std::string& path) {
    // The first file that exists decides: if it is broken, `Import` throws and the next extension
    // is not tried.
    for (const char* extension : {".vrm", ".glb", ".gltf"})
        if (const auto bytes = store.Read(path + extension)) return Import(*bytes, path + extension, store);
    return nullptr;
}

std::shared_ptr<Model> Model::Import(std::string_view bytes, const std::string& file, const AssetStore& store) try {
    gltf::Document document(bytes, std::string(FolderOf(file)), store);
    auto model = std::make_shared<Model>();
    model->objects = std::make_shared<Template>(std::string(WithoutExtension(FileNameOf(file))));
    auto& root = model->objects->Root();

    const auto nodes = gltf::ImportNodes(document, root);
    gltf::ImportMeshes(document, nodes);
    const auto humanoid = gltf::ImportHumanoid(document, nodes);
    gltf::ImportBlendShapes(document, nodes);
    gltf::ImportSprings(document, nodes);
    model->clips = gltf::ImportClips(document, nodes, humanoid);
    // A model with neither hips nor clips, such as a plain prop, gets no animator.
    if (humanoid.Find(HumanBone::Hips) || !model->clips.empty()) {
        auto& animator = root.AddComponent<Animator>();
        animator.SetHumanoid(humanoid);
        animator.SetController(MakeController(model->clips));
    }
    return model;
} catch (const std::exception& error) {
    // The parsers, the picture decoder and the mesh each have errors of their own.
    throw AssetError(fmt::format("{}: {}", file, error.what()));
}

}  // namespace selvik
