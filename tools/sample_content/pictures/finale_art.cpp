/*
 * Draws the pictures with cairo, each on a fresh Sheet, and computes the video pixel by pixel from
 * the time alone. The painters share only constants, so WriteFinaleArt could call them in any
 * order. The sign, curtain, ring and video are the same for both venues and are saved under each
 * venue's title, while the stills and the star sheet are saved once, by name.
 */
#include <cmath>

#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"
#include "sample_content/video/video_writer.h"

namespace sample_content {
namespace {

// The last song's own pictures: the neon sign over the big screen, the pictures that the side screens and the star
// surface fetch from cloud storage, and the light show that the big screen plays.

constexpr Rgb PINK = 0xff4fa0;
constexpr Rgb CYAN = 0x22e0c8;
constexpr Rgb AMBER = 0xffa83d;
constexpr Rgb NIGHT = 0x0a0820;

struct Venue {
    const char* title;
    const char* scene;
};
constexpr Venue VENUES[] = {{"Corvi", "StarlightHall"}, {"Lumen", "MoonlightLounge"}};

/// "ありがとう" in neon, 4 by 2 cells: cell 0 unlit, 1 to 5 a letter more each, 6 lit in pink, 7 lit in cyan.
void WriteSign(const Output& output) {
    constexpr int CELL_W = 320, CELL_H = 160;
    constexpr const char* LETTERS[] = {"あ", "り", "が", "と", "う"};
    const Sheet sheet(CELL_W * 4, CELL_H * 2);
    for (int cell = 0; cell < 8; ++cell) {
        // Cells run along the rows: cell 6 lands in column 2 of row 1, with its corner at 640,
        // 160.
        const int column = cell % 4, row = cell / 4;
        const double left = column * CELL_W, top = row * CELL_H;
        // Cells 0 to 5 light as many letters as their number, and the frame shines only when all
        // five are lit. Cell 3 has three bright letters in a dull frame.
        const int lit = cell >= 6 ? 5 : cell;
        const Rgb glow = cell == 7 ? CYAN : PINK;
        sheet.Ink(NIGHT);
        cairo_rectangle(sheet.cairo, left + 6, top + 6, CELL_W - 12, CELL_H - 12);
        cairo_fill(sheet.cairo);
        sheet.Ink(lit == 5 ? glow : 0x3a2a50);
        cairo_set_line_width(sheet.cairo, 5);
        cairo_rectangle(sheet.cairo, left + 14, top + 14, CELL_W - 28, CELL_H - 28);
        cairo_stroke(sheet.cairo);
        for (int letter = 0; letter < 5; ++letter) {
            const double x = left + 30 + letter * 54;
            const bool on = letter < lit;
            if (on) sheet.Glow(x + 25, top + 82, 34, glow, 0.55);
            sheet.Ink(on ? WHITE : 0x4a3a66);
            sheet.Write(LETTERS[letter], "Noto Sans CJK JP Bold 50px", x, top + 104, 56);
        }
    }
    for (const auto& venue : VENUES)
        sheet.SaveTo(output.Title(venue.title) / "Scenes" / (std::string(venue.scene) + ".bundle") / "Pictures" /
                     "FinaleSign.png");
}

/// Velvet folds with a gold fringe, for the curtain over the big screen.
void WriteCurtain(const Output& output) {
    constexpr int W = 512, H = 288, FOLDS = 14;
    const Sheet sheet(W, H);
    for (int fold = 0; fold < FOLDS; ++fold) {
        // Fourteen folds share 512 pixels, about 36.6 each. As most edges fall between pixels, the
        // rectangle below is one pixel wider than the fold, so that no seam shows.
        const double left = fold * double(W) / FOLDS, width = double(W) / FOLDS;
        cairo_pattern_t* shade = cairo_pattern_create_linear(left, 0, left + width, 0);
        cairo_pattern_add_color_stop_rgb(shade, 0, 0.22, 0.02, 0.10);
        cairo_pattern_add_color_stop_rgb(shade, 0.45, 0.78, 0.10, 0.36);
        cairo_pattern_add_color_stop_rgb(shade, 1, 0.22, 0.02, 0.10);
        cairo_set_source(sheet.cairo, shade);
        cairo_rectangle(sheet.cairo, left, 0, width + 1, H);
        cairo_fill(sheet.cairo);
        // Cairo holds its own reference to a source that is set, so this gives up only the one
        // from creating it.
        cairo_pattern_destroy(shade);
    }
    sheet.Blend(H - 26, 0xffd070, H, 0xa06010);
    cairo_rectangle(sheet.cairo, 0, H - 26, W, 26);
    cairo_fill(sheet.cairo);
    for (int tassel = 0; tassel < 32; ++tassel) sheet.Oval((tassel + 0.5) * W / 32.0, H - 4, 5, 4);
    for (const auto& venue : VENUES)
        sheet.SaveTo(output.Title(venue.title) / "Scenes" / (std::string(venue.scene) + ".bundle") / "Pictures" /
                     "FinaleCurtain.png");
}

/// Two soft rings of light, white on black, which the floor's additive quad tints.
void WriteRing(const Output& output) {
    constexpr int SIZE = 512;
    const Sheet sheet(SIZE, SIZE);
    sheet.Ink(0);
    cairo_paint(sheet.cairo);
    // Both numbers are fractions of SIZE. The light peaks at the radius and fades to nothing two
    // widths to either side: the inner ring runs from 133 to 174 pixels, brightest near 154.
    // Beyond its ends a gradient keeps its end colours, which are clear here, so painting the
    // whole sheet leaves the rest as it was.
    for (const auto& [radius, width] : {std::pair{0.46, 0.035}, {0.3, 0.02}}) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(SIZE / 2.0, SIZE / 2.0, (radius - width * 2) * SIZE,
                                                            SIZE / 2.0, SIZE / 2.0, (radius + width * 2) * SIZE);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(sheet.cairo, glow);
        cairo_paint(sheet.cairo);
        cairo_pattern_destroy(glow);
    }
    for (const auto& venue : VENUES)
        sheet.SaveTo(output.Title(venue.title) / "Scenes" / (std::string(venue.scene) + ".bundle") / "Pictures" /
                     "FinaleRing.png");
}

/// A still for a side screen, 16:9.
void WriteStill(const Output& output, const char* name, const char* line, const char* small, Rgb accent) {
    constexpr int W = 1024, H = 576;
    Sheet sheet(W, H, 7);
    sheet.Blend(0, NIGHT, H, 0x2a1260);
    cairo_paint(sheet.cairo);
    for (int star = 0; star < 40; ++star)
        sheet.Glow(sheet.Random(0, W), sheet.Random(0, H), sheet.Random(6, 22), star % 2 ? accent : WHITE, 0.5);
    sheet.Glow(W / 2.0, H / 2.0, 360, accent, 0.35);
    sheet.Ink(WHITE);
    sheet.Write(line, "Noto Sans CJK JP Bold 120px", 80, 320, W - 160, 4);
    sheet.Ink(accent);
    sheet.Write(small, "Noto Sans CJK JP Bold 40px", 84, 420, W - 168, 6);
    sheet.Heart(W - 130, 120, 50);
    sheet.SaveAs(output, name);
}

/// 8 by 8 frames of a star that turns and breathes, which the star surface loops.
void WriteStarSheet(const Output& output) {
    constexpr int CELL = 128;
    const Sheet sheet(CELL * 8, CELL * 8);
    for (int frame = 0; frame < 64; ++frame) {
        const int column = frame % 8, row = frame / 8;
        const double x = (column + 0.5) * CELL, y = (row + 0.5) * CELL, phase = frame / 64.0 * TURN;
        // This stays between 0.3 and 0.42 of a cell, so the star does not reach into its
        // neighbours. It swings twice per loop and ends where it began.
        const double radius = CELL * (0.36 + 0.06 * std::sin(phase * 2));
        sheet.Glow(x, y, CELL * 0.5, frame % 16 < 8 ? PINK : CYAN, 0.6);
        cairo_save(sheet.cairo);
        cairo_translate(sheet.cairo, x, y);
        // A fifth of TURN over the whole loop brings a five-pointed star onto itself, so frame 63
        // leads into frame 0 without a jump.
        cairo_rotate(sheet.cairo, phase / 5);
        sheet.Blend(-radius, WHITE, radius, AMBER);
        sheet.Star(0, 0, radius, 5, 0.45);
        cairo_restore(sheet.cairo);
    }
    sheet.SaveAs(output, "finale-star");
}

/// Beams that sweep over a night sky and rings that beat at 120 a minute, in the song's three colours.
void PaintLightShow(double time, std::span<std::uint8_t> pixels, int width, int height) {
    constexpr Rgb COLORS[] = {PINK, CYAN, AMBER};
    // The pulse is 1 on the beat and has fallen to about 0.14 halfway to the next.
    const double beat = time * 2, pulse = std::exp(-4 * (beat - std::floor(beat)));
    const Rgb ring = COLORS[static_cast<int>(beat) % 3];
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const double u = (column + 0.5) / width - 0.5, v = (row + 0.5) / height - 0.5;
            // The factor is about 16:9, the shape of the frame, and makes the rings round rather
            // than oval.
            const double distance = std::hypot(u * 1.78, v);
            double r = 0.04, g = 0.03, b = 0.12 + 0.1 * (v + 0.5);
            for (int beam = 0; beam < 3; ++beam) {
                // Each beam pivots about a point where v is 0.5, at the edge of the last row, and
                // swings up to 0.8 radians either way. The 2.1 keeps the three out of step.
                const double angle = std::sin(time * 0.7 + beam * 2.1) * 0.8;
                // This is the distance at right angles from the beam's middle line. At 1/30 the
                // light is down from 0.8 to about 0.29.
                const double across = std::abs((u - (beam - 1) * 0.3) * std::cos(angle) + (v - 0.5) * std::sin(angle));
                const double light = std::exp(-across * across * 900) * 0.8;
                r += light * ((COLORS[beam] >> 16) & 255) / 255;
                g += light * ((COLORS[beam] >> 8) & 255) / 255;
                b += light * (COLORS[beam] & 255) / 255;
            }
            // Within each beat the ring's radius grows from 0.08 to 0.58 while the pulse dims it;
            // halfway it is 0.33.
            const double wave =
                std::exp(-std::pow((distance - 0.08 - (beat - std::floor(beat)) * 0.5) * 18, 2)) * pulse;
            r += wave * ((ring >> 16) & 255) / 255;
            g += wave * ((ring >> 8) & 255) / 255;
            b += wave * (ring & 255) / 255;
            // A pixel has four bytes, of which the fourth is left as it came. Widening the row
            // first makes the product a size_t rather than an int.
            auto* pixel = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
            // Where beams and ring cross, the sum can pass 1, and the scaled value would no longer
            // fit a byte. All the terms are positive, so there is no lower limit to apply.
            pixel[0] = static_cast<std::uint8_t>(std::min(r, 1.0) * 255);
            pixel[1] = static_cast<std::uint8_t>(std::min(g, 1.0) * 255);
            pixel[2] = static_cast<std::uint8_t>(std::min(b, 1.0) * 255);
        }
}

void WriteLightShow(const Output& output) {
    constexpr int W = 256, H = 144;
    // At 12 frames a second, 28 seconds make 336 frames.
    const Video video{.width = W,
                      .height = H,
                      .framesPerSecond = 12,
                      .seconds = 28,
                      .paint = [](double time, std::span<std::uint8_t> pixels) { PaintLightShow(time, pixels, W, H); }};
    for (const auto& venue : VENUES) SaveVideo(output.Title(venue.title) / "Videos" / "FinaleLights.mp4", video);
}

}  // namespace

void WriteFinaleArt(const Output& output) {
    WriteSign(output);
    WriteCurtain(output);
    WriteRing(output);
    WriteStill(output, "finale-thanks", "ありがとう!", "FINALE  ―  また会おうね", PINK);
    WriteStill(output, "finale-encore", "アンコール!", "最後まで一緒に歌おう", CYAN);
    WriteStarSheet(output);
    WriteLightShow(output);
}

}  // namespace sample_content
