#include "live/personal_message/message_texture_creator.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/box.h"

namespace selvik {

void MessageTextureCreator::WriteTexture(std::shared_ptr<RenderTexture> renderTexture, const std::string& message) {
    StartRoutine(Write(std::move(renderTexture), message));
}

Routine MessageTextureCreator::Write(std::shared_ptr<RenderTexture> renderTexture, std::string message) {
    if (message.empty() || !renderTexture) {
        Owner().Destroy();
        co_return;
    }
    // The camera sees as much across as the texture is wide for its height, so the sheet takes the texture's shape:
    // a wide board gets a wide line of text, not a narrow one in its middle.
    if (auto* sheet = textComponent->Owner().Parent() ? textComponent->Owner().Parent()->GetComponent<Box>() : nullptr)
        sheet->SetWidth(sheet->HeightRule().value * static_cast<float>(renderTexture->Width()) /
                        static_cast<float>(std::max(renderTexture->Height(), 1)));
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
