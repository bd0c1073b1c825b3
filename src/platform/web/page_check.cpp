#include <cstdint>
#include <stdexcept>
#include <vector>

#include <glib.h>
#include <pango/pango.h>

#include "platform/web/page.h"

namespace selvik::web {
namespace {

/// In bytes. A mark's words are a few dozen letters; an address is longer.
constexpr std::size_t MAX_TEXT = 1024;
constexpr std::size_t MAX_ADDRESS = 8192;
constexpr std::size_t MAX_FONT_NAME = 256;

// The client draws on its frame loop, so no band of the page may hold more than a moment's work.
constexpr int BAND_HEIGHT = 100;
constexpr int MAX_LAYERS = 40;
/// What any mark costs, as an area.
constexpr int MARK_COST = 500;

void Require(bool isSo, const char* what) {
    if (!isSo) throw std::runtime_error(std::string("the laid-out page has ") + what);
}

bool IsLength(int length) { return length >= 0 && length <= MAX_LENGTH; }
bool IsPosition(int position) { return position >= -MAX_LENGTH && position <= MAX_LENGTH; }

void CheckArea(const Area& area) {
    Require(IsPosition(area.x) && IsPosition(area.y) && IsLength(area.width) && IsLength(area.height),
            "an area out of range");
}

void CheckText(const std::string& text, std::size_t limit) {
    Require(text.size() <= limit && g_utf8_validate(text.data(), std::ssize(text), nullptr),
            "a text that is too long or not UTF-8");
}

void CheckFont(const std::string& name) {
    CheckText(name, MAX_FONT_NAME);
    PangoFontDescription* description = pango_font_description_from_string(name.c_str());
    const int size = pango_font_description_get_size(description);
    pango_font_description_free(description);
    Require(size > 0 && size <= MAX_FONT_SIZE * PANGO_SCALE, "a font of no size or too large");
}

void CheckMark(const Mark& mark, std::size_t fontCount) {
    Require(mark.kind >= Mark::Kind::Fill && mark.kind <= Mark::Kind::Picture, "a mark of no known kind");
    CheckArea(mark.area);
    CheckArea(mark.bounds);
    CheckArea(mark.picture);
    for (const int radius : mark.radii) Require(IsLength(radius), "a corner out of range");
    Require(IsLength(mark.rimWidth), "a rim out of range");
    CheckText(mark.text, mark.kind == Mark::Kind::Picture ? MAX_ADDRESS : MAX_TEXT);
    Require(mark.kind != Mark::Kind::Text || mark.font < fontCount, "words in a font that it lacks");
}

/// Adds what each band of the page's height costs to draw; what lies beyond the page is never drawn.
void CheckDrawingCost(const Page& page, int width) {
    const int lastBand = MAX_PAGE_HEIGHT / BAND_HEIGHT + 1;
    // A change of cost where a mark begins and after it ends, summed below.
    std::vector<std::int64_t> changes(lastBand + 2);
    for (const Mark& mark : page.marks) {
        const Area& bounds = mark.bounds;
        const int first = std::max(0, bounds.y / BAND_HEIGHT), last = std::min(lastBand, bounds.Bottom() / BAND_HEIGHT);
        if (first > last) continue;
        const std::int64_t cost = MARK_COST + std::int64_t{bounds.width} * std::min(bounds.height, BAND_HEIGHT);
        changes[first] += cost;
        changes[last + 1] -= cost;
    }
    std::int64_t cost = 0;
    for (const std::int64_t change : changes)
        Require((cost += change) <= std::int64_t{MAX_LAYERS} * width * BAND_HEIGHT, "too much to draw in one place");
}

}  // namespace

void CheckPage(const Page& page, int viewWidth) {
    Require(page.height >= 0 && page.height <= MAX_PAGE_HEIGHT, "a height out of range");
    Require(page.marks.size() <= MAX_MARKS && page.links.size() <= MAX_MARKS && page.anchors.size() <= MAX_MARKS,
            "too many marks, links or anchors");
    Require(page.fonts.size() <= MAX_FONTS, "too many fonts");
    for (const std::string& font : page.fonts) CheckFont(font);
    for (const Mark& mark : page.marks) CheckMark(mark, page.fonts.size());
    for (const Link& link : page.links) {
        CheckArea(link.area);
        CheckText(link.url, MAX_ADDRESS);
    }
    for (const auto& [id, offset] : page.anchors) {
        CheckText(id, MAX_ADDRESS);
        Require(IsPosition(offset), "an anchor out of range");
    }
    for (const auto* wanted : {&page.wantedStyleSheets, &page.wantedPictures}) {
        Require(wanted->size() <= MAX_MARKS, "too many files");
        for (const std::string& url : *wanted) CheckText(url, MAX_ADDRESS);
    }
    CheckDrawingCost(page, viewWidth);
}

}  // namespace selvik::web
