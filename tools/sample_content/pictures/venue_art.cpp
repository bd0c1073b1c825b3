/*
 * Paints four pictures for each venue: a sky, a portal, a floor and a logo. WriteVenueArt runs
 * every painter over every entry of LOOKS, and FileOf turns the entry into the path inside its
 * scene's bundle. The painters share Circle, Emblem and Stars and layer their shapes from the
 * background forward. Seeds are fixed per painter, so both venues get the same star positions and
 * differ in colours, emblem and words.
 */
#include "sample_content/pictures/pictures.h"
#include "sample_content/pictures/sheet.h"

namespace sample_content {
namespace {

// `title` and `scene` become parts of paths, while `name` and `kind` are painted as words. The
// anonymous namespace keeps this type apart from the Look of promotional_videos.cpp.
struct Look {
    const char* title;
    const char* scene;
    const char* name;
    const char* kind;
    bool hasMoon;
    Rgb night;
    Rgb dusk;
    Rgb lead;
    Rgb second;
};

constexpr Look LOOKS[] = {
    {"Corvi", "StarlightHall", "STARLIGHT", "HALL", false, 0x050414, 0x2a1260, 0xff3d9a, 0x28c8ff},
    {"Lumen", "MoonlightLounge", "MOONLIGHT", "LOUNGE", true, 0x020a14, 0x083454, 0xffb04a, 0x22e0c8},
};

std::filesystem::path FileOf(const Output& output, const Look& look, const char* name) {
    return output.Title(look.title) / "Scenes" / (std::string(look.scene) + ".bundle") / "Pictures" / name;
}

void Circle(const Sheet& sheet, double x, double y, double radius, double width) {
    // A leftover current point would be joined to the circle by a line, so the path is cleared
    // first.
    cairo_new_path(sheet.cairo);
    cairo_arc(sheet.cairo, x, y, radius, 0, TURN);
    cairo_set_line_width(sheet.cairo, width);
    cairo_stroke(sheet.cairo);
}

/// A star or a crescent, in the ink that is set.
void Emblem(const Sheet& sheet, const Look& look, double x, double y, double radius) {
    // A five-pointed star reaches a full radius up but only about 0.81 of it down, so it is
    // lowered a little to look centred.
    if (!look.hasMoon) return sheet.Star(x, y + radius * 0.08, radius, 5, 0.48);
    cairo_new_path(sheet.cairo);
    cairo_arc(sheet.cairo, x, y, radius * 0.9, TURN * 0.05, TURN * 0.75);
    // The inner arc runs back between the ends of the outer one, near (0, -0.9) and (0.856, 0.278)
    // times the radius. These numbers belong together: changing one alone would blunt or break the
    // horns.
    cairo_arc_negative(sheet.cairo, x + radius * 0.32, y - radius * 0.232, radius * 0.741, TURN * 0.679, TURN * 0.121);
    cairo_fill(sheet.cairo);
}

void Stars(Sheet& sheet, double width, double height, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = sheet.Random(0, width), y = sheet.Random(0, height), size = sheet.Random(0.4, 1.2);
        sheet.Ink(WHITE, sheet.Random(0.2, 0.9));
        // Every 24th star, starting with the first, is large with a thin waist and looks like a
        // glint. Of 700 stars, 30 are such.
        sheet.Star(x, y, size * (i % 24 == 0 ? 7 : 1.8), 4, i % 24 == 0 ? 0.16 : 0.6);
    }
}

/// It fades to black at its top and sides, where the hall's darkness goes on.
void PaintSky(const Output& output, const Look& look) {
    Sheet sheet(1024, 512);
    sheet.Ink(0);
    cairo_paint(sheet.cairo);
    sheet.Glow(512, 470, 500, look.dusk, 1);
    sheet.Glow(512, 400, 400, look.dusk, 1);
    for (int i = 0; i < 60; ++i) {
        const double x = sheet.Random(140, 884);
        // The clouds follow a slanted band whose middle rises from y = 369 at the left end to
        // about 206 at the right.
        const double y = 400 - x * 0.22 + sheet.Random(-60, 60);
        // The random shift mixes the two colours around the middle. Left of x = 362 a cloud is
        // always in `lead`, since a shift below 150 cannot carry it to 512.
        sheet.Glow(x, y, sheet.Random(50, 130), x + sheet.Random(-150, 150) < 512 ? look.lead : look.second, 0.06);
    }
    sheet.Glow(330, 500, 200, look.second, 0.4);
    sheet.Glow(694, 500, 200, look.lead, 0.4);
    Stars(sheet, 1024, 480, 700);
    sheet.SaveTo(FileOf(output, look, "Sky.png"));
}

/// The round wall behind the performers. Its lower half stays dark, so that their faces stand out.
void PaintPortal(const Output& output, const Look& look) {
    Sheet sheet(512, 512, 2);
    sheet.Blend(0, look.dusk, 512, look.night);
    cairo_paint(sheet.cairo);
    for (int ray = 0; ray < 48; ++ray) {
        // Rays start 7.5 degrees apart and are about 3.3 wide, which leaves gaps between them.
        const double from = TURN * ray / 48, to = from + TURN / 110;
        sheet.Ink(ray % 2 ? look.lead : look.second, 0.09);
        sheet.Polygon({{256, 200},
                       {256 + 400 * std::cos(from), 200 + 400 * std::sin(from)},
                       {256 + 400 * std::cos(to), 200 + 400 * std::sin(to)}});
    }
    Stars(sheet, 512, 512, 160);
    // The glow lies over the rays and stars, and the emblem over the glow, so the middle stays
    // clear behind the emblem.
    sheet.Glow(256, 200, 230, look.lead, 0.75);
    sheet.Ink(WHITE, 0.35);
    Circle(sheet, 256, 200, 128, 1.5);
    sheet.Blend(110, WHITE, 330, look.lead);
    Emblem(sheet, look, 256, 200, 104);
    sheet.SaveTo(FileOf(output, look, "Portal.png"));
}

void PaintFloor(const Output& output, const Look& look) {
    Sheet sheet(512, 512);
    sheet.Blend(0, look.dusk, 512, look.night);
    cairo_paint(sheet.cairo);
    // What a polished floor would mirror of the wall behind it.
    sheet.Glow(256, 110, 220, look.lead, 0.55);
    for (const double x : {90, 422}) sheet.Glow(x, 210, 150, look.second, 0.45);
    sheet.Glow(256, 375, 190, look.lead, 0.5);
    sheet.Glow(256, 375, 120, WHITE, 0.55);
    sheet.Ink(look.second, 0.55);
    // The two smaller circles fit on the picture, while those of 170 and 240 are cut off by its
    // lower edge, since 375 + 170 = 545.
    for (const double radius : {92, 100, 170, 240}) Circle(sheet, 256, 375, radius, 1.6);
    sheet.Ink(WHITE, 0.14);
    // At a radius of 84 the emblem stays inside the smallest circle, 92.
    Emblem(sheet, look, 256, 375, 84);
    sheet.SaveTo(FileOf(output, look, "Floor.png"));
}

/// What the side screens show until the host chooses a picture.
void PaintLogo(const Output& output, const Look& look) {
    Sheet sheet(640, 360, 3);
    sheet.Blend(0, look.night, 360, look.dusk);
    cairo_paint(sheet.cairo);
    sheet.Glow(80, 360, 380, look.lead, 0.8);
    sheet.Glow(600, 20, 380, look.second, 0.7);
    Stars(sheet, 640, 360, 90);
    sheet.Blend(50, WHITE, 170, look.lead);
    Emblem(sheet, look, 320, 98, 52);
    sheet.Ink(WHITE);
    // Write starts at `x` and does not centre, so the limits set the margins: 70 + 500 = 570
    // leaves 70 free on the right of 640.
    sheet.Write(look.name, "Noto Sans CJK JP Bold 72", 70, 242, 500, 6);
    sheet.Write(look.kind, "Noto Sans CJK JP Bold 40", 240, 302, 165, 24);
    // The rules end at 214 and begin at 425, either side of the smaller word, which lies between
    // 240 and 405.
    for (const double x : {74, 425}) sheet.Line(x, 290, x + 140, 290, 2);
    sheet.SaveTo(FileOf(output, look, "Logo.png"));
}

}  // namespace

void WriteVenueArt(const Output& output) {
    for (const auto& look : LOOKS)
        for (const auto paint : {PaintSky, PaintPortal, PaintFloor, PaintLogo}) paint(output, look);
}

}  // namespace sample_content
