#pragma once

#include "platform/math/ray.h"
#include "platform/render/listed.h"
#include "platform/render/materials/material.h"
#include "platform/render/render_texture.h"

namespace selvik {

/// What a camera wipes before it draws. With `Depth` it draws over the cameras before it.
enum class CameraClear { Color, Depth };
SELVIK_ENUM(CameraClear, Color, Depth)

/// Draws what lies in its object's forward direction, into the window or a render texture.
class Camera : public Listed<Camera> {
public:
    static constexpr const char* MAIN_TAG = "MainCamera";

    /// The first enabled one whose object has `MAIN_TAG`, if any.
    static Camera* Main();

    bool Sees(int layer) const { return (static_cast<std::uint32_t>(cullingMask) >> layer & 1) != 0; }
    /// Whether it would draw an image for each eye, and turn with the head, while the headset is on.
    bool RendersToEyes() const { return followsHeadset && !targetTexture; }

    /// Of the window or the texture.
    Vec2 PixelSize() const;
    /// The scale of its object has no effect.
    Mat4 WorldToView() const;
    Mat4 Projection(float aspect) const;

    /// Pixels from the bottom left, and in z the distance ahead of the camera, which is negative behind it.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    /// One bit for each layer that it draws.
    std::int32_t cullingMask = -1;
    /// A camera with a higher one draws later. Those with a texture come before all others.
    float depth = 0;
    CameraClear clear = CameraClear::Color;
    Color background = Color::Black();
    bool isOrthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    bool followsHeadset = true;
    std::shared_ptr<RenderTexture> targetTexture;
    /// Set by code, not in a template. When set, the camera draws into a picture of its output's size first, and that
    /// picture is then drawn over its output through this material, as the material's main texture on a quad that
    /// covers it all. Such a camera does not glow, since the material may want the picture's alpha for itself.
    std::shared_ptr<Material> outputMaterial;

private:
    void OnEnable() override;

    SELVIK_FIELDS(Camera, Component, fieldOfView, nearClip, farClip, cullingMask, depth, clear, background,
                  isOrthographic, orthographicSize, followsHeadset, targetTexture)
};

}  // namespace selvik
