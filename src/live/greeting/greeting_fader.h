#pragma once

#include "live/controls/in_game_user_control_setupper.h"
#include "platform/scene/search.h"
#include "presentation/lights/image_fader.h"

namespace selvik {

/// The fader that covers the whole view: the one on the viewer's own camera. A venue may hold faders of its own for
/// its lighting, so the first fader of the scene is not necessarily it; without the viewer's, that first one serves.
inline ImageFader* GreetingViewFader() {
    if (auto* fader = InGameUserControlSetupper::CurrentFader()) return fader;
    return FindComponent<ImageFader>();
}

}  // namespace selvik
