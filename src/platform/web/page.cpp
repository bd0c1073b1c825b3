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

std::string ToCbor(const nlohmann::json& value) {
    std::string bytes;
    nlohmann::json::to_cbor(value, bytes);
    return bytes;
}

}  // namespace

std::string Encode(const PageSource& source) { return ToCbor(source); }
std::string Encode(const Page& page) { return ToCbor(page); }
PageSource DecodeSource(std::string_view bytes) { return nlohmann::json::from_cbor(bytes).get<PageSource>(); }
Page DecodePage(std::string_view bytes) { return nlohmann::json::from_cbor(bytes).get<Page>(); }

}  // namespace selvik::web
