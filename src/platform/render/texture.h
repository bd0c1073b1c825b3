#pragma once

#include <memory>

#include "platform/math/math.h"
#include "platform/render/pixels.h"
#include "platform/tasks/task.h"

namespace selvik {

class AssetStore;

/// A picture to draw with. Its pixels move to the graphics device when it is first drawn, so it needs no window until
/// then. Texture coordinates start at the top left. Main thread only.
class Texture {
public:
    struct Sampling {
        /// Reads from mipmaps, which are made when first needed after a change.
        bool isMinified = false;
        bool repeats = false;
    };

    /// Without pixels, until `SetPixels`.
    Texture() = default;
    explicit Texture(Pixels pixels) { SetPixels(std::move(pixels)); }
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The file PATH.png, .jpg or .jpeg.
    static std::shared_ptr<Texture> Load(AssetStore& store, const std::string& path);
    /// Decodes a PNG or JPEG file off the frame loop. Throws `ImageError`.
    static Task<std::shared_ptr<Texture>> Decode(std::string bytes);

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {width, height}; }

    /// Cheap enough for every frame. The size may change. Whatever shows the texture is drawn again.
    void SetPixels(Pixels pixels);
    /// Replaces the part whose top left corner is at (x, y).
    void SetRegion(int x, int y, const Pixels& region);
    /// What was last set, until it is drawn; from then on empty.
    const Pixels& PendingPixels() const { return pending; }

    /// It has had several pictures, as a video has, so making mipmaps for each would not pay.
    bool IsMoving() const { return pictureCount > 3; }

    /// Grows with every change of this texture.
    std::uint64_t Revision() const { return revision; }
    /// Grows with every change of any texture.
    static std::uint64_t LatestRevision();

    /// For renderers, with the window open: binds it to a texture unit and gives its OpenGL name.
    unsigned Bind(int unit, Sampling sampling) const;

protected:
    void NoteNewPicture();

private:
    void NoteChange();

    int width = 0;
    int height = 0;
    std::uint64_t revision = 0;
    std::uint64_t pictureCount = 0;
    mutable Pixels pending;
    mutable unsigned name = 0;
    mutable glm::ivec2 storedSize{0};
    mutable bool hasMipmaps = false;
};

/// A picture for the interface or a flat object in the scene.
struct Sprite {
    /// From the same files as a texture.
    static std::shared_ptr<Sprite> Load(AssetStore& store, const std::string& path);

    std::shared_ptr<Texture> texture;
};

}  // namespace selvik
