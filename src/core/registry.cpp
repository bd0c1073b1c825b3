#include "core/registry.h"

#include "core/content/asset_load_manager.h"
#include "core/util/button_index.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterCore() { ComponentRegistry::Add<AssetLoadManager, ButtonIndex>(); }

}  // namespace selvik
