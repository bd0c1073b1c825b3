/*
 * Registers the components of avatars first, then those of the stage.
 */
#include "presentation/registry.h"

#include "presentation/avatar/registry.h"
#include "presentation/stage_registry.h"

namespace selvik {

void RegisterPresentation() {
    RegisterAvatars();
    RegisterStage();
}

}  // namespace selvik
