#pragma once

#include <memory>

#include <pango/pangocairo.h>

#include "platform/text/text_layout.h"

namespace selvik {

template <auto Free>
struct FreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

using FontDescription = Owned<PangoFontDescription, pango_font_description_free>;

inline float FromPango(int units) { return static_cast<float>(units) / PANGO_SCALE; }
inline int ToPango(float length) {
    // Pango's fixed-point numbers end at about two million.
    return length > 0 ? static_cast<int>(std::ceil(std::min(length, 1e6f) * PANGO_SCALE)) : 0;
}

namespace Fonts {

/// Sets Japanese text without hinting, so that a layout is the same at every scale.
PangoContext* Context();
FontDescription Describe(const TextStyle& style);

/// A number for the font, which is kept from then on.
std::uint32_t Keep(PangoFont* font);
PangoFont* Kept(std::uint32_t number);

}  // namespace Fonts
}  // namespace selvik
