#include "platform/render/pixels.h"

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "platform/math/math.h"

namespace {

/// A small file can inflate to far more than its header says, so the header alone is no bound.
void* BoundedResize(void* block, std::size_t size) {
    constexpr std::size_t LARGEST_BLOCK = std::size_t{selvik::MAX_IMAGE_PIXELS} * 9;
    return size <= LARGEST_BLOCK ? std::realloc(block, size) : nullptr;
}

/// Cleared, or the missing part of a cut file would show what was in memory before.
void* BoundedAllocate(std::size_t size) {
    void* block = BoundedResize(nullptr, size);
    return block ? std::memset(block, 0, size) : nullptr;
}

}  // namespace

// Compiled here rather than linked, to leave out the other formats and to bound its memory.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MALLOC BoundedAllocate
#define STBI_REALLOC BoundedResize
#define STBI_FREE std::free
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace selvik {

Pixels Pixels::Filled(int width, int height, Color color) {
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

Pixels DecodeImage(std::string_view bytes) {
    if (bytes.size() > MAX_IMAGE_BYTES) throw ImageError(fmt::format("an image of {} bytes is too big", bytes.size()));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, nullptr)) throw ImageError("not a PNG or JPEG image");
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || width * height > MAX_IMAGE_PIXELS)
        throw ImageError(fmt::format("an image of {}x{} pixels is too big", width, height));

    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, size, &width, &height, nullptr, Pixels::CHANNELS), stbi_image_free);
    if (!decoded) throw ImageError("the image is damaged");
    return {width, height, {decoded.get(), decoded.get() + width * height * Pixels::CHANNELS}};
}

std::string EncodePng(const Pixels& pixels) {
    std::string file;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &file, pixels.width, pixels.height, Pixels::CHANNELS, pixels.rgba.data(), 0))
        throw ImageError("the picture cannot be written as PNG");
    return file;
}

}  // namespace selvik
