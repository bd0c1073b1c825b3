#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace selvik {

/// A picture in memory: four bytes a pixel (red, green, blue, straight alpha), top row first, rows unpadded.
struct Pixels {
    static constexpr int CHANNELS = 4;

    static Pixels Filled(int width, int height, Color color);

    std::uint8_t* Row(int y) { return rgba.data() + static_cast<std::size_t>(y) * width * CHANNELS; }
    const std::uint8_t* Row(int y) const { return rgba.data() + static_cast<std::size_t>(y) * width * CHANNELS; }
    /// Throws `std::out_of_range` outside the picture.
    Color At(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t MAX_IMAGE_BYTES = 32 << 20;
constexpr int MAX_IMAGE_SIDE = 8192;
constexpr int MAX_IMAGE_PIXELS = 4096 * 4096;

/// Reads a PNG or JPEG file. Throws `ImageError` for anything else, and beyond the limits above. Safe on any thread.
Pixels DecodeImage(std::string_view bytes);
std::string EncodePng(const Pixels& pixels);

}  // namespace selvik
