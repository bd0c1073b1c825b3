/*
 * Registers the component types of the engine layer, through helpers for rendering, timelines and
 * animation and by direct calls for the rest, and sets up two services that come with them. It is
 * plain start-up code that returns nothing and keeps no state of its own.
 */
#include "platform/registry.h"

#include "platform/animation/registry.h"
#include "platform/audio/sound_listener.h"
#include "platform/audio/sound_source.h"
#include "platform/debug/debug_options_panel.h"
#include "platform/device/preferences.h"
#include "platform/render/registry.h"
#include "platform/room/zrk_behaviour.h"
#include "platform/scene/template.h"
#include "platform/store/purchase_sheet.h"
#include "platform/timeline/registry.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "platform/ui/icon.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets/back_key.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/recycling_list.h"
#include "platform/ui/widgets/slider.h"
#include "platform/ui/widgets/text_field.h"
#include "platform/ui/widgets/toggle.h"
#include "platform/video/video_player.h"
#include "platform/voice/network_voice.h"
#include "platform/web/web_view.h"

namespace selvik {

// A new component from one of the folders without a helper needs its header above and its type in
// a call below.
void RegisterPlatform() {
    RegisterRendering();
    // Timelines pose animators ahead of their controllers.
    RegisterTimeline();
    RegisterAnimation();
    // Registers no component; it is here so that saving is arranged along with the rest.
    Preferences::SaveOnPauseAndQuit();
    ComponentRegistry::Add<PurchaseSheet>();
    ComponentRegistry::Add<ZrkIdentity>();
    ComponentRegistry::Add<SoundListener, SoundSource, VideoPlayer, WebView>();
    ComponentRegistry::Add<ZrkNetworkVoice, ZrkNetworkMusic, DraventVoice, DraventMusic, DraventStreamingPlayer>();
    ComponentRegistry::Add<Box, Canvas, Clipper, Column, Grid, Icon, Image, Label, Row, UiGroup>();
    ComponentRegistry::Add<BackKey, Button, RecyclingList, ScrollView, Slider, TextField, Toggle, ToggleGroup>();
    ComponentRegistry::Add<DebugOptionsPanel>();
    // Adding the panel's type only makes it known. This separate call is what has it listen for
    // its key.
    DebugOptionsPanel::ListenForKey();
}

}  // namespace selvik
