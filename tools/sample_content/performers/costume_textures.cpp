/*
 * Paints the textures of the body and the dress and returns each as PNG bytes. The wrapped ones
 * are measured in metres like the model, so a height or distance here is the same as in the mesh;
 * the others use units of their own. Paint goes on in layers, and later calls cover earlier ones,
 * so their order matters.
 */
#include "sample_content/performers/canvas.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

/// About as far as it is round the body, so that a circle stays one.
Canvas Wrap(int width, int height, double girth, Span span) {
    // Zero is the middle of the width. Torso and leg heights fall from top to bottom, which makes
    // the canvas's vertical scale negative and turns the picture the right way up.
    return {width, height, -girth / 2, girth / 2, span.top, span.bottom};
}

/// A row of round tongues along a height.
void Scallops(const Canvas& canvas, double height, double radius, Rgb color) {
    canvas.Ink(color);
    // Neighbours touch, and the ones outside the canvas are lost. A radius of 0.006 covers 0.486
    // to either side, well beyond the leg's 0.12.
    for (int i = -40; i <= 40; ++i) canvas.Oval(2 * radius * i, height, radius, radius);
}

}  // namespace

std::string BodiceTexture(const Design& design) {
    const Canvas bodice = Wrap(1024, 768, 0.56, TORSO_SPAN);
    bodice.Fill(LINEN);
    bodice.Band(TORSO_SPAN.top, 1.245, design.skin);
    // The chin's shadow, and a choker.
    bodice.Band(TORSO_SPAN.top, 1.275, 0xe89aa0, 0.5);
    bodice.Fade(1.275, 1.262, 0xe89aa0, 0.5, 0);
    // Covers the edge at 1.245 where skin meets blouse.
    bodice.Band(1.256, 1.24, design.dressDark);
    bodice.Ink(0xd9cfee);
    for (const double x : {-0.036, -0.022, 0.022, 0.036}) bodice.Line(x, 1.22, x, 1.08, 0.0015);

    // A waistcoat over the blouse.
    for (const double side : {-1, 1}) {
        cairo_move_to(bodice.cairo, 0, 0.9);
        cairo_line_to(bodice.cairo, 0, 1.078);
        cairo_curve_to(bodice.cairo, 0.04 * side, 1.09, 0.062 * side, 1.13, 0.07 * side, 1.23);
        // The outer edge lies at 0.3, past the canvas's 0.28, so its gold stroke does not show.
        cairo_line_to(bodice.cairo, 0.3 * side, 1.23);
        cairo_line_to(bodice.cairo, 0.3 * side, 0.9);
        bodice.Blend(1.15, design.dress, 0.85, design.dressDark);
        cairo_fill_preserve(bodice.cairo);
        bodice.Ink(GOLD);
        cairo_set_line_width(bodice.cairo, 0.005);
        cairo_stroke(bodice.cairo);
    }
    for (const double side : {-1, 1}) {
        bodice.Ink(design.dressDark);
        bodice.Line(0.085 * side, 1.1, 0.065 * side, 0.98, 0.002);
        bodice.Ink(GOLD);
        for (const double height : {1.064, 1.04, 1.016}) bodice.Oval(0.024 * side, height, 0.0062, 0.0058);
    }
    bodice.Band(1, 0.92, GOLD);
    bodice.Band(0.997, 0.92, design.ribbon);
    return bodice.Png();
}

std::string ArmTexture(const Design& design) {
    const Canvas arm = Wrap(128, 512, 0.3, ARM_SPAN);
    arm.Fill(LINEN);
    arm.Ink(design.underskirt, 0.45);
    for (int i = -5; i <= 5; ++i) arm.Line(0.03 * i, 0.05, 0.03 * i, 0.2, 0.007);
    arm.Band(0.2, 0.221, design.dress);
    arm.Band(0.221, design.gloveTop, design.skin);
    arm.Band(design.gloveTop, design.gloveTop + 0.022, design.dress);
    // Beyond the gold the linen of the fill remains, and makes the glove.
    arm.Band(design.gloveTop + 0.022, design.gloveTop + 0.027, GOLD);
    return arm.Png();
}

