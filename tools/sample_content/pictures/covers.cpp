/*
 * Paints each row of COVERS as one picture, back to front: the lit backdrop, the row's own motif,
 * any singers, the crowd and the lettering. Later layers lie over earlier ones, so the order of
 * the calls shapes the result. Ink and Blend choose the paint for the shapes that follow them. One
 * Sheet goes through all the painters of a cover, so each has to leave cairo's operator and
 * transform as it found them.
 */
#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"

namespace sample_content {
namespace {

constexpr int WIDTH = 960, HEIGHT = 540;
/// Where the motif stands; the lettering has the left half.
constexpr double STAGE_X = 710, STAGE_Y = 235;
constexpr Rgb SHADOW = 0x0c0820;

// In the table `singers` is 0, 1 or 3; WriteCovers adds both side singers for anything above 1.
struct Cover {
    const char* name;
    const char* artist;
    const char* title;
    const char* subtitle;
    Rgb sky, horizon, light, accent;
    void (*paintMotif)(Sheet&, const Cover&);
    int singers;
};

void PaintShootingStars(Sheet& sheet, const Cover& cover) {
    for (int star = 0; star < 7; ++star) {
        const double x = 440 + star * 72, y = sheet.Random(60, 190);
        // The blend is as tall as the tail, from clear at its far end, 100 above, to 0.9 at the
        // star. It has to be set anew for each star because y is random.
        sheet.Blend(y - 100, cover.accent, y, WHITE, 0, 0.9);
        sheet.Line(x + 130, y - 100, x, y, 3);
        sheet.Star(x, y, sheet.Random(9, 18), 5, 0.45);
    }
}

void PaintHeart(Sheet& sheet, const Cover& cover) {
    // The largest comes first, and the smaller ones build up on it: three layers of 0.3 would
    // together cover 0.66 of what is behind.
    for (const double radius : {215, 175, 135}) {
        sheet.Blend(60, WHITE, 420, cover.accent, 0.3, 0.4);
        sheet.Heart(STAGE_X, STAGE_Y + 15, radius);
    }
}

void PaintSpeechBubbles(Sheet& sheet, const Cover& cover) {
    sheet.Blend(90, WHITE, 330, cover.light);
    sheet.Oval(670, 190, 140, 105);
    sheet.Polygon({{590, 260}, {560, 325}, {660, 285}});
    sheet.Ink(cover.sky);
    for (const double x : {615, 670, 725}) sheet.Oval(x, 190, 15, 15);
    sheet.Ink(cover.accent);
    sheet.Oval(795, 325, 105, 82);
    sheet.Polygon({{860, 375}, {890, 430}, {800, 398}});
    sheet.Ink(WHITE);
    sheet.Heart(795, 327, 40);
}

void PaintHalo(Sheet& sheet, const Cover& cover) {
    sheet.Blend(30, cover.accent, 440, cover.light, 0.9, 0.2);
    for (int ray = 0; ray < 60; ++ray) {
        // Every fifth ray is longer, which makes 12 of the 60. They all start at 155, clear of the
        // disc's 140.
        const double x = std::sin(ray * TURN / 60), y = std::cos(ray * TURN / 60), reach = ray % 5 ? 178 : 205;
        sheet.Line(STAGE_X + x * 155, STAGE_Y + y * 155, STAGE_X + x * reach, STAGE_Y + y * reach, 3);
    }
    sheet.Oval(STAGE_X, STAGE_Y, 140, 140);
}

void PaintBalloons(Sheet& sheet, const Cover& cover) {
    for (int balloon = 0; balloon < 9; ++balloon) {
        // The row forms an arch, with the odd balloons 52 lower: balloon 4 is at 70, its
        // neighbours at 140 and the outermost at 142. The strings lean toward the middle one.
        const double x = 520 + balloon * 48, y = 70 + std::abs(balloon - 4) * 18 + balloon % 2 * 52;
        sheet.Blend(y, WHITE, y + 150, WHITE, 0.7, 0);
        sheet.Line(x, y, x + (4 - balloon) * 6, y + 150, 1.5);
        sheet.Blend(y - 75, WHITE, y + 10, std::array{cover.light, cover.accent, Rgb{0xff5fa2}}[balloon % 3]);
        sheet.Oval(x, y, 31, 38);
    }
}

void PaintMoon(Sheet& sheet, const Cover& cover) {
    // The group is a layer of its own, so clearing the second disc removes only moon and not the
    // sky behind it. Popping the group also brings back the operator from before. What remains is
    // a crescent, thickest at the lower right.
    cairo_push_group(sheet.cairo);
    sheet.Blend(60, WHITE, 380, cover.accent);
    sheet.Oval(STAGE_X, STAGE_Y - 20, 165, 165);
    cairo_set_operator(sheet.cairo, CAIRO_OPERATOR_CLEAR);
    sheet.Oval(STAGE_X - 55, STAGE_Y - 55, 145, 145);
    cairo_pop_group_to_source(sheet.cairo);
    cairo_paint(sheet.cairo);
}

void PaintSunrise(Sheet& sheet, const Cover& cover) {
    sheet.Blend(130, cover.accent, 460, cover.light, 1, 0.1);
    sheet.Oval(STAGE_X, 315, 195, 195);
}

// A row's place sets its seed, so a row put in between changes the random scatter of those after
// it. The four colours are sky, horizon, light and accent.
const Cover COVERS[] = {
    {"live", "CORVI", "星降る夜に", "1st LIVE", 0x0a0d3a, 0x6a2bc4, 0xff6fb5, 0x5fe8ff, PaintShootingStars, 3},
    {"send-off", "CORVI", "アンコールナイト", "ENCORE NIGHT", 0x2a0630, 0xc21e6b, 0xff8fc0, 0xffc2dd, PaintHeart, 3},
    {"talk", "LUMEN", "個別トーク会", "ONE-ON-ONE TALK", 0x07304f, 0x12a5a8, 0xa8fff0, 0xff8fb8, PaintSpeechBubbles, 0},
    {"lottery", "LUMEN", "プレミアムライブ", "PREMIUM LIVE", 0x0e0a14, 0x5c3812, 0xffb84d, 0xffe6a3, PaintHalo, 1},
    {"sold-out", "CORVI", "バースデーライブ", "BIRTHDAY LIVE", 0x47146e, 0xf0607a, 0x7fe3ff, 0xffd966, PaintBalloons,
     3},
    {"note", "LUMEN", "月あかりトークライブ", "MOONLIGHT TALK", 0x060f2e, 0x2a56b0, 0x9fc4ff, 0xffe9a8, PaintMoon, 1},
    {"ended", "CORVI", "プレデビューライブ", "PRE-DEBUT LIVE", 0x16205c, 0xd9646a, 0xff8a6a, 0xffe0a0, PaintSunrise, 3},
    {"welcome", "CORVI", "はじめてのライブ", "WELCOME LIVE", 0x0b1a4a, 0x2f6fd0, 0x5fe8ff, 0xff6fb5, PaintBalloons, 3},
};

void PaintLights(Sheet& sheet, const Cover& cover) {
    sheet.Blend(0, cover.sky, HEIGHT, cover.horizon);
    cairo_paint(sheet.cairo);
    // From here on light adds up, and overlaps get brighter. The function has to end by setting
    // OVER again, or the motif would be added to the backdrop as well.
    cairo_set_operator(sheet.cairo, CAIRO_OPERATOR_ADD);
    sheet.Glow(STAGE_X, 350, 420, cover.light, 0.7);
    for (int beam = 0; beam < 7; ++beam) {
        // The feet stand 65 apart and the heads 230, so the beams fan out: beam 0 runs from 515 up
        // to about 20.
        const double foot = STAGE_X + (beam - 3) * 65, head = STAGE_X + (beam - 3) * 230 + sheet.Random(-70, 70);
        sheet.Blend(-60, cover.light, 480, beam % 2 ? cover.light : cover.accent, 0, 0.1);
        // Three nested triangles soften the edge: the core is lit three times and the rim once.
        for (const double spread : {30, 52, 70}) sheet.Polygon({{foot, 490}, {head - spread, 0}, {head + spread, 0}});
    }
    for (int spot = 0; spot < 70; ++spot) {
        const double x = sheet.Random(0, WIDTH), y = sheet.Random(0, HEIGHT), size = sheet.Random(6, 34);
        // Larger discs are fainter: 0.2 at size 6, and about 0.035 at size 34.
        sheet.Ink(spot % 2 ? cover.light : cover.accent, 1.2 / size);
        if (spot < 30) sheet.Oval(x, y, size, size);
        sheet.Ink(WHITE, 0.7);
        sheet.Star(WIDTH - x, y * 0.7, size / 4, 4, 0.22);
    }
    cairo_set_operator(sheet.cairo, CAIRO_OPERATOR_OVER);
}

/// A silhouette, from her feet up. `side` is that of the raised arm.
void PaintSinger(const Sheet& sheet, double x, double scale, double side, bool hasTails) {
    cairo_t* cairo = sheet.cairo;
    cairo_save(cairo);
    cairo_translate(cairo, x, 462);
    // A negative `side` flips x, so the arm that is drawn raised on the right goes up on the left.
    // The shift comes before the scale, which keeps the figure's zero height at 462 for any size.
    cairo_scale(cairo, scale * side, scale);
    sheet.Ink(SHADOW);
    sheet.Oval(0, -196, 21, 23);
    for (const double way : {-1, 1}) {
        cairo_move_to(cairo, way * 10, -212);
        if (hasTails) {
            cairo_curve_to(cairo, way * 52, -236, way * 30, -170, way * 54, -138);
            cairo_curve_to(cairo, way * 20, -150, way * 30, -200, way * 14, -200);
        } else {
            cairo_curve_to(cairo, way * 28, -212, way * 22, -185, way * 29, -174);
            cairo_line_to(cairo, 0, -178);
        }
        cairo_fill(cairo);
        sheet.Polygon(
            {{way * 2, -95}, {way * 21, -95}, {way * 22, -45}, {way * 24, 4}, {way * 15, 4}, {way * 11, -45}});
    }
    sheet.Polygon({{0, -178}, {17, -166}, {10, -130}, {43, -90}, {-40, -90}, {-10, -130}, {-17, -166}});
    // The square lifts the ends of the hem by 4.5 over its middle.
    for (int frill = -3; frill <= 3; ++frill) sheet.Oval(frill * 12 + 1, -87 - frill * frill * 0.5, 8, 7);
    sheet.Line(14, -164, 42, -190, 9);
    sheet.Line(42, -190, 60, -226, 7);
    sheet.Star(62, -231, 10, 5, 0.6);
    sheet.Line(-14, -164, -36, -144, 9);
    sheet.Line(-36, -144, -30, -170, 7);
    cairo_restore(cairo);
}

void PaintCrowd(Sheet& sheet, const Cover& cover) {
    for (int fan = 0; fan < 90; ++fan) {
        const double x = fan * 11 + sheet.Random(-5, 5), y = sheet.Random(462, 510), lean = sheet.Random(-9, 9);
        const Rgb color = fan % 3 ? cover.light : cover.accent;
        sheet.Glow(x, y, 30, color, 0.6);
        sheet.Blend(y - 25, WHITE, y + 10, color);
        sheet.Line(x + lean, y - 11, x, y + 9, 4);
    }
    // The heads come after the light sticks, so that they stand in front of them.
    sheet.Ink(SHADOW);
    for (int fan = 0; fan < 25; ++fan) {
        const double x = fan * 40 + sheet.Random(-8, 8), y = sheet.Random(505, 522);
        sheet.Oval(x, y, 13, 15);
        sheet.Oval(x, y + 34, 30, 24);
    }
}

void PaintLettering(const Sheet& sheet, const Cover& cover) {
    // This compares the text, as `artist` is a plain pointer. Any name but LUMEN gets the slanted
    // sans face.
    const bool isSerif = std::string_view(cover.artist) == "LUMEN";
    sheet.Ink(cover.accent);
    sheet.Write(cover.subtitle, "Noto Sans CJK JP Bold 23px", 62, 150, 430, 7);
    sheet.Line(62, 288, 440, 288, 1.5);
    sheet.Star(462, 288, 13, 4, 0.25);
    sheet.Blend(190, WHITE, 310, cover.light);
    sheet.Write(cover.artist, isSerif ? "Noto Serif CJK JP Bold 112px" : "Noto Sans CJK JP Bold Italic 126px", 54, 262,
                430, 4);
    sheet.Ink(WHITE);
    sheet.Write(cover.title, "Noto Serif CJK JP Bold 54px", 58, 358, 420, 2);
}

}  // namespace

void WriteCovers(const Output& output) {
    for (unsigned seed = 0; const Cover& cover : COVERS) {
        Sheet sheet(WIDTH, HEIGHT, ++seed);
        PaintLights(sheet, cover);
        cover.paintMotif(sheet, cover);
        if (cover.singers > 0) {
            sheet.Blend(450, SHADOW, HEIGHT, SHADOW, 1, 0.4);
            sheet.Oval(STAGE_X, 505, 290, 55);
            PaintSinger(sheet, STAGE_X, 1.15, 1, true);
        }
        // These two raise their outer arms, since `side` sets both the place and the flip.
        if (cover.singers > 1)
            for (const double side : {-1, 1}) PaintSinger(sheet, STAGE_X + side * 128, 0.95, side, false);
        PaintCrowd(sheet, cover);
        PaintLettering(sheet, cover);
        sheet.SaveAs(output, std::string("cover-") + cover.name);
    }
}

}  // namespace sample_content
