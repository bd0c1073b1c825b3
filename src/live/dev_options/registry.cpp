/*
 * Makes the viewing-method scene's controller known to the component registry, then has the
 * developer option pages registered.
 */
#include "live/registry.h"

#include "live/dev_options/sr_options.h"
#include "live/dev_options/viewing_method_scene.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterDevOptions() {
    ComponentRegistry::Add<ViewingMethodSceneController>();
    RegisterDevOptionPages();
}

}  // namespace selvik
