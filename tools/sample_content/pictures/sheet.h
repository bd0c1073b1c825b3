#pragma once

#include <numbers>
#include <random>

#include <pango/pangocairo.h>

#include "sample_content/output.h"

namespace sample_content {

constexpr double TURN = 2 * std::numbers::pi;

/// 0xRRGGBB.
using Rgb = unsigned;
constexpr Rgb WHITE = 0xffffff;

/// A picture being painted, in pixels from the top left. Its chance is the same on every run.
class Sheet {
public:
    Sheet(int width, int height, unsigned seed = 1);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    double Random(double from, double to);
    void Ink(Rgb color, double alpha = 1) const;
    /// Sets an ink that runs from one height to another.
    void Blend(double fromY, Rgb from, double toY, Rgb to, double fromAlpha = 1, double toAlpha = 1) const;

    // These use the ink that is set.
    void Oval(double x, double y, double radiusX, double radiusY) const;
    void Line(double fromX, double fromY, double toX, double toY, double width) const;
    void Polygon(std::initializer_list<std::array<double, 2>> corners) const;
    void Star(double x, double y, double radius, int points, double waist) const;
    void Heart(double x, double y, double radius) const;
    /// `y` is the baseline. It shrinks to `maxWidth`.
    void Write(const char* text, const char* font, double x, double y, double maxWidth, int spacing = 0) const;

    void Glow(double x, double y, double radius, Rgb color, double alpha) const;
    /// As one of the development server's pictures.
    void SaveAs(const Output& output, const std::string& name) const {
        SaveTo(output.sample / "pictures" / (name + ".png"));
    }
    void SaveTo(const std::filesystem::path& file) const { Save(file, Png()); }
    std::string Png() const;

    cairo_t* const cairo;

private:
    std::mt19937 chance;
};

}  // namespace sample_content
