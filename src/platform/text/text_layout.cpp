/*
 * Sets text in lines with Pango and answers questions about the result, such as caret places, hits
 * and selections. The constructor repairs the UTF-8, turns markup into a list of size changes,
 * hands these to Pango as attributes, applies the limits, and then measures the block and copies
 * out its glyphs. Later queries go back to the Pango layout that `Native` holds. Pango counts y
 * downwards and x from the left of the given width, so results are negated in y and shifted by
 * `left`. `Shared` puts a cache of recent layouts in front of the constructor.
 */
#include "platform/text/text_layout.h"

#include <charconv>
#include <list>
#include <unordered_map>

#include <boost/container_hash/hash.hpp>

#include "platform/text/internal/fonts.h"
#include "platform/text/unicode.h"

namespace selvik {
namespace {

// The style's size and those in markup are both clamped to this range: `<size=0>` gives 1 and
// `<size=9999>` gives 600.
constexpr float SMALLEST_SIZE = 1;
constexpr float LARGEST_SIZE = 600;
/// Layouts kept for sharing: some screens' worth of labels.
constexpr std::size_t SHARED_LAYOUTS = 256;

using Cursor = Owned<PangoLayoutIter, pango_layout_iter_free>;
using Attributes = Owned<PangoAttrList, pango_attr_list_unref>;

/// From that offset on, the text has that size.
struct SizeChange {
    // In bytes of the text without its markup, which is how Pango counts as well.
    std::size_t offset;
    float size;
};

/// Takes `<size=N>` off the front of `rest`.
std::optional<float> TakeSizeTag(std::string_view& rest) {
    constexpr std::string_view OPEN = "<size=";
    if (!rest.starts_with(OPEN)) return {};
    int size = 0;
    const char* end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data() + OPEN.size(), end, size);
    // Only a whole number directly followed by `>` makes a tag. `<size=12.5>` stops at the dot and
    // a number too large for an int is an error, so both stay in `rest` as ordinary text. The test
    // for the end must come before `*stop` is read.
    if (error != std::errc() || stop == end || *stop != '>') return {};
    rest = {stop + 1, end};
    return std::clamp(static_cast<float>(size), SMALLEST_SIZE, LARGEST_SIZE);
}

// `changes` must already hold the base size at offset 0. Each tag adds a change at the current
// length of the plain text: with a base of 48, `a<size=20>b</size>c` gives `abc` and the changes
// (0, 48), (1, 20) and (2, 48).
std::string StripMarkup(std::string_view rest, std::vector<SizeChange>& changes) {
    constexpr std::string_view CLOSE = "</size>";
    std::string plain;
    std::vector<float> open{changes.front().size};
    while (!rest.empty()) {
        if (const auto size = TakeSizeTag(rest)) {
            changes.push_back({plain.size(), open.emplace_back(*size)});
        } else if (rest.starts_with(CLOSE)) {
            rest.remove_prefix(CLOSE.size());
            // The base size is never popped, so a stray closing tag vanishes from the text and
            // leaves the size as it was. A tag that is not closed holds to the end.
            if (open.size() > 1) open.pop_back();
            changes.push_back({plain.size(), open.back()});
        } else {
            // Going byte by byte cannot split a character wrongly, as `<` never occurs inside a
            // multi-byte sequence of UTF-8.
            plain += rest.front();
            rest.remove_prefix(1);
        }
    }
    return plain;
}

Attributes AttributesFor(const std::vector<SizeChange>& changes, float lineHeight) {
    Attributes list(pango_attr_list_new());
    // Otherwise Pango may draw a hyphen where it breaks a line inside a word.
    pango_attr_list_insert(list.get(), pango_attr_insert_hyphens_new(false));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fixed line height keeps an emoji's font from pushing the lines apart.
        for (auto* attribute : {pango_attr_size_new_absolute(ToPango(changes[i].size)),
                                pango_attr_line_height_new_absolute(ToPango(changes[i].size * lineHeight))}) {
            attribute->start_index = changes[i].offset;
            // The last change keeps Pango's default end, which reaches to the end of the text. Two
            // tags in a row share an offset, so the first gets an empty range and the second
            // decides the size.
            if (i + 1 < changes.size()) attribute->end_index = changes[i + 1].offset;
            // The list takes ownership of the attribute.
            pango_attr_list_insert(list.get(), attribute);
        }
    }
    return list;
}

