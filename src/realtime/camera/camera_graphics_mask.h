#pragma once

#include "platform/render/view/camera.h"

namespace selvik {

/// Shows its object's camera through a material: after the camera has drawn, its picture goes to the camera's output
/// through `mat`, for as long as this is enabled.
class CameraGraphicsMask : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    /// Its main texture is the camera's picture.
    std::shared_ptr<Material> mat;
    /// The camera that was given `mat`, so that only that is taken back.
    Ref<Camera> camera;

    SELVIK_FIELDS(CameraGraphicsMask, Component, mat)
};

}  // namespace selvik
