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
/// A page with as many marks and links as it may have holds some six million, a key counting twice, since each costs a
/// node of a map.
constexpr std::int64_t MAX_VALUES = 8'000'000;
constexpr std::int64_t KEY_COST = 2;

std::string ToCbor(const nlohmann::json& value) {
    std::string bytes;
    nlohmann::json::to_cbor(value, bytes);
    return bytes;
}

/// The page process's answer may be a hostile page's: its reader recurses for each level, which could use up the stack,
/// each small value takes many times its bytes in memory, and a fraction out of an int's range would convert with
/// undefined results. A page has no fractions, few levels and a bounded number of values.
class PageReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    using Base::json_sax_dom_parser;

    bool null() { return Count(1) && Base::null(); }
    bool boolean(bool value) { return Count(1) && Base::boolean(value); }
    bool number_integer(std::int64_t value) { return Count(1) && Base::number_integer(value); }
    bool number_unsigned(std::uint64_t value) { return Count(1) && Base::number_unsigned(value); }
    bool number_float(double, const std::string&) { return false; }
    bool string(std::string& value) { return Count(1) && Base::string(value); }
    bool binary(nlohmann::json::binary_t& value) { return Count(1) && Base::binary(value); }
    bool key(std::string& value) { return Count(KEY_COST) && Base::key(value); }
    bool start_object(std::size_t size) { return Enter() && Base::start_object(size); }
    bool end_object() { return --depth, Base::end_object(); }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_array() { return --depth, Base::end_array(); }

private:
    bool Count(std::int64_t cost) { return (values += cost) <= MAX_VALUES; }
    bool Enter() { return ++depth <= MAX_DEPTH && Count(1); }

    int depth = 0;
    std::int64_t values = 0;
};

}  // namespace

std::string Encode(const PageSource& source) { return ToCbor(source); }
std::string Encode(const Page& page) { return ToCbor(page); }
PageSource DecodeSource(std::string_view bytes) { return nlohmann::json::from_cbor(bytes).get<PageSource>(); }
Page DecodePage(std::string_view bytes) {
    nlohmann::json value;
    PageReader reader(value);
    if (!nlohmann::json::sax_parse(bytes, &reader, nlohmann::json::input_format_t::cbor))
        throw std::runtime_error("the laid-out page is too deep or too large, or has fractions");
    return value.get<Page>();
}

}  // namespace selvik::web
