/*
 * Adds the core's component classes to the `ComponentRegistry`, grouped by area, so that templates
 * can refer to them.
 */
#include "core/registry.h"

#include "core/app/application_manager.h"
#include "core/content/asset_load_manager.h"
#include "core/download/download_assets_popup.h"
#include "core/loading/loading_director.h"
#include "core/popups/common_popup.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_template_loader.h"
#include "core/sound/sound_manager.h"
#include "core/sound/volume_changer.h"
#include "core/util/button_index.h"
#include "core/util/frame_timing_viewer.h"
#include "core/widgets/common_button.h"
#include "core/widgets/texts.h"
#include "platform/scene/template.h"

namespace selvik {

// A core component that a template is to name needs an entry here.
void RegisterCore() {
    ComponentRegistry::Add<ApplicationManager, AssetLoadManager, SceneTemplateLoader>();
    // The base class `BasePopup` has an entry of its own beside the popups derived from it.
    ComponentRegistry::Add<PopupDirector, BasePopup, CommonPopup, DownloadAssetsPopup, ProgressBar>();
    ComponentRegistry::Add<LoadingDirector, LoadingCircle>();
    ComponentRegistry::Add<SoundManager, VolumeChanger>();
    ComponentRegistry::Add<CommonButton, CommaNumberText, UITextEllipsis, ValidationEmojiInputField>();
    ComponentRegistry::Add<ButtonIndex, FrameTimingViewer>();
}

}  // namespace selvik
