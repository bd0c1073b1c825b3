/*
 * Takes components from creation through their frame hooks to destruction. Creation and changes of
 * flags end in `Reconcile`, which compares whether a component should run with whether it does,
 * and queues those that begin to. `StartNewComponents` moves that queue into the lists that `Run`
 * walks, one for each hook. Destruction is split: requests are queued, then `Retire` runs the last
 * hooks and `Free` releases the memory. The queues and the revision counter live in one shared
 * `Lists`, without a lock.
 */
#include "platform/scene/internal/lifecycle.h"

#include <array>
#include <deque>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/base/type_name.h"
#include "platform/debug/reach.h"
#include "platform/scene/internal/object_index.h"

namespace selvik {
namespace {

constexpr int HOOK_COUNT = static_cast<int>(Hook::Quit) + 1;

struct HookList {
    std::vector<Ref<Component>> components;
    bool needsSorting = false;
};

struct Lists {
    std::vector<Ref<Component>> starting;
    std::array<HookList, HOOK_COUNT> hooks;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::uint64_t revision = 0;
};

// Ends an exception at the component that threw it: it is logged, and the caller goes on to the
// next component.
template <class Call>
void CallHook(const Component& component, Call call) {
    try {
        call();
    } catch (...) {
        Log::Error(ShortTypeName(component.Type().info) + " on \"" + component.Owner().Name() +
                   "\": " + ErrorText(std::current_exception()));
    }
}

void AppendComponents(const SceneObject& root, std::vector<Component*>& all) {
    for (const auto& component : root.Components()) all.push_back(component.get());
    for (const auto& child : root.Children()) AppendComponents(*child, all);
}

/// The components below `root`, in a list of their own, since the hooks that are called on them may rearrange the
/// branch. The lists are lent, one for each level at which a hook activates or destroys something in turn, so that
/// switching an object on or off allocates nothing once they have grown.
class ComponentsBelow {
public:
    explicit ComponentsBelow(const SceneObject& root) : list(Lend()) {
        list.clear();
        AppendComponents(root, list);
    }
    ~ComponentsBelow() { --depth; }
    ComponentsBelow(const ComponentsBelow&) = delete;
    ComponentsBelow& operator=(const ComponentsBelow&) = delete;

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    static std::vector<Component*>& Lend() {
        // The outermost walk takes list 0 and leaves the depth at 1. If one of its hooks calls
        // `SetActive`, size and depth are both 1, so a second list is added; later calls at that
        // level reuse it.
        if (lists.size() == depth) lists.emplace_back();
        return lists[depth++];
    }

