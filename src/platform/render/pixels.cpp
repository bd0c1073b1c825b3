/*
 * Fills a picture with one colour, reads single pixels back and encodes the whole as PNG. Colours
 * are floats outside and bytes inside, so a channel that has been stored comes back rounded to a
 * multiple of 1/255.
 */
#include "platform/render/pixels.h"

#include <fmt/format.h>
#include <stb/stb_image_write.h>

#include "platform/math/math.h"

namespace selvik {

Pixels Pixels::Filled(int width, int height, Color color) {
    // Clamping comes first because a larger value would wrap in the byte: 1.5 gives 255, and 0.5
    // gives 127.5, which rounds to 128.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); };
    const std::uint8_t pixel[CHANNELS] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * CHANNELS)};
    for (std::size_t i = 0; i < pixels.rgba.size(); i += CHANNELS) std::memcpy(&pixels.rgba[i], pixel, CHANNELS);
    return pixels;
}

Color Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(fmt::format("({}, {}) is outside a picture of {}x{}", x, y, width, height));
    const auto* pixel = Row(y) + x * CHANNELS;
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

std::string EncodePng(const Pixels& pixels) {
    std::string file;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    // The encoder hands its output to the callback, which appends it to the string. A stride of 0
    // means that the rows are packed.
    if (!stbi_write_png_to_func(append, &file, pixels.width, pixels.height, Pixels::CHANNELS, pixels.rgba.data(), 0))
        throw ImageError("the picture cannot be written as PNG");
    return file;
}

}  // namespace selvik
