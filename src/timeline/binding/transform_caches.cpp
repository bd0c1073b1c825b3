/*
 * Indexes scene objects by name, and saves and restores an object's local pose. `byName` maps a
 * name to a position in `caches`, which grows only at its end, so positions stay valid and the
 * order of first registration is kept. `Add` changes the path sets alone; the flat copies follow
 * at the next `Flush`, which `Append` does itself.
 */
#include "timeline/binding/transform_caches.h"

#include "core/util/scene_object_util.h"
#include "platform/scene/transform.h"

namespace selvik {

TransformCaches::TransformCaches(const std::vector<SceneObject*>& transforms) {
    for (auto* transform : transforms) Add(transform);
    Flush();
}

void TransformCaches::Add(SceneObject* transform) {
    if (!transform) return;
    auto path = SceneObjectUtil::GetHierarcheyPath(*transform);
    if (const auto found = byName.find(transform->Name()); found != byName.end()) {
        // The first object stays the one found. Three objects named `Lamp` at two distinct paths
        // make one entry with a count of 2.
        caches[found->second].paths.insert(std::move(path));
        return;
    }
    // Taken before the `push_back`, while the size is still the new entry's position.
    byName.emplace(transform->Name(), caches.size());
    caches.push_back(
        {.name = transform->Name(), .Transform = transform, .paths = {std::move(path)}, .flushedPaths = {}});
}

void TransformCaches::Flush() {
    for (auto& cache : caches) cache.flushedPaths.assign(cache.paths.begin(), cache.paths.end());
}

TransformCaches& TransformCaches::Append(const TransformCaches* other) {
    if (!other) return *this;
    for (const auto& theirs : other->caches) {
        // For a shared name only the paths are merged; this index keeps its own object.
        if (const auto found = byName.find(theirs.name); found != byName.end()) {
            caches[found->second].paths.insert(theirs.paths.begin(), theirs.paths.end());
        } else {
            byName.emplace(theirs.name, caches.size());
            caches.push_back(theirs);
        }
    }
    Flush();
    return *this;
}

// The result points into the vector, so a later `Add` or `Append` can invalidate it.
const TransformCaches::Cache* TransformCaches::Find(std::string_view objectName) const {
    const auto found = byName.find(std::string(objectName));
    return found == byName.end() ? nullptr : &caches[found->second];
}

void TransformData::Backup(SceneObject* transform) {
    // Null makes the backup invalid, so `Restore` does nothing, whatever pose was saved before.
    isValid = transform != nullptr;
    if (!transform) return;
    const auto& pose = transform->transform;
    localPosition = pose.LocalPosition();
    localRotation = pose.LocalRotation();
    localScale = pose.LocalScale();
    activeSelf = transform->IsActiveSelf();
}

void TransformData::Restore(SceneObject* transform) const {
    if (!isValid || !transform) return;
    auto& pose = transform->transform;
    pose.SetLocalPosition(localPosition);
    pose.SetLocalRotation(localRotation);
    pose.SetLocalScale(localScale);
    // Comes last, so that an object switched on here already has its restored pose.
    transform->SetActive(activeSelf);
}

}  // namespace selvik
