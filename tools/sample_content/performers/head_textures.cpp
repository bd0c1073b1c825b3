/*
 * Paints the textures of the face, eyes, mouth and hair, and returns each as PNG bytes.
 * Coordinates suit the mesh: the face uses the head's millimetres, the hair uses heights on the
 * figure, and the square ones run from -1 to 1. Later shapes cover earlier ones, so the order of
 * calls matters. Brush, blush, highlight and sparkle pass through Stencil, which leaves their
 * shape in the alpha alone.
 */
#include "platform/render/pixels.h"
#include "sample_content/performers/canvas.h"
#include "sample_content/performers/skull.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

constexpr Rgb ROUGE = 0xff7d96;

/// From -1 to 1, with y down.
Canvas Square(int side) { return {side, side, -1, 1, -1, 1}; }

/// White even where it is clear, or its edges would be filtered to grey.
std::string Stencil(const Sheet& sheet) {
    auto pixels = selvik::DecodeImage(sheet.Png());
    for (std::size_t i = 0; i < pixels.rgba.size(); ++i)
        if (i % 4 != 3) pixels.rgba[i] = 255;
    return selvik::EncodePng(pixels);
}

}  // namespace

unsigned Darker(unsigned color, float factor) {
    // The conversion drops fractions: 0x804020 by 0.5 is 0x402010. The factor must lie between 0
    // and 1, as a channel above 255 would spill into its neighbour.
    const glm::uvec3 channels = Vec3(color >> 16, color >> 8 & 0xff, color & 0xff) * factor;
    return channels.r << 16 | channels.g << 8 | channels.b;
}

std::string FaceTexture(const Design& design) {
    const Canvas face(512, 512, -FACE_REACH, FACE_REACH, FACE_REACH, -FACE_REACH);
    face.Fill(design.skin);
    // The fringe's shadow.
    face.Band(FACE_REACH, 52, 0xe89aa0, 0.5);
    // Starts with the 0.5 that the band above it has, so no edge shows at 52.
    face.Fade(52, 22, 0xe89aa0, 0.5, 0);
    face.Haze(52, -33, 36, 22, ROUGE, 0.55);
    face.Haze(50, 22, 34, 14, ROUGE, 0.4);
    face.Haze(0, -63, 11, 5, ROUGE, 0.35);
    face.Haze(0, -37, 8, 8, ROUGE, 0.25);
    face.Ink(0xd98a86);
    face.Oval(0, -39.5, 1.2, 1.5);
    face.Ink(WHITE, 0.8);
    face.Oval(58, -29, 1.8, 1.3);
    return face.Png();
}

std::string IrisTexture(const Design& design, Pupil pupil) {
    const Canvas iris = Square(256);
    iris.Ink(Darker(design.irisDark, 0.7f));
    iris.Oval(0, 0, 0.96, 0.96);
    iris.Blend(-0.6, design.irisDark, 0.3, design.iris);
    iris.Oval(0, 0, 0.87, 0.89);

    // From here on paint lands just where the iris already is and leaves its alpha alone, so the
    // lid's shadow cannot fill the clear corners.
    cairo_set_operator(iris.cairo, CAIRO_OPERATOR_ATOP);
    iris.Blend(0.15, design.irisLight, 0.7, design.irisLight, 0, 1);
    iris.Oval(0, 0.47, 0.64, 0.38);
    iris.Ink(design.irisLight, 0.45);
    for (int ray = -4; ray <= 4; ++ray) {
        const double x = std::sin(ray * 0.36), y = std::cos(ray * 0.36);
        iris.Line(0.55 * x, 0.55 * y, 0.74 * x, 0.76 * y, 0.05);
    }
    iris.Ink(design.irisDark, 0.35);
    iris.Oval(0, -0.03, 0.53, 0.53);
    iris.Ink(Darker(design.irisDark, 0.65f));
    iris.Oval(0, -0.05, 0.33, 0.37);
    // The lid's shadow.
    iris.Fade(-1, -0.2, Darker(design.irisDark, 0.6f), 1, 0);
    // Painted after the lid's shadow, so that the heart keeps its full colour.
    if (pupil == Pupil::Heart) {
        iris.Ink(0xff6fb0);
        iris.Heart(0, 0.05, 0.46);
    }
    return iris.Png();
}

