#include "platform/scene/loaded_objects.h"

#include "platform/assets/asset_store.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scenes.h"

namespace selvik {
namespace {

// A component's own fields are hidden behind its class, so it is counted at the size of the base that every one has.
std::int64_t MeasureOf(const SceneObject& object) {
    return static_cast<std::int64_t>(sizeof(SceneObject) + object.Name().capacity() +
                                     object.Components().size() * sizeof(Component));
}

void Collect(const SceneObject& object, std::vector<LoadedObject>& into) {
    into.push_back({object.Name(), MeasureOf(object)});
    for (const auto& child : object.Children()) Collect(*child, into);
}

}  // namespace

std::vector<LoadedObject> AllLoadedObjects() {
    std::vector<LoadedObject> all;
    for (const auto* scene : Scenes::All())
        for (const auto& root : scene->Roots()) Collect(*root, all);
    for (const auto& root : Scenes::Persistent().Roots()) Collect(*root, all);
    for (auto& asset : AssetStore::LoadedAssets()) all.push_back({std::move(asset.path), asset.bytes});
    return all;
}

}  // namespace selvik
