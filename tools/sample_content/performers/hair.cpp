/*
 * Builds a figure's hair as locks swept along paths, together with the bones, springs, colliders
 * and materials it needs. Two styles share the side locks, fringe and scalp: twin tails over a
 * bob, or long hair to the waist. The side locks, tails and long hair are made for the right half
 * alone, then AddMirrored doubles the mesh and MirrorChains the bones. So AddHair has to make the
 * right chains first, mirror them, and only then add what spans both sides or has no twin, such as
 * the fringe and the cowlick.
 */
#include "sample_content/modelling/surfaces.h"
#include "sample_content/performers/ornaments.h"
#include "sample_content/performers/skull.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

// The hair lies on a dome, in the head's millimetres, and hangs straight from its rim.
constexpr Vec3 DOME_CENTER{0, 32, -8}, DOME_RADII{107, 112, 110};

/// `fall` is the way from the crown: 1 at the dome's rim, and then 1 more for each of its heights.
Vec3 OnDome(float bearing, float fall, float lift = 0) {
    const Vec3 slope = Heading(90 * std::min(fall, 1.0f));
    // Beyond the rim the hair drops straight down: without lift, a fall of 1.5 is half of 112
    // below it, at a height of 32 - 56 = -24.
    const float below = std::max(fall - 1, 0.0f);
    return FromHead(DOME_CENTER + (DOME_RADII + lift) * (Heading(bearing) * slope.x + UP * (slope.z - below)));
}

// The way back from a height to a fall, for heights at or below the rim: 32 gives 1, and -80 gives
// 2.
float FallTo(float height) { return 1 + (DOME_CENTER.y - height) / DOME_RADII.y; }

Vec3 Outward(Vec3 position) {
    const Vec3 away = position - FromHead(DOME_CENTER);
    // Below the dome's center the height is dropped, so hanging hair faces level outward and not
    // down.
    return normalize(Vec3(away.x, std::max(away.y, 0.0f), away.z));
}

/// It is lit as a part of the whole head of hair more than by its own shape, which keeps the shadows calm.
Part Lock(std::vector<Vec3> path, std::vector<float> widths, int segments, float thickness = 0.22f) {
    for (float& width : widths) width /= 1000;
    Part lock = Strand{std::move(path), std::move(widths), thickness, Outward, segments}.Build();
    for (auto& point : lock.points) point.normal = normalize(point.normal + 0.5f * Outward(point.position));
    return lock;
}

/// Under the locks, so that no skin shows between them.
Part Scalp() {
    // Falls from the back (u = 0) round by the front (0.5) to the back again: low on the nape at
    // 1.95, and high on the forehead at 0.68.
    const std::vector<float> hairline{1.95, 1.9, 1.75, 0.8, 0.68, 0.8, 1.75, 1.9, 1.95};
    return Patch(16, 4, [&](float u, float v) {
        const float fall = v * Along(hairline, u);
        // Stays 3 beneath the dome, and draws in further past a fall of 1.15: at 1.95 it is 3 + 26
        // * 0.8 = 23.8 inside.
        return OnDome(180 - 360 * u, fall, -3 - 26 * std::max(fall - 1.15f, 0.0f));
    });
}

Part Fringe(const Design& design) {
    Part fringe;
    float layer = 0;
    for (const auto& [bearing, sweep, tip, width] : design.fringe) {
        // Goes 2.5, 0, 2.5 and so on, so that neighbours lie at different depths where they
        // overlap.
        layer = 2.5f - layer;
        const float end = FallTo(tip);
        fringe.Add(
            Lock({OnDome(bearing, 0.08f, -2), OnDome(bearing, 0.33f, 4 + layer), OnDome(bearing, 0.58f, 6 + layer),
                  OnDome(bearing + 0.25f * sweep, std::lerp(0.58f, end, 0.55f), 2 + layer),
                  OnDome(bearing + sweep, end, -5)},
                 {4, 0.75f * width, width, 0.85f * width, 0}, 8));
    }
    return fringe;
}

/// The locks that frame the face, and swing.
Part SideLocks(Figure& figure, float tip) {
    const Vec3 end = FromHead({78, tip, 52});
    const std::vector<Vec3> joints{OnDome(66, 1.2f), mix(OnDome(66, 1.2f), end, 0.5f), end};
    const auto ramp = figure.AddChain("RightSideLock", "Head", joints);
    Part locks = Lock({OnDome(66, 0.1f, -2), OnDome(66, 0.5f, 7), OnDome(66, 1, 6), FromHead({96, 0.35f * tip, 42}),
                       FromHead({89, 0.7f * tip, 46}), end},
                      {5, 20, 21, 17, 12, 0}, 10, 0.35f);
    locks.Add(Lock({OnDome(57, 0.6f, 0), OnDome(59, 1, 0), FromHead({86, -20, 57}), FromHead({68, -58, 66})},
                   {8, 11, 8, 0}, 5));
    return locks.SkinByHeight(ramp);
}