/// Whether the text has characters of Japanese, which breaks lines between its phrases.
bool HasJapanese(std::string_view text) {
    // Kana and the common kanji begin with these bytes in UTF-8.
    return std::ranges::any_of(text, [](char c) {
        // These values lead the three-byte sequences from U+3000 to U+9FFF and never occur as
        // later bytes of a character, so no decoding is needed. Text in Chinese characters alone
        // matches too.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xe3 && byte <= 0xe9;
    });
}

/// The same attributes, with each phrase kept whole, so that a line breaks only between them.
Attributes KeepingPhrasesWhole(Attributes list, std::string_view text) {
    const auto breaks = Unicode::LineBreaks(text);
    // One range for each pair of neighbouring breaks rather than one for the whole text, because a
    // line can still break where two ranges meet. Breaks at 0, 15 and 30 give the ranges 0 to 15
    // and 15 to 30.
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        auto* whole = pango_attr_allow_breaks_new(false);
        whole->start_index = static_cast<guint>(breaks[i - 1]);
        whole->end_index = static_cast<guint>(breaks[i]);
        pango_attr_list_insert(list.get(), whole);
    }
    return list;
}

/// Whether a line runs past the width, as one whose phrase is longer than a line does.
bool Overflows(PangoLayout* layout, int width) {
    // Asking for the lines makes Pango lay out the text as it is set up so far, so the width, the
    // wrapping and the attributes must be in place before this call. Both widths are in Pango
    // units.
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        PangoRectangle extents;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &extents);
        if (extents.width > width) return true;
    }
    return false;
}

std::vector<Glyph> CollectGlyphs(PangoLayout* layout, int left) {
    std::vector<Glyph> glyphs;
    const Cursor cursor(pango_layout_get_iter(layout));
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(cursor.get());
        // A null run marks the end of a line. In a do-while loop `continue` still evaluates the
        // condition, so the cursor moves on to the next run.
        if (!run || !run->item->analysis.font) continue;
        PangoRectangle extents;
        pango_layout_iter_get_run_extents(cursor.get(), nullptr, &extents);
        const int baseline = pango_layout_iter_get_baseline(cursor.get());
        const auto font = Fonts::Keep(run->item->analysis.font);
        // The pen starts at the left edge of the run and advances by the width of each glyph. The
        // offsets in `geometry` move only the glyph itself, not the pen.
        int x = extents.x - left;
        for (const auto& [index, geometry, looks] : std::span(run->glyphs->glyphs, run->glyphs->num_glyphs)) {
            const Vec2 position(FromPango(x + geometry.x_offset), -FromPango(baseline + geometry.y_offset));
            // An empty glyph draws nothing, but its width still moves the pen below.
            if (index != PANGO_GLYPH_EMPTY) glyphs.push_back({font, index, position, looks.is_color != 0});
            x += geometry.width;
        }
    } while (pango_layout_iter_next_run(cursor.get()));
    return glyphs;
}

}  // namespace

struct TextLayout::Native {
    /// Calls `visit` with each line and its top and bottom, until it gives false.
    void EachLine(const std::function<bool(PangoLayoutLine&, float top, float bottom)>& visit) const {
        const Cursor cursor(pango_layout_get_iter(layout.get()));
        int top = 0;
        int bottom = 0;
        do {
            pango_layout_iter_get_line_yrange(cursor.get(), &top, &bottom);
        } while (visit(*pango_layout_iter_get_line_readonly(cursor.get()), -FromPango(top), -FromPango(bottom)) &&
                 pango_layout_iter_next_line(cursor.get()));
    }

