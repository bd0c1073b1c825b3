#pragma once

#include <span>

#include "platform/scene/scene_object.h"

namespace selvik {

/// Calls the components' hooks at the right moments.
///
/// A hook may do anything to the hierarchy. Nothing is freed except between hooks, in `DestroyRequested` and
/// `DestroyAll`, so plain pointers hold for the length of any call.
class Lifecycle {
public:
    /// Brings to life branches that have just been put into a scene.
    static void Create(std::span<SceneObject* const> roots);
    static void Create(Component& component);

    /// Delivers what a change of flags calls for: enabling, disabling, the end of routines.
    static void Reconcile(SceneObject& root);
    static void Reconcile(Component& component);

    static void StartNewComponents();
    static void Run(Hook hook, bool isPaused = false);

    static void RequestDestruction(SceneObject& object);
    static void RequestDestruction(Component& component);
    static void DestroyRequested();
    /// Empties the roots of a scene, at once.
    static void DestroyAll(SceneObject::List& roots);

    static void NoteChange();
    static std::uint64_t Revision();

private:
    static void RunCreationHook(Component& component);
    static void EnterLists(Component& component);
    static void Retire(Component& component);
    /// False when there was nothing left to retire.
    static bool Retire(SceneObject& root);
    static void Free(SceneObject& root);
};

}  // namespace selvik
