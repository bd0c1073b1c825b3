/*
 * Starts from one small page that passes and spoils it in a single way at a time, expecting
 * CheckPage to throw a runtime_error for each. CheckPage looks at a finished Page value, while
 * DecodePage works on the encoded bytes, so the second test builds bytes that are too deep, too
 * long or hold a fraction. Encode supplies the well-formed bytes that DecodePage must still
 * accept.
 */
#include <climits>
#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/web/page.h"

namespace selvik::web {
namespace {

// The spoiling functions below rely on this shape: marks[0] is the text, marks[1] the picture,
// with one font, one link and the anchor "end". It has to pass at width 400, or a spoiled copy
// could be refused for some other reason.
Page HonestPage() {
    Page page{.height = 900, .fonts = {"Noto Sans CJK JP 16px"}};
    // The bounds enclose the area with a little room: 6 to 314 around 10 to 310 across, and 16 to
    // 40 around 20 to 36 down. The font is an index into page.fonts, so 0 is the one valid value
    // here.
    page.marks.push_back({.kind = Mark::Kind::Text,
                          .area = {10, 20, 300, 16},
                          .bounds = {6, 16, 308, 24},
                          .rgba = {0, 0, 0, 255},
                          .text = "お知らせ",
                          .font = 0});
    page.marks.push_back({.kind = Mark::Kind::Picture,
                          .area = {0, 40, 400, 200},
                          .bounds = {0, 40, 400, 200},
                          .radii = {8, 8, 8, 8},
                          .rgba = {255, 255, 255, 255},
                          .text = "https://a.example/p.png",
                          .picture = {0, 40, 400, 200}});
    page.links.push_back({{10, 20, 300, 16}, "https://a.example/next"});
    page.anchors["end"] = 880;
    return page;
}

// What the page process hands back is what a page that has taken it over chooses.
TEST(PageCheck, RefusesEveryNumberAndTextThatTheClientCouldNotDraw) {
    EXPECT_NO_THROW(CheckPage(HonestPage(), 400));
    // Some numbers fit an int alone and fail just in a sum: x = INT_MAX - 1 with a width of 300
    // has no right edge that an int can hold.
    const std::pair<const char*, std::function<void(Page&)>> HOSTILE[] = {
        {"a right edge past the int", [](Page& page) { page.marks[0].area.x = INT_MAX - 1; }},
        {"a negative width", [](Page& page) { page.marks[0].area.width = -1; }},
        {"bounds from far above", [](Page& page) { page.marks[1].bounds.y = INT_MIN; }},
        {"a picture's height", [](Page& page) { page.marks[1].picture.height = INT_MAX; }},
        {"a corner", [](Page& page) { page.marks[1].radii[2] = INT_MAX; }},
        {"a negative rim", [](Page& page) { page.marks[1].rimWidth = -5; }},
        {"a font that is not there", [](Page& page) { page.marks[0].font = 7; }},
        {"a kind that is not there", [](Page& page) { page.marks[0].kind = static_cast<Mark::Kind>(9); }},
        {"words that are not UTF-8", [](Page& page) { page.marks[0].text = "a\xff"; }},
        {"endless words", [](Page& page) { page.marks[0].text.assign(1 << 20, 'a'); }},
        {"a huge font", [](Page& page) { page.fonts[0] = "Sans 99999999px"; }},
        {"a font of no size", [](Page& page) { page.fonts[0] = "Sans"; }},
        {"a negative height", [](Page& page) { page.height = -1; }},
        {"an endless page", [](Page& page) { page.height = INT_MAX; }},
        {"a link past the int", [](Page& page) { page.links[0].area.y = INT_MAX; }},
        {"an anchor past the int", [](Page& page) { page.anchors["end"] = INT_MIN; }},
        {"too many marks", [](Page& page) { page.marks.resize(MAX_MARKS + 1, page.marks[0]); }},
        {"too many fonts", [](Page& page) { page.fonts.resize(MAX_FONTS + 1, page.fonts[0]); }},
        {"too many layers in one place",
         [](Page& page) { page.marks.resize(60, {.area = {0, 0, 400, 100}, .bounds = {0, 0, 400, 100}}); }},
    };
    for (const auto& [name, spoil] : HOSTILE) {
        // A fresh page each round keeps one spoiled value from hiding whether the next is noticed.
        Page page = HonestPage();
        spoil(page);
        EXPECT_THROW(CheckPage(page, 400), std::runtime_error) << name;
    }
}

TEST(PageCheck, ReadsNoAnswerThatIsDeeperOrLargerThanAPageOrHasFractions) {
    Page full = HonestPage();
    // Exactly MAX_MARKS marks and as many links must still decode, so the limit on bytes has to
    // leave room for the largest page allowed.
    full.marks.resize(MAX_MARKS, full.marks[0]);
    full.links.resize(MAX_MARKS, full.links[0]);
    EXPECT_EQ(DecodePage(Encode(full)).marks.size(), MAX_MARKS);
    // Arrays of one, each in the one before.
    std::string deep(200'000, '\x81');
    // A CBOR null closes the innermost array, which makes the bytes well formed; the depth is what
    // must be refused.
    deep += '\xf6';
    EXPECT_THROW(DecodePage(deep), std::exception);
    // Page keeps its numbers as int, so 1e300 can only be put in by way of JSON.
    auto page = nlohmann::json::from_cbor(Encode(HonestPage()));
    page["marks"][0]["area"]["x"] = 1e300;
    std::string fraction;
    nlohmann::json::to_cbor(page, fraction);
    EXPECT_THROW(DecodePage(fraction), std::exception);
    // Sixteen million zeros in one list, which would take a quarter of a gigabyte before they were found not to be a
    // page.
    std::string many("\x9a\x01\x00\x00\x00", 5);
    // The header announces 0x01000000 elements, which is 1 << 24, and as many one-byte zeros
    // follow. Its length of 5 is given above because the header holds zero bytes itself.
    many.append(1 << 24, '\0');
    // The message matters here, not just the throw: "too large" shows that the size was refused
    // before the list was built.
    try {
        DecodePage(many);
        ADD_FAILURE() << "a list of zeros was read as a page";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("too large"));
    }
}

}  // namespace
}  // namespace selvik::web
