/*
 * Enters the penlight, its two palettes and their entries in the component registry in one call.
 */
#include "live/registry.h"

#include "live/penlight/my_penlight.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterPenlight() {
    ComponentRegistry::Add<MyPenlight, PenlightControl, PenlightControl2D, PenlightChangeElement,
                           PenlightChangeButton>();
}

}  // namespace selvik
