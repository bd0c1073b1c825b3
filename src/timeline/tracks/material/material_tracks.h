#pragma once

#include "platform/math/math.h"
#include "platform/timeline/timeline.h"

namespace selvik {

/// Moves the colours, texture scale-and-offset vectors and floats of one material slot of the bound renderer from
/// each clip's start values to its end values, and sets its textures. Clips blend by adding their weighted values,
/// unnormalised; the values of the last frame with a clip stay until the graph stops, which gives the slot back.
const TrackKind& MaterialTrack();

/// Shows one cell of a sheet texture after another on one material slot of the bound renderer: each clip moves a
/// cell number from its start to its end, and the slot's scale-and-offset vector follows it. The slot is given back
/// when the graph stops.
const TrackKind& MaterialTextureAnimationTrack();

namespace MaterialTextureAnimation {

/// Columns and rows of a sheet.
struct Division {
    int x = 0;
    int y = 0;

    SELVIK_DATA(Division, x, y)
};

/// The scale and offset (scale x, scale y, offset x, offset y) that show cell `value` of the sheet: rounded to the
/// nearest, halves to even, and wrapped round the sheet. With `inverseY` row 0 is the top one. A negative cell gives
/// a negative column and row.
Vec4 GetTextureST(float value, Division division, bool inverseY);

}  // namespace MaterialTextureAnimation
}  // namespace selvik
