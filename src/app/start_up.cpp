#include "app/start_up.h"

#include <malloc.h>

#include "app/registry.h"
#include "platform/device/preferences.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"
#include "shell/start/mobile_application_initializer.h"
#include "shell/start/scene_names.h"

namespace selvik {
namespace {

constexpr int LARGE_BUFFER_BYTES = 256 * 1024;

}  // namespace

void StartUp() {
    // Large buffers (pictures, meshes, a venue's data) get pages of their own, which go back to the system when they
    // are freed. Left to itself the allocator moves them into its heap after the first such free, where what a venue
    // leaves behind is kept, and every visit of the live grew the process.
    mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER_BYTES);
    RegisterLayers();
    // Now, so that a file that cannot be reached stops the start, and not some later screen.
    Preferences::Load();
    if (!Window::IsOpen()) Window::Open("Selvik");
    Scenes::LoadNow(MobileSceneDefine::Name::Splash, Scenes::Mode::Alone);
    MobileApplicationInitializer::Initialize();
}

}  // namespace selvik
