/*
 * Registers the headset panel, its button layout and heart total, and the three small interface
 * effects as components.
 */
#include "live/registry.h"

#include "live/vr_ui/interface_effects.h"
#include "live/vr_ui/vr_in_game_ui.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterVrUi() {
    ComponentRegistry::Add<VRInGameUI, VrUiButtonPositionSetter, LiveTotalHeartVR, LiveButtonClickAnimation,
                           SpriteAnimation, DelayAnimationStarter>();
}

}  // namespace selvik
