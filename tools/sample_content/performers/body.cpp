/*
 * Builds the body mesh from rings that Column and Loft join into surfaces, then gives the points
 * bone weights and places in a texture. AddBody is the entry: it adds three materials and one mesh
 * whose parts carry the same names. Leg and arm are modelled for the right side and mirrored at
 * the end, while the torso is built whole. The figure must already have its skeleton.
 */
#include <glm/gtx/transform.hpp>

#include "sample_content/modelling/surfaces.h"
#include "sample_content/performers/skeleton.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

Part Torso() {
    Part torso = Column({{1.335, 0.027, 0.027, -0.004},
                         {1.275, 0.025, 0.026, -0.004},
                         {1.24, 0.03, 0.03, -0.005},
                         {1.222, 0.07, 0.043, -0.005},
                         {1.2, 0.108, 0.055, -0.003},
                         {1.16, 0.11, 0.07, 0.005},
                         {1.115, 0.105, 0.084, 0.015},
                         {1.075, 0.097, 0.076, 0.011},
                         {1.03, 0.085, 0.063, 0.005},
                         {0.985, 0.079, 0.059, 0.004},
                         {0.94, 0.09, 0.064, 0.002}},
                        16);
    const WeightRamp spine{{{0.93, "Hips"},
                            {0.99, "Spine"},
                            {1.07, "Chest"},
                            {1.15, "UpperChest"},
                            {1.23, "UpperChest"},
                            {1.265, "Neck"},
                            {1.33, "Head"}}};
    return torso.MapHeight(TORSO_SPAN.top, TORSO_SPAN.bottom).Skin([&](Vec3 at) {
        // The shoulders take over towards the sides and the top, by 0.7 at most, so that the spine
        // keeps a hold. At x = 0.085 and y = 1.16 both steps give 0.5, so the share is 0.25 and
        // the shoulder's weight 0.175.
        const float share = glm::smoothstep(0.05f, 0.12f, std::abs(at.x)) * glm::smoothstep(1.12f, 1.2f, at.y);
        return Mix(spine.At(at.y), {{at.x > 0 ? "RightShoulder" : "LeftShoulder", 1}}, 0.7f * share);
    });
}

Part Leg(const Design& design) {
    std::vector<Vec4> rings{{0.8, 0.06, 0.064, 0},        {0.7, 0.059, 0.062, 0.002},   {0.6, 0.05, 0.053, 0.003},
                            {0.52, 0.041, 0.044, 0.003},  {0.47, 0.038, 0.041, 0.004},  {0.42, 0.038, 0.041, -0.001},
                            {0.35, 0.042, 0.046, -0.006}, {0.26, 0.035, 0.038, -0.004}, {0.16, 0.026, 0.029, -0.002},
                            {0.11, 0.026, 0.032, -0.002}, {0.06, 0.026, 0.036, -0.002}};
    // The rings run downwards, so this is the first one below the boot's top. There must be a ring
    // on either side: bootTop has to be above 0.06 and no more than 0.8.
    const auto below = std::ranges::find_if(rings, [&](Vec4 ring) { return ring[0] < design.bootTop; });
    // The leg's own size at the boot's top. For a bootTop of 0.385, halfway from the ring at 0.42
    // to the one at 0.35, it is 0.04 by 0.0435, moved back by 0.0035.
    const Vec4 top = mix(below[-1], *below, selvik::InverseLerp(below[-1][0], (*below)[0], design.bootTop));
    const auto cuff = [&](float rise, float more) { return top + Vec4(rise, more, more, 0); };
    // The cuff starts on the leg's surface, flares, and ends 2 mm inside the leg, which hides its
    // edge.
    Part leg =
        Column(rings, 8).Add(Column({cuff(0, 0), cuff(0.002, 0.009), cuff(-0.04, 0.013), cuff(-0.04, -0.002)}, 8));
    const WeightRamp ramp{{{0.08, "RightFoot"},
                           {0.14, "RightLowerLeg"},
                           {0.42, "RightLowerLeg"},
                           {0.52, "RightUpperLeg"},
                           {0.8, "RightUpperLeg"},
                           {0.92, "Hips"}}};
    return leg.SkinByHeight(ramp);
}

Part Foot() {
    // From the heel to the toe: how far forward, the sole, the top, and half the width.
    constexpr Vec4 SLICES[] = {{-0.044, 0.06, 0.06, 0},      {-0.034, 0.028, 0.1, 0.022},   {0, 0.026, 0.125, 0.029},
                               {0.04, 0.008, 0.092, 0.031},  {0.078, -0.002, 0.056, 0.035}, {0.115, 0, 0.043, 0.029},
                               {0.134, 0.007, 0.032, 0.015}, {0.138, 0.018, 0.018, 0}};
    std::vector<Ring> rings;
    // Each slice becomes a ring round its middle: a sole at 0.008 and a top at 0.092 give a centre
    // at 0.05 and a half height of 0.042. The first and last slices have no size, which closes
    // heel and toe.
    for (const Vec4& slice : SLICES)
        rings.push_back(
            {{0, (slice[1] + slice[2]) / 2, slice[0]}, RIGHT * slice[3], UP * (slice[2] - slice[1]) / 2.0f});
    Part foot = Loft(rings, 8).Add(Column(
        {{0.05, 0.022, 0.022, -0.016}, {0.012, 0.017, 0.017, -0.016}, {0, 0.018, 0.018, -0.016}, {0, 0, 0, -0.016}},
        6));
    // One column of the leg's texture, away from the laces in its middle, so the shoe takes its
    // colours by height alone.
    for (auto& point : foot.points) point.uv.x = 0.25f;
    const WeightRamp ramp{{{0.05, "RightFoot"}, {0.1, "RightToes"}}};
    return foot.Skin([&](Vec3 at) { return ramp.At(at.z); });
}

