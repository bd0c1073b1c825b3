#pragma once

#include "platform/render/renderers/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/streams/subject.h"

namespace selvik {

/// Where the room and the timeline show and hide an avatar and its shadows.
class AvatarStatusPresenter : public Component {
public:
    void SetAvatarVisible(bool isVisible);
    void SetShadowVisible(bool isVisible);
    /// Switches the renderers of that kind on the model's active objects.
    template <std::derived_from<Renderer> T>
    void SetRendrersVisible(bool isVisible) {
        for (auto* renderer : Model().GetComponentsInChildren<T>()) renderer->SetEnabled(isVisible);
    }

    /// Off while a timeline decides, and the room's commands stand aside.
    bool EnableRPC() const { return enableRPC; }
    void SetEnableRPC(bool value) { enableRPC = value; }

    virtual bool HasMeshRenderer() const { return hasMeshRenderer; }
    virtual bool UseRealtimeShadow() const { return useRealtimeShadow; }

    /// Raised by whoever applies a command of the room.
    Subject<bool> OnVisibleChanged;

private:
    SceneObject& Model() const { return model ? *model : Owner(); }

    /// By default this component's own object.
    Ref<SceneObject> model;
    bool hasMeshRenderer = false;
    bool useRealtimeShadow = false;
    bool enableRPC = true;

    SELVIK_FIELDS(AvatarStatusPresenter, Component, model, hasMeshRenderer, useRealtimeShadow, enableRPC)
};

}  // namespace selvik
