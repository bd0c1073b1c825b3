/*
 * Paints a set of round stamps, each on a transparent square sheet of its own. A painter first
 * calls Badge for the disc, then adds its motif and, in some cases, Sparkles or a word through
 * WriteCentred. Badge and Sparkles leave their own ink behind, so a painter sets a new one before
 * it draws further shapes. WriteStamps pairs each painter with the name that goes into the file
 * name.
 */
#include <cmath>

#include <fmt/format.h>

#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"

namespace sample_content {
namespace {

constexpr int SIZE = 192;
constexpr double MIDDLE = SIZE / 2.0;

/// White type centred on `y`, shrunk to fit the badge.
void WriteCentred(const Sheet& sheet, const char* text, int pixels, double y) {
    PangoLayout* layout = pango_cairo_create_layout(sheet.cairo);
    const auto markup = fmt::format("<span font='Noto Sans CJK JP Black {}px'>{}</span>", pixels, text);
    pango_layout_set_markup(layout, markup.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // The word may take 192 - 44 = 148 pixels: one 200 wide is drawn at 0.74, and a narrower one
    // keeps its size.
    const double scale = std::min(1.0, (SIZE - 44.0) / width);
    cairo_save(sheet.cairo);
    // Half of the scaled size is subtracted, so the word stays centred when it shrinks. The
    // layout's top left corner then lies at the origin.
    cairo_translate(sheet.cairo, MIDDLE - width * scale / 2, y - height * scale / 2);
    cairo_scale(sheet.cairo, scale, scale);
    // A dark edge keeps the word readable on any badge.
    pango_cairo_layout_path(sheet.cairo, layout);
    cairo_set_source_rgba(sheet.cairo, 0.1, 0.03, 0.2, 0.55);
    cairo_set_line_width(sheet.cairo, 7);
    // The path is kept for the fill, which covers the inner half of the stroke and leaves about
    // 3.5 units of edge outside the letters.
    cairo_stroke_preserve(sheet.cairo);
    cairo_set_source_rgb(sheet.cairo, 1, 1, 1);
    cairo_fill(sheet.cairo);
    // This also brings back the ink that was set before the call.
    cairo_restore(sheet.cairo);
    g_object_unref(layout);
}

/// A glossy disc that runs from one colour at the top to another at the bottom.
void Badge(const Sheet& sheet, Rgb top, Rgb bottom) {
    sheet.Glow(MIDDLE, MIDDLE, MIDDLE, top, 0.5);
    sheet.Blend(12, top, SIZE - 12, bottom);
    sheet.Oval(MIDDLE, MIDDLE, MIDDLE - 12, MIDDLE - 12);
    sheet.Ink(WHITE, 0.9);
    cairo_set_line_width(sheet.cairo, 6);
    // The rim is 6 wide at radius 81, so it covers 78 to 84 and ends flush with the disc.
    cairo_arc(sheet.cairo, MIDDLE, MIDDLE, MIDDLE - 15, 0, TURN);
    cairo_stroke(sheet.cairo);
    // The gloss fades out at the middle, exactly where the oval below ends (62 + 34 = 96), so no
    // lower edge shows.
    sheet.Blend(18, WHITE, MIDDLE, WHITE, 0.35, 0);
    sheet.Oval(MIDDLE, 62, 58, 34);
}

void Sparkles(const Sheet& sheet, std::initializer_list<std::array<double, 3>> sparkles) {
    sheet.Ink(WHITE);
    for (const auto& [x, y, radius] : sparkles) sheet.Star(x, y, radius, 4, 0.3);
}

void PaintHeart(const Sheet& sheet) {
    Badge(sheet, 0xff7ab8, 0xe2218f);
    sheet.Ink(WHITE);
    sheet.Heart(MIDDLE, 80, 44);
    Sparkles(sheet, {{52, 52, 10}, {144, 64, 8}});
    WriteCentred(sheet, "LOVE", 40, 142);
}

void PaintStar(const Sheet& sheet) {
    Badge(sheet, 0xffd166, 0xf08a24);
    sheet.Ink(WHITE);
    sheet.Star(MIDDLE, 78, 46, 5, 0.45);
    WriteCentred(sheet, "最高", 44, 142);
}

void PaintClap(const Sheet& sheet) {
    Badge(sheet, 0x5ee6ff, 0x1f8fe0);
    WriteCentred(sheet, "888", 72, 84);
    Sparkles(sheet, {{44, 60, 9}, {150, 48, 11}, {154, 110, 7}});
    WriteCentred(sheet, "拍手", 36, 146);
}

void PaintPenlight(const Sheet& sheet) {
    Badge(sheet, 0xb78bff, 0x5b2fd0);
    const double footX = 76, footY = 150, tipX = 128, tipY = 40;
    // A wide, faint line makes the halo and a narrow one on the same path makes the tube. The dark
    // handle comes last and covers the tube's lower end.
    sheet.Ink(0x3de0f5, 0.35);
    sheet.Line(footX, footY, tipX, tipY, 30);
    sheet.Blend(tipY, WHITE, footY, 0x3de0f5);
    sheet.Line(footX, footY, tipX, tipY, 14);
    sheet.Ink(0x1b1440);
    sheet.Line(footX - 8, footY + 16, footX + 3, footY - 6, 18);
    Sparkles(sheet, {{56, 62, 10}, {150, 96, 9}, {138, 150, 6}});
}

void PaintCrown(const Sheet& sheet) {
    Badge(sheet, 0xff6b6b, 0xb0204a);
    sheet.Ink(0xffd166);
    sheet.Polygon({{46, 118}, {40, 56}, {72, 84}, {96, 44}, {120, 84}, {152, 56}, {146, 118}});
    sheet.Ink(WHITE);
    // The pearls sit on the crown's three upper tips, each centred 2 pixels above its tip.
    for (const double x : {40.0, 96.0, 152.0}) sheet.Oval(x, x == 96 ? 42 : 54, 8, 8);
    WriteCentred(sheet, "神", 44, 150);
}

void PaintFlower(const Sheet& sheet) {
    Badge(sheet, 0x7ff0c4, 0x1faa8a);
    for (int petal = 0; petal < 6; ++petal) {
        // Petals are 60 degrees apart and 30 from the middle, so neighbouring centres are also 30
        // apart and discs of radius 25 overlap. An even number of petals lets the two colours
        // alternate all the way round.
        const double angle = petal * TURN / 6;
        sheet.Ink(petal % 2 ? 0xffc2dc : WHITE);
        sheet.Oval(MIDDLE + 30 * std::cos(angle), MIDDLE + 30 * std::sin(angle), 25, 25);
    }
    sheet.Ink(0xffd166);
    // The petals stop 5 pixels short of the middle, and this disc covers the gap.
    sheet.Oval(MIDDLE, MIDDLE, 20, 20);
}

void PaintNote(const Sheet& sheet) {
    Badge(sheet, 0x6f8bff, 0x2a3aa8);
    sheet.Ink(WHITE);
    sheet.Oval(66, 128, 21, 17);
    sheet.Oval(128, 116, 21, 17);
    // The stem's right edge, 83 + 4.5, meets the right edge of the note head, 66 + 21, to within a
    // pixel.
    sheet.Line(83, 126, 83, 54, 9);
    sheet.Line(145, 114, 145, 42, 9);
    sheet.Polygon({{79, 48}, {149, 34}, {149, 58}, {79, 72}});
    Sparkles(sheet, {{44, 56, 8}, {156, 150, 9}});
}

void PaintEncore(const Sheet& sheet) {
    Badge(sheet, 0xff62a5, 0x8a2be2);
    WriteCentred(sheet, "アンコール", 46, 88);
    sheet.Ink(WHITE);
    for (const double x : {70.0, 96.0, 122.0}) sheet.Oval(x, 132, 6, 6);
}

}  // namespace

void WriteStamps(const Output& output) {
    const std::pair<const char*, void (*)(const Sheet&)> stamps[] = {
        {"heart", PaintHeart}, {"star", PaintStar},     {"clap", PaintClap}, {"penlight", PaintPenlight},
        {"crown", PaintCrown}, {"flower", PaintFlower}, {"note", PaintNote}, {"encore", PaintEncore},
    };
    for (const auto& [name, paint] : stamps) {
        // A new sheet for each stamp keeps ink and line width from carrying over to the next.
        const Sheet sheet(SIZE, SIZE);
        paint(sheet);
        sheet.SaveTo(output.builtIn / "UI/LiveUI/Stamps" / (std::string("stamp_") + name + ".png"));
    }
}

}  // namespace sample_content