    // A deque, so that a deeper level's new list leaves the shallower ones where they are.
    static inline thread_local std::deque<std::vector<Component*>> lists;
    static inline thread_local std::size_t depth = 0;
    std::vector<Component*>& list;
};

}  // namespace

// The branches are linked up and indexed before the first hook, so an `OnCreate` can find objects
// and components of the other roots. `OnCreate` has run on the whole list before this method
// enables the first component. Components that a hook adds are not in the list;
// `SceneObject::Attach` creates them.
void Lifecycle::Create(std::span<SceneObject* const> roots) {
    std::vector<Component*> components;
    for (auto* root : roots) {
        root->Inherit();
        root->Walk(Inactive::Include, [](SceneObject& object) { ObjectIndex::Add(object); });
        AppendComponents(*root, components);
    }
    NoteChange();
    for (auto* component : components) ObjectIndex::Add(*component);
    for (auto* component : components) RunCreationHook(*component);
    for (auto* component : components) Reconcile(*component);
}

void Lifecycle::Create(Component& component) {
    NoteChange();
    ObjectIndex::Add(component);
    RunCreationHook(component);
    Reconcile(component);
}

void Lifecycle::RunCreationHook(Component& component) {
    Reach::Note(Reach::Kind::Component, component.Type().info.name());
    CallHook(component, [&] { component.OnCreate(); });
    // Set after the hook, so that a `SetActive` inside `OnCreate` does not enable the component
    // yet; the `Reconcile` that follows creation does. An `OnCreate` that throws still counts as
    // done.
    component.creation = Component::Creation::Created;
}

void Lifecycle::Reconcile(SceneObject& root) {
    NoteChange();
    for (auto* component : ComponentsBelow(root)) Reconcile(*component);
}

void Lifecycle::Reconcile(Component& component) {
    // Routines end with the object's activity or with destruction; disabling just the component
    // leaves them running.
    if (!component.owner->active || component.IsBeingDestroyed()) component.StopAllRoutines();
    const bool shouldRun = component.creation == Component::Creation::Created && component.IsActiveAndEnabled();
    if (shouldRun == component.running || (shouldRun && component.IsBeingDestroyed())) return;
    // Changed before the hook runs, so that a nested `Reconcile` from `OnEnable` or `OnDisable`
    // sees the new state and does not call the hook again.
    component.running = shouldRun;
    NoteChange();
    if (shouldRun) {
        Immortal<Lists>().starting.emplace_back(component);
        CallHook(component, [&] { component.OnEnable(); });
    } else {
        CallHook(component, [&] { component.OnDisable(); });
    }
}

void Lifecycle::StartNewComponents() {
    auto& starting = Immortal<Lists>().starting;
    // By index: starting one may create more.
    for (std::size_t i = 0; i < starting.size(); ++i) {
        auto* component = starting[i].Get();
        if (!component || !component->running || component->IsBeingDestroyed()) continue;
        // A component switched on, off and on again before this point is queued twice. `started`
        // keeps `OnStart` to one call, and `listedHooks` keeps the second entry from listing it
        // again.
        if (!std::exchange(component->started, true)) CallHook(*component, [&] { component->OnStart(); });
        EnterLists(*component);
    }
    starting.clear();
}

void Lifecycle::EnterLists(Component& component) {
    // With hooks 0b110, of which 0b010 is already listed, 0b100 is missing, so the component
    // enters just list 2.
    const unsigned missing = component.type->hooks & ~component.listedHooks;
    component.listedHooks |= missing;
    for (int hook = 0; hook < HOOK_COUNT; ++hook) {
        if (!(missing >> hook & 1)) continue;
        auto& list = Immortal<Lists>().hooks[hook];
        list.components.emplace_back(component);
        list.needsSorting = hook == static_cast<int>(Hook::LateUpdate);
    }
}

void Lifecycle::Run(Hook hook, bool isPaused) {
    // What an earlier hook enabled gets its `OnStart` before this one. What is enabled during the
    // walk below goes into `starting`, not into the list being walked.
    StartNewComponents();
    auto& [components, needsSorting] = Immortal<Lists>().hooks[static_cast<int>(hook)];
    // Those that are gone or switched off leave the list here, rather than in the middle of a walk.
    std::erase_if(components, [&](const Ref<Component>& listed) {
        // Clearing the bit lets `EnterLists` add it again once it is re-enabled. One that went off
        // and on between two runs is still listed and keeps its place.
        if (listed && !listed->running) listed->listedHooks &= ~(1u << static_cast<int>(hook));
        return !listed || !listed->running;
    });
    // The other lists keep the order of entry. Here a lower `lateOrder` goes first, and equal ones
    // go by `Id`.
    if (std::exchange(needsSorting, false))
        std::ranges::sort(components, {},
                          [](const auto& listed) { return std::pair(listed->type->lateOrder, listed->Id()); });

    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* component = components[i].Get();
        if (!component || !component->running || component->IsBeingDestroyed()) continue;
        CallHook(*component, [&] {
            switch (hook) {
                case Hook::FixedUpdate:
                    return component->OnFixedUpdate();
                case Hook::Update:
                    return component->OnUpdate();
                case Hook::LateUpdate:
                    return component->OnLateUpdate();
                case Hook::Pause:
                    return component->OnPause(isPaused);
                case Hook::Quit:
                    return component->OnQuit();
            }
        });
    }
}