/// Rings along the right arm: how far out, half the height and half the depth.
Part AlongArm(const std::vector<Vec3>& sizes, int sides) {
    std::vector<Ring> rings;
    for (const Vec3& size : sizes) rings.push_back({{size[0], ARM_HEIGHT, 0}, FORWARD * size[2], UP * size[1]});
    const WeightRamp ramp{{{0.07, "RightShoulder"},
                           {0.15, "RightSleeveTwist"},
                           {0.22, "RightUpperArm"},
                           {0.305, "RightUpperArm"},
                           {0.365, "RightLowerArm"},
                           {0.47, "RightArmTwist"},
                           {0.515, "RightArmTwist"},
                           {0.55, "RightHand"}}};
    Part arm = Loft(rings, sides).Skin([&](Vec3 at) { return ramp.At(at.x); });
    for (auto& point : arm.points) point.uv.y = selvik::InverseLerp(ARM_SPAN.top, ARM_SPAN.bottom, point.position.x);
    return arm;
}

Part Finger(const std::string& name, float radius) {
    const auto joint = [&](int i) { return Skeleton().PositionOf(name + PHALANGES[i]); };
    // The first bone's length is the unit along the finger, which is built straight in that bone's
    // direction.
    const Vec3 step = joint(1) - joint(0), across = normalize(cross(step, UP));
    std::vector<Ring> rings;
    for (const Vec2& ring : {Vec2(-0.4, 1.1), {1, 1.05}, {2, 0.9}, {2.7, 0.75}, {2.95, 0}})
        rings.push_back({joint(0) + step * ring.x, across * radius * ring.y, UP * radius * ring.y});
    // The blends lie around the joints: the first bone gives way to the second between 0.4 and
    // 1.6, with the joint at 1.
    const WeightRamp ramp{
        {{-0.4, "RightHand"}, {0.4, name + PHALANGES[0]}, {1.6, name + PHALANGES[1]}, {2.4, name + PHALANGES[2]}}};
    // Projects the point onto the finger, which gives its distance from the first joint in bone
    // lengths.
    Part finger = Loft(rings, 4).Skin([&](Vec3 at) { return ramp.At(dot(at - joint(0), step) / dot(step, step)); });
    for (auto& point : finger.points) point.uv.y = 0.9f;
    return finger;
}

Part Arm(const Design& design) {
    Part arm = AlongArm({{0.17, 0.029, 0.029},
                         {0.24, 0.028, 0.028},
                         {0.305, 0.024, 0.024},
                         {0.335, 0.023, 0.023},
                         {0.365, 0.024, 0.025},
                         {0.41, 0.024, 0.025},
                         {0.48, 0.018, 0.02},
                         {0.53, 0.014, 0.018},
                         {0.56, 0.014, 0.028},
                         {0.598, 0.011, 0.032},
                         {0.61, 0.006, 0.028},
                         {0.611, 0, 0}},
                        8);
    // A puffed sleeve, which also hides the joint.
    arm.Add(AlongArm({{0.08, 0.012, 0.02},
                      {0.098, 0.03, 0.038},
                      {0.12, 0.038, 0.046},
                      {0.15, 0.045, 0.049},
                      {0.182, 0.045, 0.046},
                      {0.203, 0.032, 0.032},
                      {0.218, 0.033, 0.033},
                      {0.219, 0.025, 0.025}},
                     8));
    const float top = design.gloveTop;
    arm.Add(AlongArm({{top + 0.002, 0.015, 0.015}, {top + 0.001, 0.034, 0.035}, {top + 0.035, 0.02, 0.022}}, 8));
    for (const std::string finger : FINGERS) arm.Add(Finger("Right" + finger, finger == "Thumb" ? 0.0105f : 0.0088f));
    return arm;
}

}  // namespace

void AddBody(Figure& figure, const Design& design) {
    figure.materials.push_back(Toon("Bodice", 0xffffff, BodiceTexture(design), CLOTH_OUTLINE));
    figure.materials.push_back(Toon("Legs", 0xffffff, LegTexture(design), CLOTH_OUTLINE));
    figure.materials.push_back(Toon("Arms", 0xffffff, ArmTexture(design), 0x8a5a7c));
    figure.materials.back().outlineWidth = 0.0011f;

    // Foot and leg are joined first, so that one height range maps both onto the texture.
    Part leg = Leg(design).Add(Foot()).MapHeight(LEG_SPAN.top, LEG_SPAN.bottom);
    // RIGHT keeps just the sideways part of the bone's position, because the heights are already
    // true. This has to come before the mirroring, or both legs would stand in the middle.
    leg.Transform(glm::translate(RIGHT * figure.PositionOf("RightFoot")));
    figure.meshes.push_back(
        {"Body", {{"Bodice", Torso()}, {"Legs", leg.AddMirrored()}, {"Arms", Arm(design).AddMirrored()}}});
}

}  // namespace sample_content
