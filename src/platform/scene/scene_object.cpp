/*
 * Keeps the object tree in order, both in scenes and in templates, whose objects have no scene and
 * get no hooks. Moves and insertions go through `Extract` and `Insert`, which handle ownership and
 * sibling numbers. `Inherit` then passes scene, activity and doom down the branch, and `Lifecycle`
 * runs the hooks last, on flags that are already settled.
 */
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

#include "platform/base/type_name.h"
#include "platform/scene/internal/lifecycle.h"
#include "platform/scene/internal/object_index.h"
#include "platform/scene/scenes.h"

namespace selvik {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Spawn(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))), parent);
}

// The copy is in no scene until `Spawn`, so its components have their fields before their first
// hook, and the name can change without touching the index.
SceneObject& SceneObject::Instantiate(SceneObject* parent) const {
    auto copy = Copy();
    copy->name += "(Clone)";
    return Spawn(std::move(copy), parent);
}

SceneObject::~SceneObject() {
    Expire();
    for (const auto& component : components) component->Expire();
}

void SceneObject::Destroy() {
    if (!scene) throw std::logic_error(fmt::format("\"{}\" belongs to a template; destroy its copy", name));
    if (std::exchange(destroyRequested, true)) return;
    Lifecycle::RequestDestruction(*this);
    // Dooms the whole branch before `Reconcile` looks at it. `OnDestroy` waits for
    // `DestroyRequested`.
    Inherit();
    Lifecycle::Reconcile(*this);
}

void SceneObject::SetName(std::string value) {
    // Out of the index before the name changes and back in afterwards; a template's objects are
    // not in it.
    if (scene) ObjectIndex::Remove(*this);
    name = std::move(value);
    if (scene) ObjectIndex::Add(*this);
}

void SceneObject::SetTag(std::string value) {
    if (scene) ObjectIndex::Remove(*this);
    tag = std::move(value);
    if (scene) ObjectIndex::Add(*this);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) throw std::out_of_range(fmt::format("layer {} is not one of 0 to 31", value));
    if (std::exchange(layer, value) != value) Lifecycle::NoteChange();
}

void SceneObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) == value) return;
    // Under an inactive parent, switching on sets `activeSelf` while `active` stays false, so
    // nothing is enabled.
    Inherit();
    Lifecycle::Reconcile(*this);
}

void SceneObject::MakePersistent() { Move(nullptr, &Scenes::Persistent(), true); }

SceneObject& SceneObject::Root() { return parent ? parent->Root() : *this; }

SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // For "Panel/Title" with two children named Panel, the second is tried when the first has
        // no Title.
        if (auto* found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent != parent) Move(newParent, newParent ? newParent->scene : scene, keepWorldPose);
}

void SceneObject::SetSiblingIndex(int index) {
    // A template's root has no list of siblings; `Siblings` would go through a null scene.
    if (!parent && !scene) return;
    auto& siblings = Siblings();
    const int from = siblingIndex;
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    const auto at = [&](int position) { return siblings.begin() + position; };
    // Moving 0 to 2 in A B C D gives B C A D, and moving 2 to 0 gives C A B D. Positions outside
    // that range keep their numbers.
    from < to ? std::rotate(at(from), at(from + 1), at(to + 1)) : std::rotate(at(to), at(from), at(from + 1));
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) siblings[i]->siblingIndex = i;
    Lifecycle::NoteChange();
}

void SceneObject::Walk(Inactive inactive, const std::function<void(SceneObject&)>& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children.size();) {
        // Refers to the object, not to its place in the list, so it holds when `visit` makes the
        // list grow.
        SceneObject& child = *children[i];
        if (child.Counts(inactive)) child.Walk(inactive, visit);
        // When the child has been moved away, the next one has taken its place.
        if (child.parent == this) i = std::max<std::size_t>(i, child.siblingIndex) + 1;
    }
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    if (!type.make) throw std::logic_error(ShortTypeName(type.info) + " has no default constructor");
    return Attach(type.make(), type);
}

std::uint64_t SceneObject::Revision() { return Lifecycle::Revision(); }

