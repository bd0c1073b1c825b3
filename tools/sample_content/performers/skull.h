#pragma once

#include "sample_content/modelling/part.h"

// The head is drawn in millimetres, from the point inside it that is level with the eyes.

namespace sample_content {

/// The middle of the right eye, seen from the front.
constexpr Vec2 EYE_CENTER{46, 0};
/// The face's texture is projected from the front, and reaches this far each way.
constexpr float FACE_REACH = 110;

/// From the head's millimetres to the model's space.
Vec3 FromHead(Vec3 millimetres);
/// The point of the face that is seen at `place` from the front, and `lift` before it.
Point OnFace(Vec2 place, float lift);
/// The right eye's bone. It is so deep that the iris slides along the face.
Vec3 EyePivot();

/// The skin of the head, with a window where each eye goes.
Part Skull();
/// The skin between the right window and the eye's opening. Its triangles follow from `open`, so that they are the same
/// for every `opening`. Both run from the inner corner over the top.
Part Eyelids(const std::vector<Vec2>& open, const std::vector<Vec2>& opening);
/// The hollow behind the right window.
Part EyeSocket();

}  // namespace sample_content
