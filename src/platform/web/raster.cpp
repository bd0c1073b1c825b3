/*
 * Draws the marks of a laid-out page with cairo and returns a horizontal strip of it as plain
 * pixels. MakePicture prepares a picture beforehand as a chain of ever smaller copies, and
 * Rasterise finds such pictures by address as it paints the marks in order over the page's ground.
 * Edges turns page units into whole screen pixels for clips, outlines and pictures alike, so that
 * these agree. Drawing text or a picture leaves cairo's transformation changed, and relies on
 * Rasterise to save and restore it around the mark.
 */
#include "platform/web/raster.h"

#include <numbers>

#include "platform/text/internal/fonts.h"

namespace selvik::web {

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;

// The first level has the full size. MakePicture puts in at least that one, and DrawPicture counts
// on it.
struct Picture {
    /// Each is half the size of the one before, so that drawing costs what is covered and not what was sent.
    std::vector<Surface> levels;
};

namespace {

int WidthOf(const Surface& surface) { return cairo_image_surface_get_width(surface.get()); }
int HeightOf(const Surface& surface) { return cairo_image_surface_get_height(surface.get()); }

Surface NewSurface(cairo_format_t format, int width, int height) {
    Surface surface(cairo_image_surface_create(format, width, height));
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw ImageError("no room for the picture");
    return surface;
}

void SetColor(cairo_t* cairo, const std::array<std::uint8_t, 4>& rgba) {
    cairo_set_source_rgba(cairo, rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0);
}

// Nothing becomes thinner than a pixel: at scale 0.4, an area at y 10 of height 1 has its top at
// 4, and its bottom, also rounded to 4, is raised to 5.
struct Edges {
    /// On whole screen pixels, which keeps thin lines crisp.
    Edges(const Area& area, double scale)
        : left(std::round(area.x * scale)),
          top(std::round(area.y * scale)),
          right(std::max(left + 1, std::round(area.Right() * scale))),
          bottom(std::max(top + 1, std::round(area.Bottom() * scale))) {}

    // Members are initialised in this order, and right and bottom are computed from left and top,
    // which must therefore come first.
    double left, top, right, bottom;
};

// Adds a rounded rectangle to the path, drawn in by the inset on each side. When the inset leaves
// no room, it adds nothing.
void AddOutline(cairo_t* cairo, const Mark& mark, double scale, double inset = 0) {
    const Edges edges(mark.area, scale);
    const double largest = std::min(edges.right - edges.left, edges.bottom - edges.top) / 2 - inset;
    if (largest <= 0) return;
    cairo_new_sub_path(cairo);
    for (int corner = 0; corner < 4; ++corner) {
        // The inset comes off the radius and is added back in the reach, so that both outlines of
        // a rim share their corner centres: radius 8 at scale 2 with inset 2 gives an arc of 14
        // around a point 16 from the edges.
        const double radius = std::clamp(mark.radii[corner] * scale - inset, 0.0, largest), reach = inset + radius;
        const double x = corner == 0 || corner == 3 ? edges.left + reach : edges.right - reach;
        const double y = corner < 2 ? edges.top + reach : edges.bottom - reach;
        // Angles grow clockwise, as y points down: corner 0 runs from pi to one and a half pi, and
        // cairo joins each arc to the last with a straight line.
        cairo_arc(cairo, x, y, radius, (corner + 2) * std::numbers::pi / 2, (corner + 3) * std::numbers::pi / 2);
    }
    cairo_close_path(cairo);
}

void DrawText(cairo_t* cairo, const Mark& mark, const std::string& font, double scale) {
    const Owned<PangoLayout, g_object_unref> layout(pango_layout_new(Fonts::Context()));
    pango_layout_set_font_description(layout.get(),
                                      FontDescription(pango_font_description_from_string(font.c_str())).get());
    pango_layout_set_text(layout.get(), mark.text.c_str(), -1);
    // Pango puts the line's baseline at the current point, so the foot of the area is the
    // baseline. The point is set before scaling, which does not move it.
    cairo_move_to(cairo, mark.area.x * scale, std::round(mark.area.Bottom() * scale));
    cairo_scale(cairo, scale, scale);
    pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(layout.get(), 0));
    // cairo_restore does not bring back an earlier path, so the point left over is cleared before
    // the next mark builds its clip.
    cairo_new_path(cairo);
}

void DrawPicture(cairo_t* cairo, const Mark& mark, const Picture& picture, double scale) {
    const Edges edges(mark.picture, scale);
    const double width = edges.right - edges.left, height = edges.bottom - edges.top;
    // Finds the smallest level that is still as wide as the drawn picture: 800 drawn at 150 passes
    // 400 and stops at 200, since 100 would have to be enlarged.
    auto level = picture.levels.begin();
    while (level + 1 != picture.levels.end() && WidthOf(level[1]) >= width) ++level;
    // The outline goes in before the transformation changes; points already in the path stay where
    // they are on the screen.
    AddOutline(cairo, mark, scale);
    cairo_translate(cairo, edges.left, edges.top);
    cairo_scale(cairo, width / WidthOf(*level), height / HeightOf(*level));
    cairo_set_source_surface(cairo, level->get(), 0, 0);
    // Repeating blends the picture's edges with the opposite ones when filtered, so a picture that
    // fills its bounds alone extends its own edge pixels instead.
    const bool repeats = mark.bounds.x < mark.picture.x || mark.bounds.Right() > mark.picture.Right() ||
                         mark.bounds.y < mark.picture.y || mark.bounds.Bottom() > mark.picture.Bottom();
    cairo_pattern_set_extend(cairo_get_source(cairo), repeats ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BILINEAR);
    cairo_fill(cairo);
}

void Draw(cairo_t* cairo, const Mark& mark, const Page& page, const Pictures& pictures, double scale) {
    SetColor(cairo, mark.rgba);
    if (mark.kind == Mark::Kind::Text) {
        DrawText(cairo, mark, page.fonts.at(mark.font), scale);
    } else if (mark.kind == Mark::Kind::Picture) {
        // A picture that is not in the map leaves its place unpainted.
        if (const auto found = pictures.find(mark.text); found != pictures.end())
            DrawPicture(cairo, mark, *found->second, scale);
    } else {
        AddOutline(cairo, mark, scale);
        // The second outline lies inside the first, and the even-odd rule leaves it hollow. If the
        // rim is too thick for an inner outline, the whole shape is filled.
        if (mark.kind == Mark::Kind::Rim)
            AddOutline(cairo, mark, scale, std::max(1.0, std::round(mark.rimWidth * scale)));
        cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cairo);
    }
}

}  // namespace

