/*
 * Paints three white icons and a looping movie of a concert hall. WriteEventTypeIcons sets the ink
 * and lets each icon painter draw on a fresh transparent sheet. For the movie, SaveVideo is given
 * PaintMovieFrame, which maps the time to an angle, has PaintHall draw the scene and copies the
 * pixels out. Each frame starts a new Sheet with the same seed, so the random layout repeats and
 * only the angle moves things.
 */
#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"
#include "sample_content/video/video_writer.h"

namespace sample_content {
namespace {

constexpr int ICON_SIZE = 96;
constexpr int WIDTH = 360, HEIGHT = 668;
constexpr double MOVIE_SECONDS = 8;
constexpr Rgb LIGHTS[] = {0xff4fa3, 0x38e1ff, 0xa88bf0};

void PaintNotes(const Sheet& sheet) {
    sheet.Oval(24, 72, 15, 13);
    sheet.Oval(68, 64, 15, 13);
    sheet.Line(35, 70, 35, 24, 8);
    sheet.Line(79, 62, 79, 16, 8);
    // The beam runs from 31 to 83, the outer edges of the two 8-wide stems at 35 and 79.
    sheet.Polygon({{31, 18}, {83, 8}, {83, 28}, {31, 38}});
}

void PaintMicrophone(const Sheet& sheet) {
    // Round caps turn this short, thick line into a capsule from y = 7 to y = 59.
    sheet.Line(48, 22, 48, 44, 30);
    cairo_set_line_width(sheet.cairo, 7);
    cairo_arc(sheet.cairo, 48, 44, 27, 0, TURN / 2);
    cairo_stroke(sheet.cairo);
    sheet.Line(48, 72, 48, 88, 7);
}

void PaintSpeechBubble(const Sheet& sheet) {
    sheet.Oval(48, 42, 42, 33);
    sheet.Polygon({{22, 62}, {14, 90}, {48, 72}});
    // From here on shapes erase to transparent, which cuts the heart out of the bubble. The
    // operator stays set, so this has to come last.
    cairo_set_operator(sheet.cairo, CAIRO_OPERATOR_CLEAR);
    sheet.Heart(48, 43, 17);
}

/// Everything moves in whole turns, so that the movie loops.
void PaintHall(Sheet& sheet, double turn) {
    sheet.Blend(0, 0x080b22, HEIGHT, 0x34195f);
    cairo_paint(sheet.cairo);
    for (int beam = 0; beam < 6; ++beam) {
        const double top = WIDTH * (beam + 0.5) / 6;
        const double foot = top + 150 * std::sin(turn + beam * 2.1);
        sheet.Blend(0, LIGHTS[beam % 3], 480, LIGHTS[beam % 3], 0.34, 0);
        sheet.Polygon({{top - 3, 0}, {top + 3, 0}, {foot + 55, 480}, {foot - 55, 480}});
    }
    sheet.Glow(WIDTH / 2.0, 400, 230, 0xb44fe0, 0.3 + 0.08 * std::sin(turn * 4));
    for (int spark = 0; spark < 36; ++spark) {
        // A spark that starts at 0.7 is at 0.2 after half a loop. The sine below makes it
        // invisible at 0 and 1, which hides its jump back to the start.
        const double x = sheet.Random(0, WIDTH), life = std::fmod(sheet.Random(0, 1) + turn / TURN, 1);
        sheet.Ink(WHITE, 0.7 * std::sin(life * TURN / 2));
        sheet.Star(x + 8 * std::sin(turn * 2 + spark), sheet.Random(120, 420) - 110 * life, sheet.Random(1.5, 4), 4,
                   0.35);
    }
    // Rows go from far to near, so nearer ones cover those behind: `size` grows from 5 to 40 and
    // `base` from 418 to 600.
    for (int row = 0; row < 8; ++row) {
        const double size = 5 + row * row * 0.5 + row * 1.5, base = 392 + size * 5.2;
        for (double x = sheet.Random(-size, 0); x < WIDTH + size; x += size * sheet.Random(1, 1.5)) {
            const double lean = 0.45 * std::sin(turn * 6 + sheet.Random(0, 0.9));
            const double y = base + sheet.Random(-size, size) / 3;
            const double tipX = x + size * std::sin(lean), tipY = y - size * std::cos(lean);
            // Truncating a value below 2.4 gives 0 or 1 about 42% of the time each, and 2 only
            // about 17%.
            const Rgb light = LIGHTS[static_cast<int>(sheet.Random(0, 2.4))];
            sheet.Ink(light, 0.16);
            sheet.Line(x, y, tipX, tipY, size * 0.55);
            sheet.Blend(tipY, WHITE, y, light, 0.95, 0.9);
            sheet.Line(x, y, tipX, tipY, size * 0.15);
            sheet.Ink(0x0c0a26);
            sheet.Oval(x + size * 0.3, y + size * 0.6, size * 0.36, size * 0.4);
            sheet.Oval(x + size * 0.3, y + size * 1.6, size * 0.62, size * 0.75);
        }
    }
}

void PaintMovieFrame(double time, std::span<std::uint8_t> pixels) {
    Sheet sheet(WIDTH, HEIGHT);
    PaintHall(sheet, time / MOVIE_SECONDS * TURN);
    cairo_surface_t* surface = cairo_get_target(sheet.cairo);
    cairo_surface_flush(surface);
    // A row takes 360 * 4 bytes without padding, so one copy moves the whole picture. The
    // background is opaque, so Cairo's premultiplied colours need no conversion.
    std::copy_n(cairo_image_surface_get_data(surface), pixels.size(), pixels.data());
    // Cairo has blue first.
    for (std::size_t at = 0; at < pixels.size(); at += 4) std::swap(pixels[at], pixels[at + 2]);
}

}  // namespace

void WriteEventTypeIcons(const Output& output) {
    const std::pair<const char*, void (*)(const Sheet&)> icons[] = {
        {"live", PaintNotes}, {"talklive", PaintMicrophone}, {"Individualtalk", PaintSpeechBubble}};
    for (const auto& [name, paint] : icons) {
        const Sheet sheet(ICON_SIZE, ICON_SIZE);
        sheet.Ink(WHITE);
        paint(sheet);
        sheet.SaveTo(output.builtIn / "UI/Sprite" / (std::string("ticket_genre_") + name + ".png"));
    }
}

void WriteRegistryMovie(const Output& output) {
    SaveVideo(
        output.sample / "movies/registry.mp4",
        {.width = WIDTH, .height = HEIGHT, .framesPerSecond = 24, .seconds = MOVIE_SECONDS, .paint = PaintMovieFrame});
}

}  // namespace sample_content