    Owned<PangoLayout, g_object_unref> layout{pango_layout_new(Fonts::Context())};
    /// Where the block begins within the width that it was given.
    int left = 0;
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const TextLimits& limits)
    : native(std::make_unique<Native>()) {
    // An empty view may have a null pointer, so a literal stands in for it.
    const Owned<char, g_free> valid(g_utf8_make_valid(text.empty() ? "" : text.data(), std::ssize(text)));
    std::vector<SizeChange> sizes{{0, std::clamp(style.size, SMALLEST_SIZE, LARGEST_SIZE)}};
    const std::string plain = style.markup ? StripMarkup(valid.get(), sizes) : valid.get();

    PangoLayout* layout = native->layout.get();
    // This settles the family, weight and slant. The size attributes set next cover the text from
    // offset 0 and override the size given here.
    pango_layout_set_font_description(layout, Fonts::Describe(style).get());
    pango_layout_set_attributes(layout, AttributesFor(sizes, style.lineHeight).get());
    pango_layout_set_text(layout, plain.c_str(), -1);
    // With automatic direction Pango would swap left and right for a paragraph that runs right to
    // left, and `alignment` would no longer name a fixed side.
    pango_layout_set_auto_dir(layout, false);
    // Pango knows three positions, so the number is rounded to the nearest: 0.2 stays left, 0.3 is
    // centred and 0.8 goes right.
    if (style.alignment > 0.25f)
        pango_layout_set_alignment(layout, style.alignment > 0.75f ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_CENTER);
    if (limits.width) {
        pango_layout_set_width(layout, ToPango(*limits.width));
        // Lines break between words, and inside a word only when it does not fit on a line of its
        // own.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (HasJapanese(plain)) {
            // Phrases are tried first and then measured, which needs the width set above. The
            // result counts for the whole text: a single phrase that is too long brings back
            // ordinary breaking everywhere.
            pango_layout_set_attributes(layout,
                                        KeepingPhrasesWhole(AttributesFor(sizes, style.lineHeight), plain).get());
            // A phrase longer than a line breaks where it must, as all text did before.
            if (Overflows(layout, ToPango(*limits.width)))
                pango_layout_set_attributes(layout, AttributesFor(sizes, style.lineHeight).get());
        }
    }
    // The half line is slack against rounding. For 2 lines of size 48 at a line height of 1.4, the
    // height is 2.5 × 67.2 = 168, while two lines take 134.4 and three would take 201.6.
    if (limits.width && limits.lines > 0) {
        // As a height, because Pango would apply a number of lines to each paragraph.
        pango_layout_set_height(layout, ToPango((limits.lines + 0.5f) * style.size * style.lineHeight));
        // Pango heeds the height only when a width is set and ellipsizing is on.
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }

    PangoRectangle extents;
    pango_layout_get_extents(layout, nullptr, &extents);
    // Centred text 80 wide in a width of 200 begins at 60. Taking that off makes the block start
    // at x = 0, and the queries below must apply the same shift.
    native->left = extents.x;
    size = {FromPango(extents.width), FromPango(extents.height)};
    glyphs = CollectGlyphs(layout, extents.x);
}

// Defined here because `unique_ptr` needs the complete `Native` to delete it.
TextLayout::~TextLayout() = default;

std::shared_ptr<const TextLayout> TextLayout::Shared(std::string_view text, const TextStyle& style,
                                                     const TextLimits& limits) {
    struct Key {
        std::string text;
        TextStyle style;
        TextLimits limits;

        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const {
            std::size_t seed = std::hash<std::string>()(key.text);
            // The binding must name every field, so a field added to `TextStyle` stops this from
            // compiling until the hash is looked at again.
            const auto& [size, bold, italic, font, lineHeight, alignment, markup] = key.style;
            boost::hash_combine(seed, std::tie(size, bold, italic, font, lineHeight, alignment, markup));
            boost::hash_combine(seed, std::tie(key.limits.width, key.limits.lines));
            return seed;
        }
    };
    // The most recently used first.
    using Kept = std::list<std::pair<Key, std::shared_ptr<const TextLayout>>>;
    static Kept kept;
    // List iterators stay valid while other entries come, go or move, so the map can hold them.
    static std::unordered_map<Key, Kept::iterator, Hash> byKey;

    Key key{std::string(text), style, limits};
    if (const auto found = byKey.find(key); found != byKey.end()) {
        // Moves the entry to the front without copying it, and the iterator in the map stays
        // right.
        kept.splice(kept.begin(), kept, found->second);
        return found->second->second;
    }
    // Made before anything is evicted, so the cache is unchanged if this throws.
    auto layout = std::make_shared<const TextLayout>(text, style, limits);
    if (kept.size() == SHARED_LAYOUTS) {
        // The key is read from the list's last entry, so the map must let go of it before the list
        // does. Whoever still holds the evicted layout keeps it alive.
        byKey.erase(kept.back().first);
        kept.pop_back();
    }
    kept.emplace_front(key, layout);
    byKey.emplace(std::move(key), kept.begin());
    return layout;
}

