/*
 * Draws a filtered copy of a picture into a quarter-sized framebuffer, blurs it down through ever
 * smaller ones, then adds the levels back up and onto the picture. `Glow` owns the levels, while
 * the filters are shared. `Apply` leaves blending on, the depth test off and the picture bound.
 */
#include "platform/render/internal/glow.h"

#include "platform/assets/asset_store.h"
#include "platform/base/immortal.h"

namespace selvik {
namespace {

constexpr int LEVELS = 4;
/// How much of each coarser level reaches the one above it.
constexpr float SPREAD = 0.85f;
constexpr float BASE_STRENGTH = 0.8f;

class Filter : gl::Program {
public:
    explicit Filter(const char* macro) : Filter(AssetStore::BuiltIn().Read("shaders/glow.glsl").value_or(""), macro) {}

    void Run(const gl::Framebuffer& from, const gl::Framebuffer& to, Color factor = {}) const {
        to.Bind();
        Use();
        glBindTexture(GL_TEXTURE_2D, from.ColorTexture());
        // Keeps a blur at the border from picking up the opposite edge.
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
        glUniform2f(texel, 1.f / static_cast<float>(from.Size().x), 1.f / static_cast<float>(from.Size().y));
        glUniform3f(strength, factor.r, factor.g, factor.b);
        // No vertex array feeds this, so the shader has to make the four corners itself.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

private:
    // One source serves both stages; only the vertex stage sees `VERTEX`.
    Filter(const std::string& source, const char* macro) : Program("#define VERTEX\n" + source, source, macro) {}

    GLint texel = Uniform("texel");
    GLint strength = Uniform("strength");
};

struct Filters {
    Filter extract{"#define EXTRACT"};
    Filter blur{"#define BLUR"};
    Filter add{""};
};

}  // namespace

Glow::Glow(glm::ivec2 pictureSize) {
    // A picture of 1920x1080 gives 480x270, 240x135, 120x67 and 60x33. The minimum of 1 keeps a
    // tiny picture from asking for an empty texture.
    for (int level = 0; level < LEVELS; ++level) levels.emplace_back(max(pictureSize / (4 << level), 1));
}

void Glow::Apply(const gl::Framebuffer& picture, Color strength) const {
    const auto& filters = Immortal<Filters>();
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    filters.extract.Run(picture, levels[0]);
    for (int level = 1; level < LEVELS; ++level) filters.blur.Run(levels[level - 1], levels[level]);

    // The finest level is not blurred, so little of it is kept.
    glEnable(GL_BLEND);
    // The target keeps the share set by the constant alpha, and the coarser level is added to it:
    // levels 2 and 1 keep 0.7 of their own, level 0 keeps 0.3.
    glBlendFunc(GL_ONE, GL_CONSTANT_ALPHA);
    for (int level = LEVELS - 1; level > 0; --level) {
        glBlendColor(0, 0, 0, level == 1 ? 0.3f : 0.7f);
        filters.blur.Run(levels[level], levels[level - 1], Color::White() * SPREAD);
    }
    // Plain addition, so the picture itself is never darkened.
    glBlendFunc(GL_ONE, GL_ONE);
    filters.add.Run(levels[0], picture, strength * BASE_STRENGTH);
}

}  // namespace selvik
