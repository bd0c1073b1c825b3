/*
 * Computes two short animations per title, pixel by pixel and without Cairo. SaveVideo receives a
 * Video whose paint callback fills a buffer for a given time, and the callback forwards to
 * PaintStars or PaintWaves with the title's Look. Both painters start from the Ground colour, add
 * light to it and hand the sum to Put, which clamps it. A frame depends on nothing but the look
 * and the time.
 */
#include <cmath>
#include <numbers>

#include "sample_content/pictures/pictures.h"
#include "sample_content/video/video_writer.h"

namespace sample_content {
namespace {

constexpr int W = 256, H = 144;

// Channels are fractions, unlike the packed Rgb of sheet.h. Sums of light may pass 1 until Put
// clamps them.
struct Rgb {
    double r, g, b;
};

/// Each title in its own colours: the accent of its cover, and a second one.
struct Look {
    const char* title;
    Rgb accent, second;
};
constexpr Look LOOKS[] = {{"Corvi", {1.0, 0.36, 0.62}, {0.3, 0.85, 1.0}},
                          {"Lumen", {0.55, 0.5, 1.0}, {1.0, 0.8, 0.35}}};

// Four bytes make a pixel, so column 2 of row 1 starts at (256 + 2) * 4 = 1032. The fourth byte is
// left as it was. The caller must stay within W and H, because the span does not check the index.
void Put(std::span<std::uint8_t> pixels, int column, int row, Rgb colour) {
    auto* pixel = &pixels[(static_cast<std::size_t>(row) * W + column) * 4];
    pixel[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0, 1.0) * 255);
    pixel[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0, 1.0) * 255);
    pixel[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0, 1.0) * 255);
}

Rgb Ground(double v) { return {0.03 + 0.03 * v, 0.03 + 0.02 * v, 0.12 + 0.12 * v}; }

/// A ring of stars that turns and breathes, in the title's accent.
void PaintStars(const Look& look, double time, std::span<std::uint8_t> pixels) {
    constexpr int STARS = 12;
    for (int row = 0; row < H; ++row)
        for (int column = 0; column < W; ++column) {
            // Coordinates are taken at pixel centres and run from -0.5 to 0.5, so the ring turns
            // about the middle. Ground wants 0 to 1, hence the 0.5 added back below.
            const double u = (column + 0.5) / W - 0.5, v = (row + 0.5) / H - 0.5;
            Rgb colour = Ground(v + 0.5);
            for (int star = 0; star < STARS; ++star) {
                const double angle = time * 0.6 + star * 2 * std::numbers::pi / STARS;
                const double radius = 0.28 + 0.04 * std::sin(time * 2 + star);
                // The factor 1.78 is close to 256/144 and turns a share of the width into a share
                // of the height, which keeps the stars round. The ring itself stays wider than it
                // is high.
                const double du = (u - radius * std::cos(angle)) * 1.78, dv = v - radius * std::sin(angle) * 0.9;
                // The light falls to 1/e at a distance of sqrt(1/1800), about 0.024 of the height
                // or 3.4 pixels.
                const double glow = std::exp(-(du * du + dv * dv) * 1800);
                const Rgb& tint = star % 2 ? look.second : look.accent;
                colour = {colour.r + glow * tint.r, colour.g + glow * tint.g, colour.b + glow * tint.b};
            }
            const double centre = std::exp(-(u * u * 3.2 + v * v) * 30) * (0.5 + 0.5 * std::sin(time * 3));
            colour = {colour.r + centre * look.accent.r * 0.6, colour.g + centre * look.accent.g * 0.6,
                      colour.b + centre * look.accent.b * 0.6};
            Put(pixels, column, row, colour);
        }
}

/// Two bands of light that sweep across, one in each of the title's colours.
void PaintWaves(const Look& look, double time, std::span<std::uint8_t> pixels) {
    for (int row = 0; row < H; ++row)
        for (int column = 0; column < W; ++column) {
            const double u = (column + 0.5) / W, v = (row + 0.5) / H;
            Rgb colour = Ground(v);
            // The band is brightest where `v` meets the sine curve and falls to 1/e at 1/14 of the
            // height, about 10 pixels, from it. The time has the opposite sign in the second band,
            // so the two travel in opposite directions.
            const double first = std::exp(-std::pow((v - 0.5 - 0.25 * std::sin(u * 6 + time * 2)) * 14, 2));
            const double second = std::exp(-std::pow((v - 0.5 - 0.2 * std::sin(u * 5 - time * 1.6 + 1)) * 18, 2));
            colour = {colour.r + first * look.accent.r + second * look.second.r,
                      colour.g + first * look.accent.g + second * look.second.g,
                      colour.b + first * look.accent.b + second * look.second.b};
            Put(pixels, column, row, colour);
        }
}

}  // namespace

void WritePromotionalVideos(const Output& output) {
    for (const auto& look : LOOKS) {
        // The inner lambda copies `paint`, a parameter that is gone once this lambda returns. It
        // may hold `look` by reference, because that is an element of the static LOOKS.
        const auto video = [&](void (*paint)(const Look&, double, std::span<std::uint8_t>)) {
            return Video{
                .width = W,
                .height = H,
                .framesPerSecond = 12,
                .seconds = 6,
                .paint = [&look, paint](double time, std::span<std::uint8_t> pixels) { paint(look, time, pixels); }};
        };
        SaveVideo(output.Title(look.title) / "Videos" / "PromoStars.mp4", video(PaintStars));
        SaveVideo(output.Title(look.title) / "Videos" / "PromoWaves.mp4", video(PaintWaves));
    }
}

}  // namespace sample_content
