/*
 * Paints round-headed animals in layers and saves them as square icons and as a thank-you banner.
 * An entry of MASCOTS gives the colours, the ear shape and the eye style, and Paint turns it into
 * shapes at a given place and scale. WriteIcon sets one animal on a blended ground, while
 * WriteThanks groups three over drifting hearts. Every picture gets a Sheet of its own, painted
 * from back to front and then saved.
 */
#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"

namespace sample_content {
namespace {

constexpr Rgb DARK = 0x3a2a48, BLUSH = 0xff8fae, PINK = 0xff4f9a;

enum class Ears { Pointed, Long, Round, Tuft };

struct Mascot {
    Rgb ground, fur, earColor;
    Ears ears;
    bool beams;
};

// The order matters: WriteMascots numbers the icons by position, from icon-1 to icon-6, and
// WriteThanks takes the first three by index.
constexpr Mascot MASCOTS[] = {
    {0x8a6cf0, 0xfff6ea, 0xfff6ea, Ears::Pointed, false}, {0x4fc3f7, 0xffe066, 0xffc933, Ears::Tuft, false},
    {0xff8fbf, WHITE, WHITE, Ears::Long, true},           {0x3a4bb0, 0xffab5c, 0xe8803a, Ears::Pointed, true},
    {0x45cfae, 0xd9a273, 0xb9804f, Ears::Round, false},   {0xffc95c, WHITE, DARK, Ears::Round, true},
};

/// It fills a circle of radius 128 times `scale`, and its body runs out at the bottom.
void Paint(const Sheet& sheet, const Mascot& mascot, double x, double y, double scale) {
    cairo_t* cairo = sheet.cairo;
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, scale, scale);
    for (const double side : {-1, 1}) {
        // The full ear comes first and the inner one, at 0.55, lies on it: a pointed ear has its
        // outer tip at (70, -90) and its inner tip at (63.7, -67.5). A tuft ignores `size`, so its
        // second pass repeats the same line in the same colour.
        for (const double size : {1.0, 0.55}) {
            sheet.Ink(size == 1 || mascot.ears == Ears::Tuft ? mascot.earColor : BLUSH);
            if (mascot.ears == Ears::Long) sheet.Oval(side * 33, -66, 20 * size, 48 * std::sqrt(size));
            if (mascot.ears == Ears::Round) sheet.Oval(side * 58, -46, 28 * size, 28 * size);
            if (mascot.ears == Ears::Tuft) sheet.Line(0, -45, side * 12, -72, 14);
            if (mascot.ears == Ears::Pointed)
                sheet.Polygon({{side * (48 + 30 * size), -5},
                               {side * (56 + 14 * size), -40 - 50 * size},
                               {side * (48 - 36 * size), -45}});
        }
    }
    sheet.Ink(mascot.fur);
    // The head follows the ears and the body, so that it hides the roots of both.
    sheet.Oval(0, 130, 60, 66);
    sheet.Oval(0, 16, 84, 70);
    for (const double side : {-1, 1}) {
        sheet.Ink(BLUSH, 0.6);
        sheet.Oval(side * 54, 38, 15, 10);
        sheet.Ink(PINK);
        sheet.Polygon({{0, 96}, {side * 26, 83}, {side * 26, 109}});
        sheet.Ink(DARK);
        cairo_set_line_width(cairo, 4.5);
        cairo_arc(cairo, side * 8, 34, 8, 0, TURN / 2);
        // Without a new sub-path, cairo_arc would join the end of the mouth to the start of the
        // eye with a line.
        cairo_new_sub_path(cairo);
        if (mascot.beams) cairo_arc(cairo, side * 35, 19, 11, TURN / 2, TURN);
        cairo_stroke(cairo);
        if (mascot.beams) continue;
        sheet.Oval(side * 35, 14, 10, 12);
        sheet.Ink(WHITE);
        // The highlight is shifted by +3 in both eyes, not mirrored, so the light seems to come
        // from one side.
        sheet.Oval(side * 35 + 3, 9, 4, 4);
    }
    sheet.Ink(mascot.ears == Ears::Tuft ? 0xff8a3d : DARK);
    sheet.Oval(0, 29, mascot.ears == Ears::Tuft ? 13 : 6, mascot.ears == Ears::Tuft ? 8 : 4.5);
    cairo_restore(cairo);
}

void WriteIcon(const Output& output, const std::string& name, const Mascot& mascot, bool hasHearts = false) {
    Sheet sheet(256, 256);
    // The blend starts far above the picture, so the top edge is already 500/700, about 71%, of
    // the way to the ground colour. Below 200 it stays at that colour.
    sheet.Blend(-500, WHITE, 200, mascot.ground);
    cairo_paint(sheet.cairo);
    Paint(sheet, mascot, 128, 132, 1);
    sheet.Ink(hasHearts ? PINK : WHITE, 0.9);
    for (const double x : {26, 230}) hasHearts ? sheet.Heart(x, 95, 17) : sheet.Star(x, 104, 11, 4, 0.3);
    sheet.SaveAs(output, name);
}

void WriteThanks(const Output& output) {
    Sheet sheet(960, 540);
    sheet.Blend(0, 0x4a2399, 540, 0xff6fae);
    cairo_paint(sheet.cairo);
    sheet.Glow(480, 420, 480, 0xffe0a0, 0.7);
    for (int heart = 0; heart < 36; ++heart) {
        sheet.Ink(WHITE, sheet.Random(0.08, 0.3));
        sheet.Heart(heart * 27, sheet.Random(0, 480), sheet.Random(8, 26));
    }
    Paint(sheet, MASCOTS[0], 220, 410, 1.15);
    Paint(sheet, MASCOTS[1], 740, 410, 1.15);
    // The middle one is larger and painted last, so that it stands in front of its neighbours.
    Paint(sheet, MASCOTS[2], 480, 380, 1.35);
    sheet.Ink(WHITE);
    sheet.Write("Thank you!", "Noto Serif CJK JP Bold 130px", 170, 165, 620);
    sheet.SaveAs(output, "offer-thanks");
}

}  // namespace

void WriteMascots(const Output& output) {
    for (int number = 0; const Mascot& mascot : MASCOTS) WriteIcon(output, fmt::format("icon-{}", ++number), mascot);
    WriteIcon(output, "offer-negative", {0x7f92d8, WHITE, WHITE, Ears::Long, false});
    WriteIcon(output, "offer-positive", {0xffc2dd, WHITE, WHITE, Ears::Long, true}, true);
    WriteThanks(output);
}

}  // namespace sample_content