void Lifecycle::RequestDestruction(SceneObject& object) { Immortal<Lists>().doomedObjects.emplace_back(object); }

void Lifecycle::RequestDestruction(Component& component) {
    NoteChange();
    Immortal<Lists>().doomedComponents.emplace_back(component);
}

// Hooks may request more destruction, so each round takes the queues away with `exchange`, and the
// loop ends when both stay empty. New requests land in a fresh queue, not in the one being walked.
void Lifecycle::DestroyRequested() {
    auto& lists = Immortal<Lists>();
    while (!lists.doomedComponents.empty() || !lists.doomedObjects.empty()) {
        for (const auto& doomed : std::exchange(lists.doomedComponents, {})) {
            auto* component = doomed.Get();
            if (!component) continue;
            if (component->owner->scene) {
                Retire(*component);
                ObjectIndex::Remove(*component);
            }
            component->Expire();
            auto& siblings = component->owner->components;
            const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
            // Held until the end of this pass, so that the destructor runs after the component has
            // left its owner's list.
            const auto freed = std::move(*place);
            siblings.erase(place);
        }
        for (const auto& doomed : std::exchange(lists.doomedObjects, {})) {
            if (!doomed) continue;
            // Destruction hooks may add components, which must be retired too.
            while (Retire(*doomed)) {
            }
            Free(*doomed);
        }
        NoteChange();
    }
}

// Hooks may add roots or components, so the rounds go on until one retires nothing. Each round
// marks the roots afresh, since `Retire` passes over components whose object is not doomed.
void Lifecycle::DestroyAll(SceneObject::List& roots) {
    // Every hook runs before anything is freed, so that each still finds the rest of its scene.
    for (bool retiredAny = true; retiredAny;) {
        retiredAny = false;
        for (const auto& root : roots) {
            root->destroyRequested = true;
            root->Inherit();
        }
        for (std::size_t i = 0; i < roots.size(); ++i) retiredAny |= Retire(*roots[i]);
    }
    while (!roots.empty()) Free(*roots.back());
    NoteChange();
}

void Lifecycle::Retire(Component& component) {
    if (component.creation == Component::Creation::Destroyed) return;
    // Set first: `Reconcile` then finds that it should not run and calls `OnDisable` if it was
    // running, and a second `Retire` returns at once.
    component.creation = Component::Creation::Destroyed;
    Reconcile(component);
    CallHook(component, [&] { component.OnDestroy(); });
    component.DisposeSubscriptions();
}

// Walks a snapshot, so components added by a hook are left over; returning true tells the caller
// to come back for them.
bool Lifecycle::Retire(SceneObject& root) {
    bool retiredAny = false;
    for (auto* component : ComponentsBelow(root)) {
        // An earlier hook may have moved it to safety.
        if (component->creation == Component::Creation::Destroyed || !component->owner->doomed) continue;
        Retire(*component);
        retiredAny = true;
    }
    root.Walk(Inactive::Include, [](SceneObject& object) { object.DisposeSubscriptions(); });
    return retiredAny;
}

// Runs no component hooks, so the branch must have been retired. The pointer that `Extract`
// returns is not kept, which destroys the branch there, after it has left the index and its
// siblings.
void Lifecycle::Free(SceneObject& root) {
    root.Walk(Inactive::Include, [](SceneObject& object) {
        ObjectIndex::Remove(object);
        object.Expire();
        for (const auto& component : object.components) {
            ObjectIndex::Remove(*component);
            component->Expire();
        }
    });
    root.Extract();
}

void Lifecycle::NoteChange() { ++Immortal<Lists>().revision; }

std::uint64_t Lifecycle::Revision() { return Immortal<Lists>().revision; }

}  // namespace selvik
