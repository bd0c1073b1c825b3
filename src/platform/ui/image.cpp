/*
 * Paints a plain or textured shape in up to three fills, from back to front: shadow, body and
 * border. The picture is fitted first, which may shrink the rectangle, and then the partial fill
 * cuts it; shadow and border copy the outcome, so this order keeps them on the visible shape.
 * Setting a sprite or a texture clears the other, and counts as a layout change because the
 * preferred size comes from the picture.
 */
#include "platform/ui/image.h"

#include "platform/ui/box.h"
#include "platform/ui/painter.h"

namespace selvik {
namespace {

void FitPicture(Shape& shape, ImageFit fit) {
    const Vec2 scales = shape.rect.Size() / shape.texture->Size();
    if (fit == ImageFit::Contain) {
        // The smaller scale lets both sides fit: a 100 by 100 picture in a 200 by 100 box has
        // scales 2 and 1, and so stays 100 wide, centred.
        const Vec2 half = shape.texture->Size() * std::min(scales.x, scales.y) / 2.f;
        shape.rect = {shape.rect.Center() - half, shape.rect.Center() + half};
    } else if (fit == ImageFit::Cover) {
        // Here the box stays and the picture is cropped: the same scales give u from 0 to 1 but v
        // from 0.75 to 0.25, its middle half. The minus sign is there because v runs against y.
        const Vec2 half = scales / std::max(scales.x, scales.y) * Vec2(0.5f, -0.5f);
        shape.uv = {0.5f - half, 0.5f + half};
    }
}

void CutToFill(Shape& shape, FillDirection direction, float fill) {
    // The bounds of -1 and 2 lie a whole box size outside, so that only the growing edge cuts and
    // a soft shadow has room on the other sides.
    const auto keep = [&](Vec2 from, Vec2 to) { shape.part = {shape.rect.At(from), shape.rect.At(to)}; };
    switch (direction) {
        case FillDirection::Right:
            return keep({-1, -1}, {fill, 2});
        case FillDirection::Left:
            return keep({1 - fill, -1}, {2, 2});
        case FillDirection::Up:
            return keep({-1, -1}, {2, fill});
        case FillDirection::Down:
            return keep({-1, 1 - fill}, {2, 2});
        case FillDirection::Clockwise:
        case FillDirection::CounterClockwise:
            shape.sweep = direction == FillDirection::Clockwise ? fill : -fill;
    }
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    ChangeLayout(sprite, std::move(value));
    ChangeLayout(texture, nullptr);
}

void Image::SetTexture(std::shared_ptr<Texture> value) {
    ChangeLayout(texture, std::move(value));
    ChangeLayout(sprite, nullptr);
}

float Image::PreferredWidth() {
    const auto picture = GetTexture();
    return picture ? picture->Size().x : 0;
}

float Image::PreferredHeight(float atWidth) {
    const auto picture = GetTexture();
    return picture && picture->Width() > 0 ? atWidth * picture->Size().y / picture->Size().x : 0;
}

void Image::Paint(Painter& painter, const Box& box) {
    Shape body{.rect = box.LocalRect(), .color = GetColor(), .radius = radius, .texture = GetTexture()};
    if (fill <= 0 || body.rect.IsEmpty()) return;
    if (body.texture && body.texture->Width() > 0) FitPicture(body, fit);
    if (fill < 1) CutToFill(body, fillDirection, fill);
    // A plain bar keeps its round ends as it grows.
    if (body.part && !body.texture && radius > 0) body.rect = body.rect.Intersection(*std::exchange(body.part, {}));
    if (!gradient.empty()) {
        body.endColor = body.color * gradient.back();
        body.color = body.color * gradient.front();
        // An angle of 0 gives (0, 1), which is up, and 90 gives (1, 0), to the right.
        body.gradientDirection = {std::sin(glm::radians(gradientAngle)), std::cos(glm::radians(gradientAngle))};
    }

    const Shape plain{.rect = body.rect, .radius = radius, .part = body.part, .sweep = body.sweep};
    if (shadow > 0) {
        Shape cast = plain;
        cast.rect = cast.rect.Moved(shadowOffset);
        cast.color = shadowColor;
        // A sharper corner would show as a crease in the blur.
        cast.radius = std::max(radius, shadow);
        cast.softness = shadow * 2;
        painter.Fill(cast);
    }
    painter.Fill(body);
    if (border > 0) {
        Shape rim = plain;
        rim.color = borderColor;
        rim.outline = border;
        painter.Fill(rim);
    }
}

}  // namespace selvik
