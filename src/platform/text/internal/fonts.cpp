/*
 * Supplies the Pango context that text is laid out in, turns a text style into a font description,
 * and numbers the fonts that layouts end up using. One `FontStore`, reached through `Immortal`,
 * holds both the context and the numbered fonts. A number that `Keep` gives out can therefore be
 * turned back into its font by `Kept` at any later time.
 */
#include "platform/text/internal/fonts.h"

#include "platform/base/immortal.h"

namespace selvik {
namespace {

constexpr const char* APP_FONT = "Noto Sans CJK JP";

struct FontStore {
    FontStore() {
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options.get());
        // Turning hinting off is not enough, because Pango also rounds glyph positions to whole
        // units unless told otherwise.
        pango_context_set_round_glyph_positions(context, false);
        pango_context_set_language(context, pango_language_from_string("ja"));
    }

    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    std::vector<PangoFont*> kept;
    // The inverse of `kept`. Its keys are addresses, which stay unique because `kept` holds a
    // reference to each font.
    std::unordered_map<PangoFont*, std::uint32_t> numbers;
};

}  // namespace

PangoContext* Fonts::Context() { return Immortal<FontStore>().context; }

FontDescription Fonts::Describe(const TextStyle& style) {
    FontDescription description(pango_font_description_new());
    // The app's font follows the requested family, so it is the next choice for characters that
    // the family lacks.
    const auto families = style.font.empty() ? APP_FONT : style.font + "," + APP_FONT;
    pango_font_description_set_family(description.get(), families.c_str());
    pango_font_description_set_absolute_size(description.get(), ToPango(style.size));
    pango_font_description_set_weight(description.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

std::uint32_t Fonts::Keep(PangoFont* font) {
    auto& store = Immortal<FontStore>();
    // The size before the push is the index that a new font will get, so numbers run 0, 1, 2 in
    // order of first use.
    const auto [entry, isNew] = store.numbers.try_emplace(font, store.kept.size());
    if (isNew) store.kept.push_back(g_object_ref(font));
    return entry->second;
}

// Throws `std::out_of_range` for a number that `Keep` has not given out.
PangoFont* Fonts::Kept(std::uint32_t number) { return Immortal<FontStore>().kept.at(number); }

}  // namespace selvik
