/*
 * Decodes the input as a sound clip and reads its last frame, one float per channel; an AssetError
 * counts as an ordinary rejection.
 */
#include <cstdint>

#include "platform/assets/data_node.h"
#include "platform/audio/sound_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    try {
        const auto clip = SoundClip::Decode("Fuzz", {reinterpret_cast<const char*>(data), size});
        std::vector<float> lastFrame(clip->Format().channels);
        clip->Read(clip->Frames() - 1, lastFrame);
    } catch (const AssetError&) {
    }
    return 0;
}
