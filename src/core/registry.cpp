#include "core/registry.h"

#include "core/content/asset_load_manager.h"
#include "core/util/button_index.h"
#include "core/util/frame_timing_viewer.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterCore() { ComponentRegistry::Add<AssetLoadManager, ButtonIndex, FrameTimingViewer>(); }

}  // namespace selvik
