#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_object.h"

namespace selvik {

/// Scene objects by name, for the timeline binder: the first object of each name, and the distinct hierarchy paths
/// of all objects of that name, so that a name that several objects share can be told apart.
class TransformCaches {
public:
    struct Cache {
        int SameNameObjectCount() const { return static_cast<int>(paths.size()); }
        /// A copy of the paths as of the last `Flush`.
        const std::vector<std::string>& SameNameObjectPaths() const { return flushedPaths; }

        std::string name;
        Ref<SceneObject> Transform;
        std::set<std::string> paths;
        std::vector<std::string> flushedPaths;
    };

    TransformCaches() = default;
    explicit TransformCaches(const std::vector<SceneObject*>& transforms);

    void Add(SceneObject* transform);
    void Flush();
    TransformCaches& Append(const TransformCaches* other);
    /// Nothing when no object of exactly that name was added.
    const Cache* Find(std::string_view objectName) const;
    /// In the order of their names' first registration.
    const std::vector<Cache>& Caches() const { return caches; }

private:
    std::vector<Cache> caches;
    std::unordered_map<std::string, std::size_t> byName;
};

/// The saved local pose and own active flag of one object.
struct TransformData {
    TransformData() = default;
    explicit TransformData(SceneObject* transform) { Backup(transform); }

    void Backup(SceneObject* transform);
    /// Only what a valid backup saved, and only onto an object that exists.
    void Restore(SceneObject* transform) const;

    bool isValid = false;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
    bool activeSelf = false;
};

}  // namespace selvik
