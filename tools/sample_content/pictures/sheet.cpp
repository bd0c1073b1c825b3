/*
 * Wraps a Cairo context in a small set of inks and shapes. Ink and Blend set the source, and the
 * shape methods build a path and fill or stroke it, which leaves the path empty for the next one.
 * Source, line width and operator persist between calls, so the order of calls decides the result.
 * Png checks for errors once, at the end, and encodes the picture.
 */
#include "sample_content/pictures/sheet.h"

namespace sample_content {
namespace {

// The shift picks the channel: 0xff8fae shifted by 8 and masked is 0x8f, and 143/255 is about
// 0.56.
double Channel(Rgb color, int shift) { return (color >> shift & 0xff) / 255.0; }

void AddStop(cairo_pattern_t* pattern, double at, Rgb color, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, at, Channel(color, 16), Channel(color, 8), Channel(color, 0), alpha);
}

cairo_t* NewContext(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    // The context holds its own reference to the surface, so dropping this one leaves
    // cairo_destroy to free both. The pixels start out transparent.
    cairo_surface_destroy(surface);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    return cairo;
}

}  // namespace

Sheet::Sheet(int width, int height, unsigned seed) : cairo(NewContext(width, height)), chance(seed) {}
Sheet::~Sheet() { cairo_destroy(cairo); }

// The generator gives 0 to 2^32 - 1, so the fraction stays below 1. Each call advances the
// sequence, so an added or removed call changes all later values on the sheet.
double Sheet::Random(double from, double to) { return std::lerp(from, to, static_cast<double>(chance()) / 0x1p32); }

void Sheet::Ink(Rgb color, double alpha) const {
    cairo_set_source_rgba(cairo, Channel(color, 16), Channel(color, 8), Channel(color, 0), alpha);
}

void Sheet::Blend(double fromY, Rgb from, double toY, Rgb to, double fromAlpha, double toAlpha) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, fromY, 0, toY);
    AddStop(pattern, 0, from, fromAlpha);
    AddStop(pattern, 1, to, toAlpha);
    cairo_set_source(cairo, pattern);
    cairo_pattern_destroy(pattern);
}

void Sheet::Glow(double x, double y, double radius, Rgb color, double alpha) const {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    // Cairo blends linearly between stops, so five of them approximate a squared falloff: an alpha
    // of 0.8 gives 0.8, 0.45, 0.2, 0.05 and 0. The glow stays set as the source, so callers need a
    // new ink before the next shape.
    for (const double at : {0.0, 0.25, 0.5, 0.75, 1.0}) AddStop(pattern, at, color, alpha * (1 - at) * (1 - at));
    cairo_set_source(cairo, pattern);
    cairo_pattern_destroy(pattern);
    Oval(x, y, radius, radius);
}

void Sheet::Oval(double x, double y, double radiusX, double radiusY) const {
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    // A radius of zero would put the context into an error state, and Png would then throw.
    cairo_scale(cairo, radiusX, radiusY);
    cairo_arc(cairo, 0, 0, 1, 0, TURN);
    // The path is not part of the saved state, so the ellipse outlives the restore.
    cairo_restore(cairo);
    cairo_fill(cairo);
}

void Sheet::Line(double fromX, double fromY, double toX, double toY, double width) const {
    cairo_move_to(cairo, fromX, fromY);
    cairo_line_to(cairo, toX, toY);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
}

void Sheet::Polygon(std::initializer_list<std::array<double, 2>> corners) const {
    // With an empty path the first cairo_line_to acts as a move, and the fill closes the outline.
    for (const auto& [x, y] : corners) cairo_line_to(cairo, x, y);
    cairo_fill(cairo);
}

void Sheet::Star(double x, double y, double radius, int points, double waist) const {
    for (int corner = 0; corner < 2 * points; ++corner) {
        // Corners alternate between the full radius and the waist, clockwise from the top. With 4
        // points, radius 10 and waist 0.3, the first is 10 above the centre and the second 3 away
        // at 45 degrees.
        const double angle = TURN * corner / (2 * points), reach = corner % 2 ? radius * waist : radius;
        cairo_line_to(cairo, x + reach * std::sin(angle), y - reach * std::cos(angle));
    }
    cairo_fill(cairo);
}

void Sheet::Heart(double x, double y, double radius) const {
    cairo_move_to(cairo, x, y + radius);
    cairo_curve_to(cairo, x - 2 * radius, y - 0.3 * radius, x - 0.6 * radius, y - 1.5 * radius, x, y - 0.45 * radius);
    cairo_curve_to(cairo, x + 0.6 * radius, y - 1.5 * radius, x + 2 * radius, y - 0.3 * radius, x, y + radius);
    cairo_fill(cairo);
}

void Sheet::Write(const char* text, const char* font, double x, double y, double maxWidth, int spacing) const {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    // The text goes in as markup, so a literal & or < must be escaped by the caller.
    const auto markup = fmt::format("<span font='{}' letter_spacing='{}'>{}</span>", font, spacing * PANGO_SCALE, text);
    pango_layout_set_markup(layout, markup.c_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    const double scale = std::min(1.0, maxWidth / width);
    cairo_save(cairo);
    // The move comes before the scaling, so `x` and `y` are not shrunk with the text. Only the
    // first line of the layout is drawn.
    cairo_move_to(cairo, x, y);
    cairo_scale(cairo, scale, scale);
    pango_cairo_layout_line_path(cairo, pango_layout_get_line_readonly(layout, 0));
    cairo_restore(cairo);
    cairo_fill(cairo);
    g_object_unref(layout);
}

std::string Sheet::Png() const {
    std::string bytes;
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), size);
        return CAIRO_STATUS_SUCCESS;
    };
    // Cairo keeps the first error of a context, so this one check also covers all the drawing
    // before it.
    if (cairo_status(cairo) || cairo_surface_write_to_png_stream(cairo_get_target(cairo), append, &bytes))
        throw std::runtime_error("cannot paint a picture");
    return bytes;
}

}  // namespace sample_content