// The view points into the Pango layout, so it must not outlive this object.
std::string_view TextLayout::Text() const { return pango_layout_get_text(native->layout.get()); }

int TextLayout::LineCount() const { return pango_layout_get_line_count(native->layout.get()); }

bool TextLayout::IsBroken() const {
    return pango_layout_is_wrapped(native->layout.get()) || pango_layout_is_ellipsized(native->layout.get());
}

std::size_t TextLayout::VisibleEnd(float height) const {
    constexpr float ROUNDING = 0.5f;
    std::size_t end = 0;
    native->EachLine([&](PangoLayoutLine& line, float, float bottom) {
        // `bottom` is 0 or less, so its negative is the distance from the top of the block. With
        // the tolerance, a line that ends at 67.2 still fits a height of 67. If not even the first
        // line fits, the result is 0.
        if (-bottom > height + ROUNDING) return false;
        end = line.start_index + line.length;
        for (const GSList* link = line.runs; link; link = link->next) {
            const PangoItem& item = *static_cast<PangoLayoutRun*>(link->data)->item;
            if (item.analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) end = item.offset;
        }
        return true;
    });
    return end;
}

Rect TextLayout::CaretAt(std::size_t offset) const {
    // An offset past the end counts as the end.
    const int index = static_cast<int>(std::min(offset, Text().size()));
    PangoRectangle place;
    pango_layout_get_cursor_pos(native->layout.get(), index, &place, nullptr);
    const float x = FromPango(place.x - native->left);
    Rect caret;
    native->EachLine([&](PangoLayoutLine& line, float top, float bottom) {
        // Each line that starts at or before the index overwrites the one before it, so the last
        // such line wins. An offset just at a wrap takes the height of the lower line.
        if (line.start_index > index) return false;
        caret = {{x, bottom}, {x, top}};
        return true;
    });
    return caret;
}

std::size_t TextLayout::OffsetAt(Vec2 point) const {
    int index = 0;
    int charactersAfter = 0;
    // The reverse of the shift and the negation in `CaretAt`. `ToPango` gives 0 for negative
    // lengths, so a point above the block or to its left counts as lying on its edge.
    pango_layout_xy_to_index(native->layout.get(), native->left + ToPango(point.x), ToPango(-point.y), &index,
                             &charactersAfter);
    const char* text = Text().data();
    // `index` counts bytes but `charactersAfter` counts characters, so the step goes through the
    // UTF-8. A hit on the far half of a three-byte kana at 6 gives 9.
    return g_utf8_offset_to_pointer(text + index, charactersAfter) - text;
}

std::vector<Rect> TextLayout::RangeRects(std::size_t from, std::size_t to) const {
    std::vector<Rect> rects;
    native->EachLine([&](PangoLayoutLine& line, float top, float bottom) {
        // Clamped to the line, because Pango stretches a range that reaches beyond it to the edge
        // of the layout.
        const int start = static_cast<int>(std::max<std::size_t>(from, line.start_index));
        const int end = static_cast<int>(std::min<std::size_t>(to, line.start_index + line.length));
        if (start >= end) return true;
        int* edges = nullptr;
        int count = 0;
        // A line of mixed direction can give several ranges for one selection. `edges` holds two
        // numbers for each of them, and the caller must free it.
        pango_layout_line_get_x_ranges(&line, start, end, &edges, &count);
        const Owned<int, g_free> owned(edges);
        for (const int* pair = edges; count-- > 0; pair += 2)
            rects.push_back({{FromPango(pair[0] - native->left), bottom}, {FromPango(pair[1] - native->left), top}});
        return true;
    });
    return rects;
}

}  // namespace selvik
