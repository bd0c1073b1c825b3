#pragma once

#include "core/broker/broker_message.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/view/camera.h"
#include "platform/video/video_player.h"

namespace selvik {

/// A surface for videos. It announces itself, so that the event scene can give it a controller.
class VideoRenderer : public Component {
public:
    struct SetupMessage : BrokerMessage<SetupMessage, Ref<VideoRenderer>> {};
    /// On its own object: whether it is now enabled.
    struct EnableMessage : BrokerMessage<EnableMessage, bool> {};

    // For the controllers of all surfaces.
    static inline bool SupportFullScreen = false;
    static inline bool IsAudioEnabled = false;
    static inline std::shared_ptr<RenderTexture> RenderTextureForFullScreen;
    static inline Ref<Camera> MainRenderCamera;
    static inline std::function<void()> onFullScreenVideoStart;
    static inline std::function<void()> onFullScreenVideoEnd;

    bool IsBehaviorAccept() const { return isBehaviorAccept; }

    Ref<MeshRenderer> meshRenderer;
    Ref<VideoPlayer> videoPlayer;
    bool useForPromotionalVideo = false;
    /// By which the room's video events address it.
    int displayId = 1;

private:
    void OnStart() override { SetupMessage::Instance(this).PublishGlobal(); }
    void OnEnable() override { EnableMessage::Instance(true).PublishObject(Owner()); }
    void OnDisable() override { EnableMessage::Instance(false).PublishObject(Owner()); }

    bool isBehaviorAccept = true;

    SELVIK_FIELDS(VideoRenderer, Component, meshRenderer, videoPlayer, useForPromotionalVideo, displayId,
                  isBehaviorAccept)
};

/// The venue's textures into which special messages are drawn.
class CustomMessageTexturesContainer : public Component {
public:
    std::vector<std::shared_ptr<RenderTexture>> renderTextures;

    SELVIK_FIELDS(CustomMessageTexturesContainer, Component, renderTextures)
};

}  // namespace selvik