std::string LegTexture(const Design& design) {
    const Canvas leg = Wrap(256, 1024, 0.24, LEG_SPAN);
    leg.Fill(design.skin);
    leg.Band(LEG_SPAN.top, 0.75, LINEN);
    leg.Band(design.stockingTop, 0, design.stockings);
    Scallops(leg, design.stockingTop, 0.006, design.stockings);
    leg.Band(design.stockingTop - 0.012, design.stockingTop - 0.022, design.ribbon);
    // The skirt's shadow.
    leg.Band(LEG_SPAN.top, design.hem - 0.02, 0xa070b0, 0.3);
    leg.Fade(design.hem - 0.02, design.hem - 0.06, 0xa070b0, 0.3, 0);

    // The lower edge of the cuff that Leg models, with 1 mm to spare.
    const double cuff = design.bootTop - 0.041;
    leg.Band(cuff, LEG_SPAN.bottom, design.boots);
    leg.Band(design.bootTop + 0.003, cuff, design.dress);
    leg.Band(cuff + 0.007, cuff, GOLD);
    leg.Band(0.016, LEG_SPAN.bottom, design.dressDark);
    // Each crossing ends where the next begins, 0.032 lower. With a bootTop of 0.385 the cuff is
    // at 0.344, and 0.204 / 0.032 = 6.4 gives seven crossings.
    for (int lace = 0; lace < (cuff - 0.14) / 0.032; ++lace) {
        const double height = cuff - 0.008 - 0.032 * lace;
        leg.Ink(design.ribbon);
        for (const double side : {-0.016, 0.016}) leg.Line(side, height, -side, height - 0.032, 0.004);
        leg.Ink(GOLD);
        for (const double side : {-0.016, 0.016}) leg.Oval(side, height, 0.0035, 0.0035);
    }
    return leg.Png();
}

std::string SkirtTexture(const Design& design) {
    // From the bottom of a fold to its ridge.
    const Canvas skirt(64, 384, 0, 1, 0, 6);
    skirt.Fill(design.dress);
    skirt.Fade(0, 3, design.dressDark, 0.6, 0);
    skirt.Ink(design.dressDark, 0.55);
    skirt.Polygon({{0, 0}, {0.1, 0}, {0.3, 6}, {0, 6}});
    skirt.Band(5.25, 5.4, GOLD);
    skirt.Band(5.6, 6, LINEN);
    skirt.Ink(design.emblem == Design::Emblem::Star ? LINEN : GOLD);
    // The emblem's centre lies where Tier puts the ridge, at 0.98. The half that fits here is
    // completed by the same texture running back on the fold's other side.
    skirt.Star(0.98, 4.55, 0.42, design.emblem == Design::Emblem::Star ? 5 : 4, 0.42);
    skirt.Oval(0.98, 3.6, 0.1, 0.08);
    return skirt.Png();
}

std::string FrillTexture(unsigned cloth, unsigned edging) {
    const Canvas frill(16, 64, 0, 1, 0, 1);
    frill.Fill(cloth);
    frill.Ink(0x7860b0, 0.18);
    frill.Polygon({{0, 0}, {0.2, 0}, {0.4, 1}, {0, 1}});
    frill.Band(0.88, 1, edging);
    return frill.Png();
}

std::string RibbonTexture() {
    const Canvas ribbon(64, 64, -2, 2, 0, 1);
    ribbon.Fill(WHITE);
    // The crease that runs out of a knot.
    ribbon.Ink(0x504090, 0.35);
    // A unit is 16 pixels across but 64 down, so the crease is 16 pixels wide and 32 long.
    ribbon.Polygon({{-0.5, 0}, {0.5, 0}, {0, 0.5}});
    return ribbon.Png();
}

}  // namespace sample_content
