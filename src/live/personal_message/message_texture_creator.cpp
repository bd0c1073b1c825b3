#include "live/personal_message/message_texture_creator.h"

#include "platform/scene/scene_object.h"

namespace selvik {

void MessageTextureCreator::WriteTexture(std::shared_ptr<RenderTexture> renderTexture, const std::string& message) {
    StartRoutine(Write(std::move(renderTexture), message));
}

Routine MessageTextureCreator::Write(std::shared_ptr<RenderTexture> renderTexture, std::string message) {
    if (message.empty() || !renderTexture) {
        Owner().Destroy();
        co_return;
    }
    cameraComponent->targetTexture = renderTexture;
    textComponent->SetText(std::move(message));
    cameraComponent->Owner().SetActive(true);
    // Stops with the object, which takes the camera along.
    co_await Frames(RENDER_FRAMES);
    cameraComponent->Owner().SetActive(false);
    cameraComponent->targetTexture.reset();
    Owner().Destroy();
}

}  // namespace selvik
