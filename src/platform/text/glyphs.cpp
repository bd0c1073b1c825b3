#include "platform/text/glyphs.h"

#include <bit>

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include "platform/base/immortal.h"
#include "platform/text/internal/fonts.h"

namespace selvik {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int MAX_PAGES = 6;
/// A larger glyph is stretched from a picture of this size.
constexpr float LARGEST_GLYPH = 500;
/// Keeps filtering away from the neighbours, and leaves room for the shift.
constexpr int BORDER = 2;

using GlyphKey = std::array<std::uint32_t, 4>;

/// Pages that fill up shelf by shelf. When there are too many it starts again; what is on the screen keeps its page.
class Atlas {
public:
    /// Gives the top left corner of where the picture went, on `Page`.
    glm::ivec2 Add(const Pixels& pixels) {
        if (next.x + pixels.width > PAGE_SIDE) next = {0, shelfBottom};
        if (!page || next.y + pixels.height > PAGE_SIDE) StartPage();
        const glm::ivec2 corner = next;
        page->SetRegion(corner.x, corner.y, pixels);
        next.x += pixels.width;
        shelfBottom = std::max(shelfBottom, corner.y + pixels.height);
        return corner;
    }
    const std::shared_ptr<Texture>& Page() const { return page; }

    /// Looked up for every glyph of a canvas each time it is painted, so flat.
    boost::unordered_flat_map<GlyphKey, GlyphPicture, boost::hash<GlyphKey>> pictures;

private:
    void StartPage() {
        if (++pageCount % MAX_PAGES == 0) pictures.clear();
        page = std::make_shared<Texture>(
            Pixels{PAGE_SIDE, PAGE_SIDE, std::vector<std::uint8_t>(PAGE_SIDE * PAGE_SIDE * Pixels::CHANNELS)});
        next = {0, 0};
        shelfBottom = 0;
    }

    std::shared_ptr<Texture> page;
    glm::ivec2 next{0};
    int shelfBottom = 0;
    int pageCount = 0;
};

/// Cairo keeps blue, green, red and alpha, with the alpha multiplied in.
void ConvertFromCairo(Pixels& pixels) {
    for (auto* pixel = pixels.rgba.data(); pixel != pixels.Row(pixels.height); pixel += Pixels::CHANNELS) {
        std::swap(pixel[0], pixel[2]);
        for (int i = 0; i < 3; ++i) pixel[i] = pixel[3] ? std::min(255, pixel[i] * 255 / pixel[3]) : 255;
    }
}

Pixels Rasterise(const Glyph& glyph, glm::ivec2 size, Vec2 origin, float scale) {
    auto pixels = Pixels::Filled(size.x, size.y, Color::Clear());
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        pixels.rgba.data(), CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * Pixels::CHANNELS));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    cairo_translate(cairo.get(), origin.x, origin.y);
    cairo_scale(cairo.get(), scale, scale);
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    PangoGlyphInfo info{.glyph = glyph.index};
    int cluster = 0;
    PangoGlyphString string{.num_glyphs = 1, .glyphs = &info, .log_clusters = &cluster};
    if (glyph.hasColor) {
        pango_cairo_show_glyph_string(cairo.get(), Fonts::Kept(glyph.font), &string);
    } else {
        // As an outline, since Cairo would move a glyph to a whole pixel.
        pango_cairo_glyph_string_path(cairo.get(), Fonts::Kept(glyph.font), &string);
        cairo_fill(cairo.get());
    }
    cairo_surface_flush(surface.get());
    ConvertFromCairo(pixels);
    return pixels;
}

GlyphPicture MakePicture(Atlas& atlas, const Glyph& glyph, float scale, int shift) {
    PangoRectangle ink;
    pango_font_get_glyph_extents(Fonts::Kept(glyph.font), glyph.index, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return {};
    scale = std::min(scale, LARGEST_GLYPH / FromPango(std::max(ink.width, ink.height)));
    // In pixels from the origin, with y down.
    const Vec2 low = glm::floor(Vec2(FromPango(ink.x), FromPango(ink.y)) * scale) - float{BORDER};
    const Vec2 high =
        glm::ceil(Vec2(FromPango(ink.x + ink.width), FromPango(ink.y + ink.height)) * scale) + float{BORDER};
    const Vec2 size = high - low;
    const Vec2 corner = atlas.Add(Rasterise(glyph, size, Vec2(float(shift) / GLYPH_SHIFTS, 0) - low, scale));
    return {atlas.Page(),
            {Vec2(low.x, -high.y) / scale, Vec2(high.x, -low.y) / scale},
            {(corner + Vec2(0, size.y)) / float{PAGE_SIDE}, (corner + Vec2(size.x, 0)) / float{PAGE_SIDE}}};
}

struct IconFont {
    IconFont() {
        const auto description = Fonts::Describe({.size = ICON_SIZE, .font = "Material Design Icons"});
        const Owned<PangoFont, g_object_unref> font(pango_context_load_font(Fonts::Context(), description.get()));
        number = Fonts::Keep(font.get());
    }

    std::uint32_t number;
};

}  // namespace

const GlyphPicture& PictureOf(const Glyph& glyph, float scale, int shift) {
    auto& atlas = Immortal<Atlas>();
    const GlyphKey key{glyph.font, glyph.index, std::bit_cast<std::uint32_t>(scale), static_cast<std::uint32_t>(shift)};
    if (const auto known = atlas.pictures.find(key); known != atlas.pictures.end()) return known->second;
    auto picture = MakePicture(atlas, glyph, scale, shift);
    return atlas.pictures[key] = std::move(picture);
}

std::optional<Glyph> FindIcon(const std::string& name) {
    // The font draws its icons from an eighth of their height below the baseline.
    constexpr Vec2 ORIGIN = Vec2(-0.5f, -0.375f) * ICON_SIZE;
    const auto font = Immortal<IconFont>().number;
    hb_codepoint_t index = 0;
    if (!hb_font_get_glyph_from_name(pango_font_get_hb_font(Fonts::Kept(font)), name.c_str(), -1, &index)) return {};
    return Glyph{font, index, ORIGIN};
}

}  // namespace selvik