Component& SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& added = *components.emplace_back(std::move(component));
    added.owner = this;
    added.type = &type;
    // Owner and type must be set by now, since `Lifecycle` reads both. In a template or an
    // unfinished copy no hook runs yet.
    if (scene) Lifecycle::Create(added);
    return added;
}

std::unique_ptr<SceneObject> SceneObject::Copy() const {
    CopyMap map;
    // The map is complete before the first field is copied, so a field may refer to something
    // later in the branch.
    auto copy = CopyStructure(map);
    for (const auto& [from, to] : map)
        if (const auto* component = dynamic_cast<const Component*>(from))
            CopyFields(dynamic_cast<void*>(to), dynamic_cast<const void*>(from), component->type->fields, map);
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::CopyStructure(CopyMap& map) const {
    std::unique_ptr<SceneObject> copy(new SceneObject(name));
    map[this] = copy.get();
    copy->tag = tag;
    copy->layer = layer;
    copy->activeSelf = activeSelf;
    copy->transform.SetLocalPosition(transform.LocalPosition());
    copy->transform.SetLocalRotation(transform.LocalRotation());
    copy->transform.SetLocalScale(transform.LocalScale());
    for (const auto& component : components)
        if (!component->destroyRequested) map[component.get()] = &copy->AddComponent(*component->type);
    // What was asked to be destroyed is left out, as among the components above. The null scene
    // keeps the copy free of hooks.
    for (const auto& child : children)
        if (!child->destroyRequested) Insert(child->CopyStructure(map), copy.get(), nullptr);
    return copy;
}

SceneObject& SceneObject::Spawn(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* spawned = &Insert(std::move(object), parent, parent ? parent->scene : &Scenes::Active());
    if (spawned->scene) Lifecycle::Create({&spawned, 1});
    return *spawned;
}

SceneObject& SceneObject::Insert(std::unique_ptr<SceneObject> object, SceneObject* parent, LoadedScene* scene,
                                 bool keepWorldPose) {
    object->transform.SetParent(parent ? &parent->transform : nullptr, keepWorldPose);
    object->parent = parent;
    object->scene = scene;
    // Parent and scene must be set by now, since `Siblings` picks the list from them. Descendants
    // keep their old scene until `Inherit`.
    auto& siblings = object->Siblings();
    object->siblingIndex = static_cast<int>(siblings.size());
    return *siblings.emplace_back(std::move(object));
}

std::unique_ptr<SceneObject> SceneObject::Extract() {
    auto& siblings = Siblings();
    auto self = std::move(siblings[siblingIndex]);
    // Taking 1 out of 0 to 3 turns 2 and 3 into 1 and 2.
    for (auto later = siblings.erase(siblings.begin() + siblingIndex); later != siblings.end(); ++later)
        --(*later)->siblingIndex;
    return self;
}

void SceneObject::Move(SceneObject* newParent, LoadedScene* newScene, bool keepWorldPose) {
    const bool staysInItsTemplate = !scene && newParent && &newParent->Root() == &Root();
    // Both checks come before `Extract`, so a refused move leaves the tree as it was.
    if (!(scene && newScene) && !staysInItsTemplate)
        throw std::logic_error(fmt::format("\"{}\" cannot move into or out of a template", name));
    // This refuses the object itself too; a cycle would cut the branch off from its scene.
    if (newParent && newParent->IsWithin(*this))
        throw std::logic_error(fmt::format("\"{}\" cannot become a child of \"{}\" below it", name, newParent->name));
    Insert(Extract(), newParent, newScene, keepWorldPose);
    Inherit();
    Lifecycle::Reconcile(*this);
}

SceneObject::List& SceneObject::Siblings() const { return parent ? parent->children : scene->roots; }

void SceneObject::Inherit() {
    if (parent) scene = parent->scene;
    active = activeSelf && (parent ? parent->active : scene != nullptr);
    // Worked out anew, so moving out of a doomed parent saves an object unless its own destruction
    // was requested.
    doomed = destroyRequested || (parent && parent->doomed);
    for (const auto& child : children) child->Inherit();
}

}  // namespace selvik
