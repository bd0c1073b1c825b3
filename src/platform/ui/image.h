#pragma once

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace selvik {

/// What a picture does in a box of another shape.
enum class ImageFit { Stretch, Contain, Cover };
SELVIK_ENUM(ImageFit, Stretch, Contain, Cover)

/// The way in which a partly filled image grows. The round ones start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };
SELVIK_ENUM(FillDirection, Right, Left, Up, Down, Clockwise, CounterClockwise)

/// A picture multiplied by its colour, or without one a plain shape. It covers its whole box and blocks input.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    // Each of the two takes the other's place.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    std::shared_ptr<Texture> GetTexture() const { return sprite ? sprite->texture : texture; }
    void SetTexture(std::shared_ptr<Texture> value);
    void SetFit(ImageFit value) { ChangeLook(fit, value); }

    /// 0 to 1.
    float Fill() const { return fill; }
    void SetFill(float value) { ChangeLook(fill, Clamp01(value)); }

    void SetRadius(float value) { ChangeLook(radius, value); }
    void SetBorderColor(Color value) { ChangeLook(borderColor, value); }

    void Paint(Painter& painter, const Box& box) override;
    /// A unit for each pixel of the picture.
    float PreferredWidth() override;
    float PreferredHeight(float atWidth) override;

private:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture;
    ImageFit fit = ImageFit::Stretch;
    std::vector<Color> gradient;
    /// Where the gradient runs, clockwise from the top.
    float gradientAngle = 180;
    float radius = 0;
    float border = 0;
    Color borderColor;
    /// How far it spreads. A bright colour makes it a glow.
    float shadow = 0;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{0};
    float fill = 1;
    FillDirection fillDirection = FillDirection::Right;

    SELVIK_FIELDS(Image, Graphic, sprite, texture, fit, gradient, gradientAngle, radius, border, borderColor, shadow,
                  shadowColor, shadowOffset, fill, fillDirection)
};

}  // namespace selvik