std::string EyeWhiteTexture() {
    // Nothing changes from side to side, so four pixels of width are enough.
    const Canvas white(4, 64, 0, 1, 32, -32);
    white.Fill(WHITE);
    white.Band(32, 13, 0xcfc6ea);
    white.Fade(13, 6, 0xcfc6ea, 1, 0);
    return white.Png();
}

std::string MouthTexture() {
    const Canvas mouth = Square(64);
    mouth.Fill(0xb83a55);
    mouth.Ink(0xff8f9c);
    mouth.Oval(0, 0.85, 0.85, 0.85);
    mouth.Ink(WHITE);
    // AddMouth stretches this texture between the lips, so the white along the upper edge, down to
    // -0.64, moves with the upper lip.
    mouth.Oval(0, -1, 0.9, 0.36);
    return mouth.Png();
}

std::string HairTexture(const Design& design) {
    // A lock's outer side is the middle half.
    const Canvas hair(64, 1024, -2, 2, HAIR_SPAN.top, HAIR_SPAN.bottom);
    hair.Fill(design.hair);
    hair.Fade(1.55, 1.48, design.hairDark, 0.45, 0);
    hair.Fade(1.25, 1, design.hairTips, 0, 1);
    hair.Band(1, HAIR_SPAN.bottom, design.hairTips);
    for (const double side : {-1, 1}) {
        // The strips overlap, so a lock darkens in four steps toward each side: past 1.15 all four
        // lie on each other and cover 1 - 0.78^4 = 0.63.
        for (const double from : {0.7, 0.85, 1.0, 1.15}) {
            hair.Ink(design.hairDark, 0.22);
            hair.Polygon({{from * side, 2}, {2 * side, 2}, {2 * side, 0}, {from * side, 0}});
        }
    }
    hair.Fade(1.5, 1.468, design.hairSheen, 0, 0.35);
    hair.Fade(1.468, 1.44, design.hairSheen, 0.35, 0);
    hair.Ink(design.hairSheen, 0.9);
    for (const auto& [x, reach] : {std::pair(-0.55, 0.008), {-0.05, 0.015}, {0.45, 0.01}})
        hair.Polygon({{x - 0.33, 1.47}, {x, 1.47 + 0.7 * reach}, {x + 0.33, 1.47}, {x, 1.47 - reach}});
    return hair.Png();
}

std::string BrushTexture() {
    // The height of this texture runs across a stroke, so the fades soften the stroke's two long
    // edges.
    const Canvas brush(4, 16, 0, 1, 0, 16);
    brush.Fade(0, 3, WHITE, 0, 1);
    brush.Band(3, 13, WHITE);
    brush.Fade(13, 16, WHITE, 1, 0);
    return Stencil(brush);
}

std::string BlushTexture() {
    const Canvas blush = Square(128);
    blush.Glow(0, 0, 1, WHITE, 1);
    blush.Ink(WHITE, 0.8);
    for (const double x : {-0.36, -0.06, 0.24}) blush.Line(x, 0.25, x + 0.14, -0.25, 0.06);
    return Stencil(blush);
}

std::string HighlightTexture() {
    const Canvas highlight = Square(32);
    // The ink's colour does not matter here, as Stencil turns it white.
    highlight.Oval(0, 0, 0.9, 0.9);
    return Stencil(highlight);
}

std::string SparkleTexture() {
    const Canvas sparkle = Square(64);
    sparkle.Star(0, 0, 0.98, 4, 0.36);
    return Stencil(sparkle);
}

}  // namespace sample_content
