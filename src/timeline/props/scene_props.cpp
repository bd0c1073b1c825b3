/*
 * Carries out the room's calls about stage props. The first list of ids that finds a venue fixes
 * the records, and from then on `props` and `propObjects` run in parallel, with one slot for each
 * record. Moves and animations look up an id among the records and reach the object in the same
 * slot; before that first list there are no records, so they do nothing. `ScenePropReceiver` only
 * hands the calls on, and drops them while it has no renderer.
 */
#include "timeline/props/scene_props.h"

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"

namespace selvik {

void ScenePropAnimationPresenter::Initialize() {
    propAnimator = Owner().GetComponentInChildren<Animator>(Inactive::Include);
    // Cleared before the early return, so that a repeated call without an animator or controller
    // leaves no old triggers behind.
    propAnimationTriggers.clear();
    if (!propAnimator || !propAnimator->Controller()) return;
    // A controller declares its triggers only through the transitions that wait for them.
    for (const auto& transition : propAnimator->Controller()->transitions)
        if (!transition.trigger.empty() && std::ranges::count(propAnimationTriggers, transition.trigger) == 0)
            propAnimationTriggers.push_back(transition.trigger);
}

void ScenePropAnimationPresenter::SetAnimationTrigger(std::string_view triggerName) {
    // The list serves only as a test for whether there are triggers; the name goes to the animator
    // without being looked up in it.
    if (!propAnimator || propAnimationTriggers.empty()) return;
    propAnimator->SetTrigger(triggerName);
}

void ScenePropRenderer::UpdateProps(std::span<const std::int32_t> ids) {
    if (!initialized) {
        const auto* option = InGameOptionObject::Option();
        // Without a venue there are no records; a later list may find one.
        if (!option || !option->CurrentScene) return;
        props = option->CurrentScene->SceneProps();
        propObjects.assign(props.size(), nullptr);
        initialized = true;
    }
    for (std::size_t i = 0; i < props.size(); ++i) {
        // The loop runs over the records, not the ids, so repeated and unknown ids do no harm.
        // With records 1, 2 and 3, the list {2, 2, 9} makes or shows prop 2 once and hides 1 and 3
        // if they exist. A slot whose creation failed stays null and is tried again at the next
        // list that names it.
        const bool shown = std::ranges::count(ids, props[i]->id) > 0;
        if (propObjects[i])
            propObjects[i]->Owner().SetActive(shown);
        else if (shown)
            propObjects[i] = Create(*props[i]);
    }
}

ScenePropAnimationPresenter* ScenePropRenderer::Create(const SceneProp& record) {
    const auto path = record.ModelPath();
    const auto original = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
    if (!original) {
        LiveDebug::LogError(path + " is null");
        return nullptr;
    }
    auto& instance = SceneObjectUtil::Instantiate(*original, {.parent = &Owner()});
    // The model's path is in lower case; the gaze targets know a prop by its record's own spelling.
    instance.SetName(record.fileName + "(Clone)");
    auto& presenter = instance.AddComponent<ScenePropAnimationPresenter>();
    presenter.Initialize();
    // The record's pose is relative to the renderer's object, whereas later updates are in world
    // space. Under an unrotated, unscaled renderer at (0, 0, 5), a record at (1, 0, 0) stands at
    // (1, 0, 5) in the world, but an update to (1, 0, 0) puts it at exactly that point.
    instance.transform.SetLocalPosition(record.Position);
    instance.transform.SetLocalRotation(Normalized(record.Rotation));
    return &presenter;
}

ScenePropAnimationPresenter* ScenePropRenderer::Find(std::int32_t id) const {
    // Stops at the first record with the id, even if its slot is still empty.
    for (std::size_t i = 0; i < props.size(); ++i)
        if (props[i]->id == id) return propObjects[i].Get();
    return nullptr;
}

void ScenePropRenderer::UpdatePosition(std::int32_t id, Vec3 position) {
    if (auto* prop = Find(id)) prop->Owner().transform.SetPosition(position);
}

void ScenePropRenderer::UpdateRotation(std::int32_t id, Vec3 eulerAngles) {
    if (auto* prop = Find(id)) prop->Owner().transform.SetRotation(FromEuler(eulerAngles));
}

void ScenePropRenderer::PlayPropAnimation(std::int32_t id, std::string_view triggerName) {
    for (std::size_t i = 0; i < props.size(); ++i)
        if (props[i]->id == id && propObjects[i]) propObjects[i]->SetAnimationTrigger(triggerName);
}

std::vector<SceneObject*> ScenePropRenderer::PropObjects() const {
    std::vector<SceneObject*> objects;
    // Empty slots are passed on as null, so that an index here still matches the record's index.
    for (const auto& prop : propObjects) objects.push_back(prop ? &prop->Owner() : nullptr);
    return objects;
}

void ScenePropReceiver::ReceiveScenePropIds(const std::vector<std::int32_t>& ids) {
    if (propRenderer) propRenderer->UpdateProps(ids);
}

void ScenePropReceiver::ReceivePosition(std::int32_t id, Vec3 position) {
    if (propRenderer) propRenderer->UpdatePosition(id, position);
}

void ScenePropReceiver::ReceiveRotation(std::int32_t id, Vec3 rotation) {
    if (propRenderer) propRenderer->UpdateRotation(id, rotation);
}

void ScenePropReceiver::ReceiveAnimation(std::int32_t id, const std::string& triggerName) {
    if (propRenderer) propRenderer->PlayPropAnimation(id, triggerName);
}

}  // namespace selvik
