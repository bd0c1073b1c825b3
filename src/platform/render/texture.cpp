/*
 * Reads pictures from the asset store or from bytes, and carries them to the graphics device.
 * `SetPixels` only parks a picture in `pending`; the next `Bind` uploads it and empties `pending`,
 * so a picture that is replaced before it is drawn costs no upload. Every change draws a new
 * number from one counter, by which others can tell that something must be drawn again.
 */
#include "platform/render/texture.h"

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "platform/render/internal/gl.h"
#include "platform/tasks/workers.h"

namespace selvik {
namespace {

// Shared by all textures, so no two changes get the same number. It has no lock, which is one
// reason to change textures on the main thread only.
std::uint64_t latestRevision = 0;

// The first extension that the store has wins, so a .png hides a .jpg of the same name. A damaged
// file is not passed over for the next one, but ends the search with an error.
std::optional<Pixels> ReadPicture(const AssetStore& store, const std::string& path) {
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        try {
            if (const auto bytes = store.Read(path + extension)) return DecodeImage(*bytes);
        } catch (const ImageError& error) {
            throw AssetError(fmt::format("{}{}: {}", path, extension, error.what()));
        }
    }
    return {};
}

/// Filtering mixes in the colour of invisible pixels. That is usually black, and would give a cut-out a dark rim.
void ColorInvisiblePixels(Pixels& pixels) {
    auto& bytes = pixels.rgba;
    glm::u64vec3 sum(0);
    std::uint64_t weight = 0;
    for (std::size_t i = 0; i < bytes.size(); i += Pixels::CHANNELS) {
        // Weighted by alpha, so that faint pixels count little. Reds of 200 at alpha 255 and 100
        // at alpha 85 give 59500 / 340 = 175.
        sum += glm::u64vec3(bytes[i], bytes[i + 1], bytes[i + 2]) * std::uint64_t{bytes[i + 3]};
        weight += bytes[i + 3];
    }
    // A wholly invisible picture has no colour to spread, and would divide by zero.
    if (weight == 0) return;
    const std::uint64_t average[] = {sum.r / weight, sum.g / weight, sum.b / weight};
    for (std::size_t i = 0; i < bytes.size(); i += Pixels::CHANNELS)
        if (bytes[i + 3] == 0) std::copy_n(average, 3, &bytes[i]);
}

}  // namespace

Texture::~Texture() {
    if (name && gl::HasContext()) glDeleteTextures(1, &name);
}

std::shared_ptr<Texture> Texture::Load(AssetStore& store, const std::string& path) {
    auto pixels = ReadPicture(store, path);
    return pixels ? std::make_shared<Texture>(std::move(*pixels)) : nullptr;
}

Task<std::shared_ptr<Texture>> Texture::Decode(std::string bytes) {
    // The job owns the bytes, and only decodes. The texture is made after the wait, since its
    // constructor raises the unguarded counter.
    co_return std::make_shared<Texture>(co_await OnWorker([bytes = std::move(bytes)] { return DecodeImage(bytes); }));
}

void Texture::SetPixels(Pixels pixels) {
    if (pixels.width < 0 || pixels.height < 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * Pixels::CHANNELS)
        throw std::invalid_argument(
            fmt::format("{} bytes are no picture of {}x{}", pixels.rgba.size(), pixels.width, pixels.height));
    width = pixels.width;
    height = pixels.height;
    pending = std::move(pixels);
    NoteNewPicture();
}

void Texture::SetRegion(int x, int y, const Pixels& region) {
    // Subtracting from the width, rather than adding to x, cannot overflow. At x 200 in a width of
    // 256, a region may be 56 wide.
    if (x < 0 || y < 0 || region.width > width - x || region.height > height - y)
        throw std::out_of_range(fmt::format("{}x{} at ({}, {}) is outside a texture of {}x{}", region.width,
                                            region.height, x, y, width, height));
    // A waiting picture must be changed in memory, because its upload would wipe out a region that
    // was written to the device.
    if (!pending.rgba.empty()) {
        for (int row = 0; row < region.height; ++row)
            std::copy_n(region.Row(row), region.width * Pixels::CHANNELS, pending.Row(y + row) + x * Pixels::CHANNELS);
    } else if (name && gl::HasContext()) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        region.rgba.data());
    }
    NoteChange();
}

void Texture::NoteNewPicture() {
    ++pictureCount;
    NoteChange();
}

void Texture::NoteChange() {
    hasMipmaps = false;
    revision = ++latestRevision;
}

std::uint64_t Texture::LatestRevision() { return latestRevision; }

unsigned Texture::Bind(int unit, Sampling sampling) const {
    if (!name) glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
    if (!pending.rgba.empty()) {
        const Pixels pixels = std::exchange(pending, {});
        // A picture of the same size reuses the device's storage, as a video's frames do; another
        // size allocates it anew.
        if (std::exchange(storedSize, {width, height}) == glm::ivec2(width, height)) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
        }
    }
    // The exchange stands last, so the flag is set only when mipmaps are really made. `NoteChange`
    // clears it.
    if (sampling.isMinified && width > 0 && !std::exchange(hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
    // Blending two levels would double the cost of every sample on a software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.isMinified ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // Set at every bind, since one texture may be drawn with different samplings.
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, sampling.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return name;
}

std::shared_ptr<Sprite> Sprite::Load(AssetStore& store, const std::string& path) {
    auto pixels = ReadPicture(store, path);
    if (!pixels) return nullptr;
    ColorInvisiblePixels(*pixels);
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(*pixels)));
}

}  // namespace selvik