std::shared_ptr<const Picture> MakePicture(const Pixels& pixels) {
    Surface whole = NewSurface(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    // Rows of 32-bit pixels have no padding in cairo, so one pointer can run through the whole
    // picture.
    auto* target = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(whole.get()));
    for (std::size_t at = 0; at < pixels.rgba.size(); at += Pixels::CHANNELS) {
        const std::uint32_t alpha = pixels.rgba[at + 3];
        // Cairo wants colours already multiplied by alpha: 200 at alpha 128 becomes 100.
        const auto channel = [&](int index) { return pixels.rgba[at + index] * alpha / 255; };
        *target++ = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
    }
    // Cairo must be told that its pixels were changed behind its back.
    cairo_surface_mark_dirty(whole.get());

    auto picture = std::make_shared<Picture>();
    auto& levels = picture->levels;
    levels.push_back(std::move(whole));
    // Ends when either side is down to 1, so that no half has a side of 0: 5 by 3 gives 2 by 1,
    // and stops.
    while (WidthOf(levels.back()) > 1 && HeightOf(levels.back()) > 1) {
        Surface half = NewSurface(CAIRO_FORMAT_ARGB32, WidthOf(levels.back()) / 2, HeightOf(levels.back()) / 2);
        const Context cairo(cairo_create(half.get()));
        cairo_scale(cairo.get(), 0.5, 0.5);
        cairo_set_source_surface(cairo.get(), levels.back().get(), 0, 0);
        cairo_paint(cairo.get());
        levels.push_back(std::move(half));
    }
    return picture;
}

// The top, width and height are in screen pixels, after scaling.
Pixels Rasterise(const Page& page, const Pictures& pictures, float scale, int top, int width, int height) {
    const Surface surface = NewSurface(CAIRO_FORMAT_RGB24, width, height);
    const Context context(cairo_create(surface.get()));
    cairo_t* cairo = context.get();
    SetColor(cairo, page.ground);
    cairo_paint(cairo);
    // A shift by whole pixels keeps the rounding of Edges intact, so a mark cut by two strips
    // meets itself exactly.
    cairo_translate(cairo, 0, -top);
    for (const Mark& mark : page.marks) {
        const Edges bounds(mark.bounds, scale);
        if (bounds.bottom <= top || bounds.top >= top + height) continue;
        cairo_save(cairo);
        cairo_rectangle(cairo, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        cairo_clip(cairo);
        Draw(cairo, mark, page, pictures, scale);
        cairo_restore(cairo);
    }
    // Drawing that cairo still holds back must reach the memory before it is read.
    cairo_surface_flush(surface.get());

    // Alpha is set to 255 here, as the loop below writes just red, green and blue, from bits 16, 8
    // and 0 upwards.
    Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t{Pixels::CHANNELS} * width * height, 255)};
    const auto* source = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    for (std::size_t at = 0; at < pixels.rgba.size(); at += Pixels::CHANNELS, ++source)
        for (int channel = 0; channel < 3; ++channel) pixels.rgba[at + channel] = *source >> (16 - 8 * channel);
    return pixels;
}

}  // namespace selvik::web
