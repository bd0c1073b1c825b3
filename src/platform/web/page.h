#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// What goes into the layout of a web page, and what comes out. Lengths are CSS pixels, from the top left.

namespace selvik::web {

// What a laid-out page may hold. Lengths and positions lie within `MAX_LENGTH`, so that no sum of two overflows.
constexpr int MAX_LENGTH = 1'000'000;
constexpr int MAX_PAGE_HEIGHT = 200'000;
constexpr std::size_t MAX_MARKS = 60'000;
constexpr std::size_t MAX_FONTS = 256;
constexpr int MAX_FONT_SIZE = 160;

struct PageSource {
    std::string url;
    std::string html;
    /// Both by their whole address. One that could not be had is there too, and empty.
    std::map<std::string, std::string> styleSheets;
    std::map<std::string, std::array<int, 2>> pictureSizes;
    int viewWidth = 0;
    int viewHeight = 0;
};

struct Area {
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One thing to draw.
struct Mark {
    enum class Kind { Fill, Rim, Text, Picture };

    Kind kind = Kind::Fill;
    Area area;
    /// Nothing is drawn outside it.
    Area bounds;
    /// Of the corners of `area`, clockwise from the top left.
    std::array<int, 4> radii{};
    std::array<std::uint8_t, 4> rgba{};
    int rimWidth = 0;
    /// The words, or the address of the picture.
    std::string text;
    /// An index into `Page::fonts`.
    std::size_t font = 0;
    /// Where one copy of the picture lies. It repeats as far as `bounds` allows.
    Area picture;
};

struct Link {
    Area area;
    std::string url;
};

struct Page {
    int height = 0;
    std::array<std::uint8_t, 4> ground{255, 255, 255, 255};
    /// From back to front.
    std::vector<Mark> marks;
    /// Pango's descriptions.
    std::vector<std::string> fonts;
    std::vector<Link> links;
    /// How far down each element with an id lies.
    std::map<std::string, int> anchors;
    /// What it refers to and the source lacks.
    std::set<std::string> wantedStyleSheets;
    std::set<std::string> wantedPictures;
};

/// Throws unless every number and text in it is one that the client can draw, in a moment, at `viewWidth`.
void CheckPage(const Page& page, int viewWidth);

// The form in which both travel between the client and selvik-page. Decoding throws on anything else.
std::string Encode(const PageSource& source);
std::string Encode(const Page& page);
PageSource DecodeSource(std::string_view bytes);
Page DecodePage(std::string_view bytes);

}  // namespace selvik::web
