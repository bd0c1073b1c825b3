#pragma once

#include "sample_content/pictures/sheet.h"

namespace sample_content {

/// A sheet that is painted in the units of what it will cover.
class Canvas : public Sheet {
public:
    Canvas(int width, int height, double left, double right, double top, double bottom)
        : Sheet(width, height), left(left), right(right) {
        cairo_scale(cairo, width / (right - left), height / (bottom - top));
        cairo_translate(cairo, -left, -top);
    }

    void Fill(Rgb color) const {
        Ink(color);
        cairo_paint(cairo);
    }
    /// Across the whole width.
    void Band(double from, double to, Rgb color, double alpha = 1) const { Fade(from, to, color, alpha, alpha); }
    void Fade(double from, double to, Rgb color, double fromAlpha, double toAlpha) const {
        Blend(from, color, to, color, fromAlpha, toAlpha);
        Polygon({{left, from}, {right, from}, {right, to}, {left, to}});
    }
    /// A glow that is wider than high, or the reverse.
    void Haze(double x, double y, double radiusX, double radiusY, Rgb color, double alpha) const {
        cairo_save(cairo);
        cairo_translate(cairo, x, y);
        cairo_scale(cairo, radiusX, radiusY);
        Glow(0, 0, 1, color, alpha);
        cairo_restore(cairo);
    }

private:
    double left, right;
};

}  // namespace sample_content
