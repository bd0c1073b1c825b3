#pragma once

#include <memory>
#include <string>

#include "platform/render/view/camera.h"
#include "platform/ui/label.h"

namespace selvik {

/// Draws a text into one of the venue's message textures with a camera that sees only that text, then goes away.
/// The texture keeps the picture of the last frame that it drew.
class MessageTextureCreator final : public Component {
public:
    static constexpr char TEMPLATE_PATH[] = "Prefabs/MessageTexutreCreator";
    /// Frames that the camera draws before it lets go of the texture.
    static constexpr int RENDER_FRAMES = 10;

    /// Returns at once; the drawing runs over the next frames. An empty message only removes the creator.
    void WriteTexture(std::shared_ptr<RenderTexture> renderTexture, const std::string& message);

private:
    Routine Write(std::shared_ptr<RenderTexture> renderTexture, std::string message);

    Ref<Camera> cameraComponent;
    Ref<Label> textComponent;

    SELVIK_FIELDS(MessageTextureCreator, Component, cameraComponent, textComponent)
};

}  // namespace selvik
