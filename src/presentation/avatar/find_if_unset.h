#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Spares a template from naming a component that is at or below the object of the one that needs it.
template <class T>
void FindIfUnset(const Component& user, Ref<T>& reference) {
    if (!reference) reference = user.Owner().GetComponentInChildren<T>(Inactive::Include);
}

}  // namespace selvik
