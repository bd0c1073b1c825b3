/*
 * Draws a sprite as one instance of a shared quad, stretched to its size in the object's plane and
 * tinted with its colour.
 */
#include "platform/render/renderers/sprite_renderer.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/internal/draw_queue.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/transform.h"

namespace selvik {

void SpriteRenderer::Submit(DrawQueue& queue) {
    static const auto QUAD = Shapes::Find("Quad");
    static const Material PLAIN("Sprite");
    const Mat4 toWorld = glm::scale(GetTransform().LocalToWorld(), {size, 1});
    // A transparent sprite leaves before the queue is asked. Without a sprite the texture is null,
    // and the plain material shows alone.
    if (color.a <= 0 || !queue.Admit(QUAD->LocalBounds().Transformed(toWorld))) return;
    auto& instance = queue.AddInstances(*QUAD, 1, PLAIN, sprite ? sprite->texture.get() : nullptr)[0];
    instance.placement = DrawQueue::RowsOf(toWorld);
    instance.tint = color;
}

}  // namespace selvik
