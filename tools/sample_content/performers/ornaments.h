#pragma once

#include "sample_content/performers/design.h"

namespace sample_content {

// Each faces +z, and reaches about `size` each way from `position`. `turn` is in degrees.

Part Bow(Vec3 position, Vec3 turn, float size);
Part EmblemOf(const Design& design, Vec3 position, Vec3 turn, float size);

/// The materials "Ribbon" and "Gold", unless the figure has them.
void AddOrnamentMaterials(Figure& figure, const Design& design);

}  // namespace sample_content
