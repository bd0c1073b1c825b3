/*
 * Creates textures that start transparent, either from a size given in code or from a data file
 * that describes one. Both ways end in the same constructor, which checks the range of the sides
 * before it allocates any pixels.
 */
#include "platform/render/render_texture.h"

#include <fmt/format.h>

#include "platform/assets/fields.h"

namespace selvik {
namespace {

struct Description {
    int width = 256;
    int height = 256;

    SELVIK_DATA(Description, width, height)
};

}  // namespace

RenderTexture::RenderTexture(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > MAX_SIDE)
        throw std::invalid_argument(fmt::format("a render texture cannot be {}x{}", width, height));
    SetPixels(Pixels::Filled(width, height, Color::Clear()));
}

std::shared_ptr<RenderTexture> RenderTexture::Load(AssetStore& store, const std::string& path) {
    const auto file = store.ReadData(path);
    if (!file) return nullptr;
    Description description;
    ReadValue(description, *file, {store});
    try {
        return std::make_shared<RenderTexture>(description.width, description.height);
    } catch (const std::invalid_argument& error) {
        // Reports a bad size as an error of the file that holds it.
        file->Fail(error.what());
    }
}

}  // namespace selvik
