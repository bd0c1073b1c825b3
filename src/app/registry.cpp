/*
 * Calls the registration of each layer in a fixed sequence, from platform and core up to shell. A
 * new layer needs its call here as well.
 */
#include "app/registry.h"

#include "core/registry.h"
#include "live/registry.h"
#include "platform/registry.h"
#include "presentation/registry.h"
#include "realtime/registry.h"
#include "service/registry.h"
#include "shell/registry.h"
#include "timeline/registry.h"

namespace selvik {

void RegisterLayers() {
    RegisterPlatform();
    RegisterCore();
    RegisterService();
    RegisterPresentation();
    RegisterRealtime();
    RegisterShow();
    RegisterLive();
    RegisterShell();
}

}  // namespace selvik
