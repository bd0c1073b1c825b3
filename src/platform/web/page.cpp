#include "platform/web/page.h"

#include <nlohmann/json.hpp>

namespace selvik::web {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PageSource, url, html, styleSheets, pictureSizes, viewWidth, viewHeight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Area, x, y, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Mark, kind, area, bounds, radii, rgba, rimWidth, text, font, picture)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Link, area, url)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Page, height, ground, marks, fonts, links, anchors, wantedStyleSheets,
                                   wantedPictures)

namespace {

/// A page is four levels deep.
constexpr int MAX_DEPTH = 16;

std::string ToCbor(const nlohmann::json& value) {
    std::string bytes;
    nlohmann::json::to_cbor(value, bytes);
    return bytes;
}

/// The page process's answer may be a hostile page's: its reader recurses for each level, which could use up the stack,
/// and would convert a fraction out of an int's range with undefined results. A page has neither.
class PageReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool number_float(double, const std::string&) { return false; }
    bool start_object(std::size_t size) { return ++depth <= MAX_DEPTH && json_sax_dom_parser::start_object(size); }
    bool end_object() { return --depth, json_sax_dom_parser::end_object(); }
    bool start_array(std::size_t size) { return ++depth <= MAX_DEPTH && json_sax_dom_parser::start_array(size); }
    bool end_array() { return --depth, json_sax_dom_parser::end_array(); }

private:
    int depth = 0;
};

}  // namespace

std::string Encode(const PageSource& source) { return ToCbor(source); }
std::string Encode(const Page& page) { return ToCbor(page); }
PageSource DecodeSource(std::string_view bytes) { return nlohmann::json::from_cbor(bytes).get<PageSource>(); }
Page DecodePage(std::string_view bytes) {
    nlohmann::json value;
    PageReader reader(value);
    if (!nlohmann::json::sax_parse(bytes, &reader, nlohmann::json::input_format_t::cbor))
        throw std::runtime_error("the laid-out page is too deep or has fractions");
    return value.get<Page>();
}

}  // namespace selvik::web
