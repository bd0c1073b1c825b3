#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace selvik {

class LoadedScene;

/// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };

/// A node of a scene or a template. Its parent or its scene owns it; whatever keeps it beyond the current frame holds
/// a `Ref`. Main thread only.
class SceneObject final : public Tracked {
public:
    using List = std::vector<std::unique_ptr<SceneObject>>;

    /// Without a parent it goes into the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// Copies it with everything below it, keeping its local pose. The copy's name ends in "(Clone)".
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

    /// Removes it and everything below it at the end of the frame. Until then it can be found, but gets no frame hook
    /// and is not drawn.
    void Destroy();
    bool IsBeingDestroyed() const { return doomed; }

    const std::string& Name() const { return name; }
    const std::string& Tag() const { return tag; }
    int Layer() const { return layer; }
    void SetName(std::string value);
    void SetTag(std::string value);
    /// 0 to 31.
    void SetLayer(int value);

    bool IsActiveSelf() const { return activeSelf; }
    /// It is in a scene, and it and all its ancestors are switched on.
    bool IsActive() const { return active; }
    void SetActive(bool value);

    /// None for an object of a template.
    LoadedScene* GetScene() const { return scene; }
    /// Makes it a root that outlives every scene load.
    void MakePersistent();

    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    /// A walk that may add or move children goes by `Child` instead.
    const List& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(index); }
    /// The descendant at a path such as "Panel/Title", active or not.
    SceneObject* Find(std::string_view path) const;
    /// Also true of the object itself.
    bool IsWithin(const SceneObject& ancestor) const;
    /// It becomes the last child, or the last root of its scene.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    int SiblingIndex() const { return siblingIndex; }
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);

    /// Visits it and then its descendants, depth first in child order. `visit` may change the hierarchy. Skipping
    /// passes over inactive descendants, whatever the state of this object.
    void Walk(Inactive inactive, const std::function<void(SceneObject&)>& visit);

    template <std::derived_from<Component> T, class... Arguments>
    T& AddComponent(Arguments&&... arguments) {
        return static_cast<T&>(
            Attach(std::make_unique<T>(std::forward<Arguments>(arguments)...), Component::TypeOf<T>()));
    }
    Component& AddComponent(const ComponentType& type);
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // `T` is a class or an interface. Disabled components are found too; the object itself always comes first.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !parent ? found : parent->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : children)
            if (T* found = child->Counts(inactive) ? child->GetComponentInChildren<T>(inactive) : nullptr) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        Walk(inactive, [&](SceneObject& object) { object.Collect(found); });
        return found;
    }

    /// Grows whenever any object or component in a scene comes, goes, changes its place in the hierarchy or its layer,
    /// or is switched on or off.
    static std::uint64_t Revision();

    ~SceneObject() override;

    Transform transform;

private:
    friend class Lifecycle;
    friend class ObjectIndex;
    friend class Scenes;
    friend class Template;

    explicit SceneObject(std::string name) : name(std::move(name)) {}

    bool Counts(Inactive inactive) const { return activeSelf || inactive == Inactive::Include; }
    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }

    Component& Attach(std::unique_ptr<Component> component, const ComponentType& type);
    /// A copy that is in no scene.
    std::unique_ptr<SceneObject> Copy() const;
    std::unique_ptr<SceneObject> CopyStructure(CopyMap& map) const;

    /// Places an object that is in no scene under `parent`, or else in the active scene, and brings it to life.
    static SceneObject& Spawn(std::unique_ptr<SceneObject> object, SceneObject* parent);
    static SceneObject& Insert(std::unique_ptr<SceneObject> object, SceneObject* parent, LoadedScene* scene,
                               bool keepWorldPose = false);
    std::unique_ptr<SceneObject> Extract();
    void Move(SceneObject* newParent, LoadedScene* newScene, bool keepWorldPose);
    List& Siblings() const;
    /// Passes scene, activity and doom down from the parent, without running hooks.
    void Inherit();

    std::string name;
    std::string tag;
    int layer = 0;
    int siblingIndex = 0;
    std::uint32_t nameSlot = 0;
    std::uint32_t tagSlot = 0;
    bool activeSelf = true;
    bool active = false;
    bool destroyRequested = false;
    bool doomed = false;
    LoadedScene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    List children;
};

}  // namespace selvik
