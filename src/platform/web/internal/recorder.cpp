/*
 * Stands between litehtml and a page: it measures and splits text while litehtml lays out, then
 * turns each drawing call into marks. All marks go through Add, which clamps them, cuts them to
 * the current clip and drops those that would not show. Style sheets and pictures are looked up in
 * the source by their resolved address, and those it lacks are noted in the page as wanted. Too
 * many fonts or marks end the recording with an exception.
 */
#include "platform/web/internal/recorder.h"

#include "platform/text/unicode.h"
#include "platform/web/address.h"

namespace selvik::web {
namespace {

constexpr int FAR = MAX_LENGTH;
/// In UTF-16 units. A longer word, such as an address, may break after each such stretch.
constexpr int MAX_WORD = 24;

// Areas that do not meet give a negative size: from 0 to 10 and from 20 to 30 give x 20 and width
// -10. Intersecting that further keeps it empty.
Area Intersection(const Area& one, const Area& other) {
    const int x = std::max(one.x, other.x), y = std::max(one.y, other.y);
    return {x, y, std::min(one.Right(), other.Right()) - x, std::min(one.Bottom(), other.Bottom()) - y};
}

std::array<std::uint8_t, 4> ToRgba(const litehtml::web_color& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

// Only the horizontal radii are used, clockwise from the top left.
std::array<int, 4> ToRadii(const litehtml::border_radiuses& radii) {
    std::array<int, 4> clamped{radii.top_left_x, radii.top_right_x, radii.bottom_right_x, radii.bottom_left_x};
    for (int& radius : clamped) radius = std::clamp(radius, 0, FAR);
    return clamped;
}

/// Lines and words lie a little beyond their boxes.
Area WithinReach(const Area& area) {
    return {std::clamp(area.x, -FAR, FAR), std::clamp(area.y, -FAR, FAR), std::clamp(area.width, 0, FAR),
            std::clamp(area.height, 0, FAR)};
}

}  // namespace

Area ToArea(const litehtml::position& position) {
    return WithinReach({position.x, position.y, position.width, position.height});
}

// The first clip is as wide as the view but reaches down to FAR, since a page may be much longer
// than its view.
Recorder::Recorder(const PageSource& source, Page& page)
    : source(source), page(page), baseUrl(source.url), clips{{0, 0, source.viewWidth, FAR}} {
    UErrorCode status = U_ZERO_ERROR;
    // The strict Japanese rules keep small kana, among others, from beginning a line.
    lineBreaks.reset(icu::BreakIterator::createLineInstance("ja@lb=strict", status));
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no rules for line breaks");
}

// Adds one entry to page.fonts and one to fonts, so the same index serves both, provided the page
// came without fonts. Of the families, only a list that ends in "monospace" makes a difference.
Recorder::Handle Recorder::create_font(const char* families, int size, int weight, litehtml::font_style style,
                                       unsigned decoration, litehtml::font_metrics* metrics) {
    if (fonts.size() == MAX_FONTS) throw std::runtime_error("the page uses too many fonts");
    size = std::clamp(size, 1, MAX_FONT_SIZE);
    TextStyle textStyle;
    textStyle.font = std::string_view(families).ends_with("monospace") ? "Noto Sans Mono CJK JP" : "";
    textStyle.size = static_cast<float>(size);
    textStyle.bold = weight >= 600;
    textStyle.italic = style == litehtml::fontStyleItalic;
    const auto description = Fonts::Describe(textStyle);
    page.fonts.emplace_back(Owned<char, g_free>(pango_font_description_to_string(description.get())).get());

    // The font's own extents are so generous that they would push lines apart.
    metrics->ascent = size;
    metrics->descent = size / 4;
    metrics->height = metrics->ascent + metrics->descent;
    metrics->x_height = size / 2;
    // Spaces need drawing only where a line runs under or through them.
    metrics->draw_spaces = decoration != 0;
    fonts.push_back({decltype(Font::layout)(pango_layout_new(Fonts::Context())), size, metrics->ascent, decoration});
    pango_layout_set_font_description(fonts.back().layout.get(), description.get());
    // The size after the push is the index plus one, so zero is never a handle.
    return fonts.size();
}

// Each call replaces the text of the font's one layout. The width is rounded to the nearest pixel:
// 10752 Pango units, or 10.5 pixels, give 11.
int Recorder::text_width(const char* text, Handle font) {
    PangoLayout* layout = fonts.at(font - 1).layout.get();
    // Pango needs valid UTF-8, which a page may not supply.
    pango_layout_set_text(layout, Owned<char, g_free>(g_utf8_make_valid(text, -1)).get(), -1);
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    return PANGO_PIXELS(width);
}

// litehtml may break a line between any two pieces, and wants each white space as a piece of its own.
void Recorder::split_text(const char* text, const std::function<void(const char*)>& onWord,
                          const std::function<void(const char*)>& onSpace) {
    const auto units = icu::UnicodeString::fromUTF8(text);
    lineBreaks->setText(units);
    int start = 0;
    // Emits what lies between start and end, if anything, and moves start on, so that repeated
    // calls for one place do no harm.
    const auto emitUpTo = [&](int end, const auto& emit) {
        std::string piece;
        if (end > start) emit(units.tempSubStringBetween(start, end).toUTF8String(piece).c_str());
        start = end;
    };
    // "ab c" gives the word "ab", the space and the word "c"; a word of 30 Latin letters gives
    // pieces of 24 and 6. Steps go by whole characters, so a surrogate pair is never cut, though a
    // piece may then be one unit longer than MAX_WORD.
    for (int at = 0, nextBreak = lineBreaks->next(); at < units.length(); at = units.moveIndex32(at, 1)) {
        if (at == nextBreak || at - start >= MAX_WORD) emitUpTo(at, onWord);
        if (at == nextBreak) nextBreak = lineBreaks->next();
        if (std::u16string_view(u" \t\n\r\f").find(units[at]) == std::u16string_view::npos) continue;
        emitUpTo(at, onWord);
        emitUpTo(at + 1, onSpace);
    }
    emitUpTo(units.length(), onWord);
}

void Recorder::transform_text(std::string& text, litehtml::text_transform transform) {
    if (transform == litehtml::text_transform_uppercase) text = Unicode::ToUpper(text);
    if (transform == litehtml::text_transform_lowercase) text = Unicode::ToLower(text);
    // Only an ASCII letter changes here; the first byte of a longer character is left as it is, so
    // the text stays valid.
    if (transform == litehtml::text_transform_capitalize && !text.empty()) text[0] = g_ascii_toupper(text[0]);
}

// `within` is the part of the mark that may show, and may be larger than its area, as for text
// that overhangs its box.
void Recorder::Add(Mark mark, const Area& within) {
    mark.area = WithinReach(mark.area);
    mark.picture = WithinReach(mark.picture);
    // The top clip already includes those below it, so this one is enough.
    mark.bounds = WithinReach(Intersection(within, clips.back()));
    // Dropped marks do not count towards MAX_MARKS.
    if (mark.bounds.IsEmpty() || mark.area.IsEmpty() || mark.rgba[3] == 0) return;
    if (page.marks.size() == MAX_MARKS) throw std::runtime_error("the page has too much to draw");
    page.marks.push_back(std::move(mark));
}

void Recorder::draw_text(Handle, const char* text, Handle handle, litehtml::web_color color,
                         const litehtml::position& position) {
    const Font& font = fonts.at(handle - 1);
    const Area box = ToArea(position);
    // At size 16 the overhang is 5, the underline lies 2 below the baseline, the strike 6 above
    // it, and both are 1 thick.
    const int baseline = box.y + font.ascent, overhang = font.size / 4 + 1;
    // Generated content comes here without having been split.
    const Owned<char, g_free> valid(g_utf8_make_valid(text, -1));
    Add({.kind = Mark::Kind::Text,
         .area = {box.x, box.y, box.width, font.ascent},
         .rgba = ToRgba(color),
         .text = std::string(Unicode::Utf16Prefix(valid.get(), 4 * MAX_WORD)),
         .font = handle - 1},
        {box.x - overhang, box.y - overhang, box.width + 2 * overhang, box.height + 2 * overhang});

    for (const auto& [decoration, y] :
         {std::pair{litehtml::font_decoration_underline, baseline + font.size / 6},
          std::pair{litehtml::font_decoration_linethrough, baseline - font.size * 3 / 8}}) {
        const Area line{box.x, y, box.width, std::max(1, font.size / 16)};
        // The decoration is a set of bits, so a font may have both lines.
        if (font.decoration & decoration) Add({.area = line, .rgba = ToRgba(color)}, line);
    }
}

void Recorder::draw_list_marker(Handle, const litehtml::list_marker& marker) {
    const Area area = ToArea(marker.pos);
    // A square has sharp corners; other markers are rounded by their full width.
    const int radius = marker.marker_type == litehtml::list_style_type_square ? 0 : area.width;
    Add({.area = area, .radii = {radius, radius, radius, radius}, .rgba = ToRgba(marker.color)}, area);
}

void Recorder::draw_background(Handle, const litehtml::background_paint& paint) {
    Mark mark{.area = ToArea(paint.border_box), .radii = ToRadii(paint.border_radius), .rgba = ToRgba(paint.color)};
    Area within = ToArea(paint.clip_box);
    // An opaque colour of the root becomes the ground of the page instead of a mark over the
    // root's box. A translucent one is still a mark.
    if (paint.is_root && paint.color.alpha == 255)
        page.ground = mark.rgba;
    else
        Add(mark, within);
    if (paint.image.empty()) return;

    mark.kind = Mark::Kind::Picture;
    // Add drops marks without alpha, so a picture over a transparent background would vanish if it
    // kept that colour.
    mark.rgba = {255, 255, 255, 255};
    mark.text = AddressOf(paint.image.c_str(), paint.baseurl.c_str());
    mark.picture = ToArea({paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height});
    // Without repetition along an axis, the visible part shrinks to the one tile on that axis: a
    // tile 20 wide at x 100 that repeats only downwards shows from 100 to 119.
    const bool repeats = paint.repeat == litehtml::background_repeat_repeat;
    if (!repeats && paint.repeat != litehtml::background_repeat_repeat_x)
        within = Intersection(within, {mark.picture.x, within.y, mark.picture.width, within.height});
    if (!repeats && paint.repeat != litehtml::background_repeat_repeat_y)
        within = Intersection(within, {within.x, mark.picture.y, within.width, mark.picture.height});
    // A picture whose size is not yet known is 0 by 0 and is left out until a later layout.
    if (!mark.picture.IsEmpty()) Add(std::move(mark), within);
}

void Recorder::draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& position, bool) {
    const auto widthOf = [](const litehtml::border& side) {
        // The styles none and hidden come first in litehtml's enumeration. All later ones, dashed
        // and dotted included, are drawn alike.
        return side.style > litehtml::border_style_hidden ? std::clamp(side.width, 0, FAR) : 0;
    };
    const auto isLikeTop = [&](const litehtml::border& side) {
        return widthOf(side) == widthOf(borders.top) && ToRgba(side.color) == ToRgba(borders.top.color);
    };
    const Area box = ToArea(position);
    const auto radii = ToRadii(borders.radius);
    const int top = widthOf(borders.top), right = widthOf(borders.right), bottom = widthOf(borders.bottom);
    // Four equal sides become a single rim, which follows rounded corners.
    if (top > 0 && isLikeTop(borders.left) && isLikeTop(borders.right) && isLikeTop(borders.bottom)) {
        Add({.kind = Mark::Kind::Rim, .area = box, .radii = radii, .rgba = ToRgba(borders.top.color), .rimWidth = top},
            box);
        return;
    }
    const auto addSide = [&](const litehtml::border& side, const Area& strip) {
        // Each side is the whole rounded box seen through a strip, so the outer corners keep their
        // curve. A bottom of 3 shows the last 3 rows. Sides without width give empty strips, which
        // Add drops.
        Add({.area = box, .radii = radii, .rgba = ToRgba(side.color)}, strip);
    };
    addSide(borders.top, {box.x, box.y, box.width, top});
    addSide(borders.bottom, {box.x, box.Bottom() - bottom, box.width, bottom});
    addSide(borders.left, {box.x, box.y, widthOf(borders.left), box.height});
    addSide(borders.right, {box.Right() - right, box.y, right, box.height});
}

void Recorder::set_clip(const litehtml::position& position, const litehtml::border_radiuses&, bool, bool) {
    // Storing the intersection keeps an inner clip within all outer ones. Rounded corners are not
    // cut.
    clips.push_back(Intersection(clips.back(), ToArea(position)));
}

void Recorder::del_clip() {
    // The first clip stays, as Add and set_clip need one at the back.
    if (clips.size() > 1) clips.pop_back();
}

std::string Recorder::AddressOf(const char* reference, const char* base) const {
    return Resolve(base && *base ? base : baseUrl, reference ? reference : "");
}

void Recorder::set_base_url(const char* url) {
    // Relative to the base so far; anything that is not a web address leaves it unchanged.
    if (auto address = AddressOf(url); IsWebAddress(address)) baseUrl = std::move(address);
}

void Recorder::load_image(const char* reference, const char* base, bool) {
    const std::string url = AddressOf(reference, base);
    // An empty reference would resolve to the page itself, hence the test. A picture that failed
    // earlier has a size of 0 by 0 in the source, so it is not wanted again.
    if (reference && *reference && IsWebAddress(url) && !source.pictureSizes.contains(url))
        page.wantedPictures.insert(url);
}

void Recorder::get_image_size(const char* reference, const char* base, litehtml::size& size) {
    // The key must be formed as in load_image, or a fetched picture would not be found.
    const auto found = source.pictureSizes.find(AddressOf(reference, base));
    const auto known = found == source.pictureSizes.end() ? std::array{0, 0} : found->second;
    size.width = known[0];
    size.height = known[1];
}

void Recorder::import_css(std::string& text, const std::string& reference, std::string& base) {
    // litehtml gets the sheet's own address back as the base, so that references inside the sheet
    // resolve against it.
    base = AddressOf(reference.c_str(), base.c_str());
    // Each sheet counts once, which ends a circle of imports.
    if (!IsWebAddress(base) || !imported.insert(base).second) return;
    if (const auto found = source.styleSheets.find(base); found != source.styleSheets.end())
        text = found->second;
    else
        page.wantedStyleSheets.insert(base);
}

void Recorder::get_client_rect(litehtml::position& client) const {
    client = {0, 0, source.viewWidth, source.viewHeight};
}

void Recorder::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = source.viewWidth;
    media.height = media.device_height = source.viewHeight;
    // Bits per colour channel; the resolution below is in dots per inch.
    media.color = 8;
    media.resolution = 96;
}

}  // namespace selvik::web
