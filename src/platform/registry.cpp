#include "platform/registry.h"

#include "platform/audio/sound_listener.h"
#include "platform/audio/sound_source.h"
#include "platform/device/preferences.h"
#include "platform/render/registry.h"
#include "platform/scene/template.h"
#include "platform/video/video_player.h"

namespace selvik {

void RegisterPlatform() {
    RegisterRendering();
    Preferences::SaveOnPauseAndQuit();
    ComponentRegistry::Add<SoundListener, SoundSource, VideoPlayer>();
}

}  // namespace selvik