/// The right half of the hair that covers the head from the ears back, and curls in at `tip`.
Part Bob(float tip) {
    Part bob;
    for (int i = 0; i < 5; ++i) {
        const float bearing = 88 + 20.5f * static_cast<float>(i), layer = i % 2 ? 3 : 0;
        // Every other lock ends 12 higher, at -90 for a tip of -102, which breaks up the lower
        // edge.
        const float end = FallTo(tip + 4 * layer);
        bob.Add(Lock({OnDome(bearing, 0.03f, -2), OnDome(bearing, 0.45f, 5 + layer), OnDome(bearing, 0.9f, 6 + layer),
                      OnDome(bearing, std::lerp(1.0f, end, 0.5f), layer), OnDome(bearing - 5, end, -30)},
                     {4, 21, 29, 26, 0}, 6));
    }
    return bob;
}

Part TwinTail(Figure& figure) {
    const std::vector<Vec3> spine{{0.09, 1.468, -0.02},  {0.14, 1.49, -0.03},   {0.188, 1.455, -0.045},
                                  {0.215, 1.36, -0.065}, {0.213, 1.23, -0.085}, {0.2, 1.1, -0.1},
                                  {0.235, 0.97, -0.1}};
    // The bones start at the third point of the spine, where the tail begins to hang. What lies
    // before it ties the tail to the head.
    const auto ramp = figure.AddChain("RightTail", "Head", {spine.begin() + 2, spine.end()});
    Part tail = Strand{.path = spine,
                       .widths = {0.016, 0.024, 0.038, 0.05, 0.049, 0.033, 0},
                       .thickness = 0.9,
                       .segments = 8,
                       .sides = 6}
                    .Build();
    // Thinner locks wind round the thick one, and part from it at their tips.
    for (int i = 0; i < 4; ++i) {
        const std::vector<float> spread{0.01, 0.027, 0.04, 0.043, 0.042, 0.066};
        Strand lock{.widths = {0.004, 0.018, 0.03, 0.03, 0.02, 0}, .thickness = 0.55, .segments = 5};
        for (int joint = 0; joint < 6; ++joint) {
            // Each lock stops a little sooner than the one before: at 0.96, 0.91, 0.86 and 0.81 of
            // the spine.
            const float share = std::lerp(0.2f, 0.96f - 0.05f * static_cast<float>(i), Share(joint, 5));
            const Vec3 ahead = normalize(Along(spine, share + 0.05f) - Along(spine, share - 0.05f));
            // The 90 sets the four locks evenly round the spine, and the 70 winds them: the first
            // turns from 14 degrees to 67 on its way.
            const Vec3 away = selvik::AngleAxis(90 * static_cast<float>(i) + 70 * share, ahead) * FORWARD;
            lock.path.push_back(Along(spine, share) + away * spread[joint]);
        }
        lock.facing = [i](Vec3) { return i % 2 ? Vec3(1, 0.6, 0.3) : Vec3(-0.3, 0, 1); };
        tail.Add(lock.Build());
    }
    return tail.SkinByHeight(ramp);
}

/// The right half of hair that falls to the waist.
Part LongHair(Figure& figure) {
    const auto hanging = [](float bearing, float height) {
        const float share = selvik::InverseLerp(1.36f, 0.9f, height);
        const Vec3 heading = Heading(bearing);
        const float width = Along<float>({0.122, 0.135, 0.17, 0.19, 0.17}, share);
        const float back = Along<float>({0.005, 0.045, 0.075, 0.085, 0.09}, share);
        return Vec3(heading.x * width, height, heading.z * std::lerp(0.122f, 0.07f, std::sqrt(share)) - back);
    };
    const auto chain = [&](const char* name, float bearing) {
        return figure.AddChain(
            name, "Head",
            {hanging(bearing, 1.34f), hanging(bearing, 1.2f), hanging(bearing, 1.06f), hanging(bearing, 0.9f)});
    };
    const auto outer = chain("RightOuterHair", 105), inner = chain("RightBackHair", 160);

    Part hair;
    for (int i = 0; i < 6; ++i) {
        const float bearing = 83 + 17.7f * static_cast<float>(i), layer = i % 2 ? 4 : 0;
        // Tips hang lower toward the back, with every other one 0.032 higher: 0.97, 0.987, 0.94
        // and so on.
        const float tip = 0.97f - 0.015f * static_cast<float>(i) + 0.008f * layer;
        std::vector<Vec3> path{OnDome(bearing, 0.03f, -2), OnDome(bearing, 0.45f, 5 + layer),
                               OnDome(bearing, 0.95f, 7 + layer)};
        for (int step = 0; step < 4; ++step)
            path.push_back(hanging(bearing, std::lerp(1.3f, tip, Share(step, 3))) + Heading(bearing) * layer / 1000.0f);
        // The blend is the same along a whole lock. It passes from the outer chain, for the first
        // lock, to the inner chain, for the last one at the back.
        hair.Add(Lock(path, {4, 19, 27, 30, 35, 33, 0}, 10, 0.3f).Skin([&](Vec3 position) {
            return Mix(outer.At(position.y), inner.At(position.y), Share(i, 5));
        }));
    }
    return hair;
}

