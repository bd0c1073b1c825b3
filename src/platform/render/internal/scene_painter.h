#pragma once

#include "platform/render/internal/draw_queue.h"
#include "platform/render/internal/programs.h"

namespace selvik {

/// Turns a `DrawQueue` into OpenGL calls. It is made with the window open, and lasts as long as the process.
class ScenePainter {
public:
    ScenePainter();

    /// Once for a queue, however many eyes see it: uploads its data and draws its shadows. The framebuffer changes.
    void Load(const DrawQueue& queue);
    /// Into the framebuffer that is bound. With `keepsGlow` its alpha channel takes how much each pixel glows.
    void Paint(const DrawQueue& queue, const Mat4& view, const Mat4& projection, int pixelHeight, bool keepsGlow);

private:
    void LoadJoints(std::span<const DrawQueue::Rows> joints);
    void PaintShadows(const DrawQueue& queue);
    void SetView(const Lighting& lighting, const Mat4& view, const Mat4& projection, int pixelHeight, bool keepsGlow);
    void Draw(const DrawQueue& queue, const DrawQueue::Batch& batch, const SceneProgram& program) const;

    GLuint viewBuffer = 0;
    GLuint instanceBuffer = 0;
    GLuint jointTexture = 0;
    int jointRows = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    Mat4 worldToShadow{1};
};

}  // namespace selvik
