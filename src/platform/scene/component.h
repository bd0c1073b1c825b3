#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/base/ref.h"
#include "platform/tasks/routine.h"

namespace selvik {

class Component;
class SceneObject;
class Transform;

/// The hooks that the frame loop calls on lists of components.
enum class Hook { FixedUpdate, Update, LateUpdate, Pause, Quit };

/// What the engine knows about one class of component.
struct ComponentType {
    const std::type_info& info;
    /// Empty for a class without a default constructor, which can be neither loaded nor copied.
    std::unique_ptr<Component> (*make)();
    std::span<const Field> fields;
    /// One bit for each `Hook` that the class overrides.
    unsigned hooks;
    int lateOrder;
};

/// A piece of behaviour on a scene object, made by `SceneObject::AddComponent` or from a template.
///
/// No hook runs inside a template. An error that escapes a hook is logged and ends that call alone.
class Component : public Tracked {
public:
    /// A class that declares its own has its `OnLateUpdate` called after those of all classes with a lower one.
    static constexpr int LATE_ORDER = 0;

    template <class T>
    static const ComponentType& TypeOf();
    const ComponentType& Type() const { return *type; }

    /// Not yet available in the constructor.
    SceneObject& Owner() const { return *owner; }
    bool HasOwner() const { return owner != nullptr; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    /// Removes the component at the end of the frame. Until then it can be found, but gets no frame hook.
    void Destroy();
    /// Also true when it is going with its object.
    bool IsBeingDestroyed() const;

    /// Runs `routine` to its first wait. It stops silently when this component is destroyed or its object becomes
    /// inactive, but not when the component is disabled. On an inactive object it is not started.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    /// Runs inside the call that puts it into a scene, active or not. By then all fields of the whole copy or scene
    /// are set, and searches find it. Parents come before their children.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, ahead of the first frame hook.
    virtual void OnStart() {}
    /// Every `Frame::FIXED_STEP` seconds.
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPause(bool /*isPaused*/) {}
    virtual void OnQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class ObjectIndex;

    enum class Creation : std::uint8_t { Made, Created, Destroyed };

    SceneObject* owner = nullptr;
    const ComponentType* type = nullptr;
    std::vector<RoutineHandle> routines;
    std::uint32_t indexSlot = 0;
    std::uint8_t listedHooks = 0;
    Creation creation = Creation::Made;
    bool enabled = true;
    /// Between `OnEnable` and `OnDisable`.
    bool running = false;
    bool started = false;
    bool destroyRequested = false;

    SELVIK_DATA(Component, enabled)
};

template <class T>
const ComponentType& Component::TypeOf() {
    // An override changes the type of the member pointer or, being private, puts it out of reach.
#define SELVIK_HOOK_BIT(name)                                                          \
    (requires {                                                                        \
        requires std::same_as<decltype(&T::On##name), decltype(&Component::On##name)>; \
    } ? 0u : 1u << static_cast<int>(Hook::name))
    constexpr unsigned HOOKS = SELVIK_HOOK_BIT(FixedUpdate) | SELVIK_HOOK_BIT(Update) | SELVIK_HOOK_BIT(LateUpdate) |
                               SELVIK_HOOK_BIT(Pause) | SELVIK_HOOK_BIT(Quit);
#undef SELVIK_HOOK_BIT
    std::unique_ptr<Component> (*make)() = nullptr;
    if constexpr (std::default_initializable<T>) make = [] { return std::unique_ptr<Component>(new T()); };
    static const ComponentType TYPE{typeid(T), make, FieldsOf<T>(), HOOKS, T::LATE_ORDER};
    return TYPE;
}

}  // namespace selvik
