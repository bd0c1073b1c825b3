/*
 * Draws a beam as one instance of a shared cone mesh, scaled to the beam's length and opening and
 * tinted with its colour.
 */
#include "platform/render/renderers/light_beam.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/internal/draw_queue.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/transform.h"

namespace selvik {

void LightBeam::Submit(DrawQueue& queue) {
    static const auto CONE = Shapes::Find("Beam");
    static const Material PLAIN("Beam");
    const Color shown = (color * intensity).WithAlpha(color.a);
    if (std::max({shown.r, shown.g, shown.b}) * shown.a <= 0) return;
    // The width at the far end: a length of 10 and an angle of 20 give 2 * 10 * tan(10°), about
    // 3.53. The clamp stays below 180 degrees, where the tangent has no bound.
    const float width = 2 * length * std::tan(glm::radians(std::clamp(angle, 0.1f, 170.f)) / 2);
    const Mat4 toWorld = glm::scale(GetTransform().LocalToWorld(), {width, width, length});
    if (!queue.Admit(CONE->LocalBounds().Transformed(toWorld))) return;
    auto& instance = queue.AddInstances(*CONE, 1, PLAIN)[0];
    instance.placement = DrawQueue::RowsOf(toWorld);
    instance.tint = shown;
}

}  // namespace selvik