/// Gives the left side the right one's chains, from that bone on, and lists the roots of both.
std::vector<std::string> MirrorChains(Figure& figure, std::size_t first) {
    std::vector<std::string> roots;
    // The end is read once, as the loop itself adds bones, and each bone is copied because
    // push_back may move the vector's contents.
    for (std::size_t i = first, end = figure.bones.size(); i < end; ++i) {
        const auto bone = figure.bones[i];
        figure.bones.push_back({OtherSide(bone.name), OtherSide(bone.parent), bone.position * Vec3(-1, 1, 1)});
        if (bone.parent == "Head") roots.insert(roots.end(), {OtherSide(bone.name), bone.name});
    }
    return roots;
}

Part Cowlick(Figure& figure) {
    const std::vector<Vec3> path{FromHead({0, 138, 10}), FromHead({4, 172, 20}), FromHead({-18, 190, 32}),
                                 FromHead({-44, 174, 40})};
    const auto ramp = figure.AddChain("Cowlick", "Head", {path[0], path[2]});
    figure.springs.push_back({.roots = {"Cowlick1"}, .stiffness = 1.5, .drag = 0.25});
    return Strand{.path = path, .widths = {0.003, 0.007, 0.0065, 0}, .thickness = 0.6}.Build().SkinByHeight(ramp);
}

}  // namespace

void AddHair(Figure& figure, const Design& design) {
    const bool hasTails = design.hairstyle == Design::Hairstyle::TwinTails;
    // Taken before any hair bone is added, so that MirrorChains covers the hair's chains and none
    // of the bones before them.
    const std::size_t firstBone = figure.bones.size();
    Figure::Parts parts;
    Part& hair = parts["Hair"] = SideLocks(figure, hasTails ? -125 : -190);
    hair.Add(hasTails ? Bob(-102).Skin("Head").Add(TwinTail(figure)) : LongHair(figure)).AddMirrored();
    // Has to come after the side chains and before the cowlick, which would otherwise get a twin
    // on the other side.
    figure.springs.push_back({MirrorChains(figure, firstBone), 0.55, 0.3, 0.25, 0.02, {"UpperChest"}});
    figure.colliders["UpperChest"] = {
        {0, 1.14, 0, 0.085}, {-0.09, 1.17, -0.01, 0.05}, {0.09, 1.17, -0.01, 0.05}, {0, 1.03, 0, 0.085}};
    hair.Add(Fringe(design).Skin("Head"));
    parts["Scalp"] = Scalp().Skin("Head");

    if (hasTails) {
        hair.Add(Cowlick(figure));
        parts["Ribbon"] = Bow(OnDome(84, 0.55f, 20), {-12, 28, -42}, 0.062f).Skin("Head").AddMirrored();
    } else {
        Strand band{.widths = {0.006, 0.011, 0.011, 0.006}, .thickness = 0.5, .facing = Outward, .segments = 12};
        for (int i = -4; i <= 4; ++i) {
            // Nine points from -88 to 88 degrees go over the head from side to side. As 0.94 and
            // 0.34 nearly make a unit vector, the arc keeps its distance from the dome and just
            // tips forward by about 20 degrees.
            const Vec3 arc = Heading(22.0f * static_cast<float>(i));
            band.path.push_back(
                FromHead(DOME_CENTER + (DOME_RADII + 11.0f) * Vec3(arc.x, 0.94f * arc.z, 0.34f * arc.z)));
        }
        parts["Ribbon"] = band.Build().Add(Bow(OnDome(70, 0.6f, 24), {-15, 40, -40}, 0.055f)).Skin("Head");
    }
    parts["Gold"] = EmblemOf(design, OnDome(-45, 0.8f, 14), {-15, -42, 12}, hasTails ? 0.02f : 0.026f).Skin("Head");
    // Maps the texture by height with the same span that HairTexture paints in, so it has to wait
    // until the last lock is in.
    hair.MapHeight(HAIR_SPAN.top, HAIR_SPAN.bottom);

    auto material = Toon("Hair", 0xffffff, HairTexture(design), Darker(design.hairDark, 0.62f));
    material.shadeShift = -0.15f;
    material.outlineWidth = 0.0013f;
    figure.materials.push_back(material);
    figure.materials.push_back({.name = "Scalp", .color = design.hairDark});
    AddOrnamentMaterials(figure, design);
    figure.meshes.push_back({"Hair", parts});
}

}  // namespace sample_content
