/*
 * Handles a component's own requests to be enabled, destroyed or to run routines, and leaves the
 * resulting hooks to Lifecycle. Destruction takes effect in two steps: the flag set here counts at
 * once, while the removal itself waits for the end of the frame. Routine handles are kept so that
 * all can be stopped together.
 */
#include "platform/scene/component.h"

#include "platform/base/log.h"
#include "platform/scene/internal/lifecycle.h"
#include "platform/scene/scene_object.h"

namespace selvik {

Transform& Component::GetTransform() const { return owner->transform; }

void Component::SetEnabled(bool value) {
    enabled = value;
    Lifecycle::Reconcile(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && owner->IsActive(); }

void Component::Destroy() {
    // Sets the flag and tests its former value in one step, so a repeated call does nothing.
    if (std::exchange(destroyRequested, true)) return;
    Lifecycle::RequestDestruction(*this);
    StopAllRoutines();
}

bool Component::IsBeingDestroyed() const { return destroyRequested || owner->IsBeingDestroyed(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->IsActive() || creation == Creation::Destroyed) {
        Log::Warning("No routine is started on \"" + owner->Name() + "\", which is inactive");
        return {};
    }
    // Finished routines are dropped here, or the list would grow with each start.
    std::erase_if(routines, std::mem_fn(&RoutineHandle::IsDone));
    auto handle = routines.emplace_back(Routines::Prepare(std::move(routine)));
    Routines::Begin(handle);
    // The first stretch of the routine may have destroyed this component or its object, and the
    // routine must not go on after that.
    if (IsBeingDestroyed()) handle.Stop();
    return handle;
}

void Component::StopAllRoutines() {
    // The list is emptied before the loop, so that whatever a stop sets off cannot change the list
    // being walked.
    for (const auto& routine : std::exchange(routines, {})) routine.Stop();
}

}  // namespace selvik
