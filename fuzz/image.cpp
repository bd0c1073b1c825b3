/*
 * Decodes the input as an image and aborts if more pixels come out than the limit allows.
 */
#include <cstdlib>

#include "platform/render/pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    try {
        const Pixels pixels = DecodeImage({reinterpret_cast<const char*>(data), size});
        if (pixels.width * pixels.height > MAX_IMAGE_PIXELS) std::abort();
    } catch (const ImageError&) {
    }
    return 0;
}
