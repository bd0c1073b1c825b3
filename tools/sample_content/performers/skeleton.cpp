#include "sample_content/performers/skeleton.h"

#include "sample_content/performers/skull.h"

namespace sample_content {
namespace {

std::vector<Figure::Bone> RightSide() {
    std::vector<Figure::Bone> bones{
        {"RightEye", "Head", EyePivot()},
        {"RightUpperLeg", "Hips", {0.066, 0.82, 0}},
        {"RightLowerLeg", "RightUpperLeg", {0.066, 0.47, 0}},
        {"RightFoot", "RightLowerLeg", {0.066, 0.1, 0}},
        {"RightToes", "RightFoot", {0.066, 0.025, 0.075}},
        {"RightShoulder", "UpperChest", {0.025, ARM_HEIGHT, 0}},
        {"RightUpperArm", "RightShoulder", {0.118, ARM_HEIGHT, 0}},
        {"RightLowerArm", "RightUpperArm", {0.335, ARM_HEIGHT, 0}},
        {"RightHand", "RightLowerArm", {0.535, ARM_HEIGHT, 0}},
        {"RightSleeveTwist", "RightUpperArm", {0.15, ARM_HEIGHT, 0}},
        {"RightArmTwist", "RightLowerArm", {0.46, ARM_HEIGHT, 0}},
    };
    // Each finger's first joint, and the way to the next.
    constexpr std::pair<Vec3, Vec3> HAND[] = {
        {{0.551, -0.005, 0.014}, {0.017, -0.003, 0.017}},
        {{0.605, 0, 0.0225}, {0.0225, 0, 0.002}},
        {{0.608, 0, 0.0075}, {0.0245, 0, 0}},
        {{0.605, 0, -0.0075}, {0.023, 0, -0.0015}},
        {{0.6, 0, -0.0215}, {0.0185, 0, -0.003}},
    };
    for (std::size_t finger = 0; finger < std::size(FINGERS); ++finger) {
        auto [joint, step] = HAND[finger];
        std::string parent = "RightHand";
        for (const char* phalanx : PHALANGES) {
            bones.push_back({std::string("Right") + FINGERS[finger] + phalanx, parent, joint + UP * ARM_HEIGHT});
            parent = bones.back().name;
            joint += step;
        }
    }
    return bones;
}

}  // namespace

const Figure& Skeleton() {
    static const Figure skeleton = [] {
        Figure figure{.bones = {{"Hips", "", {0, 0.87, 0}},
                                {"Spine", "Hips", {0, 0.95, 0}},
                                {"Chest", "Spine", {0, 1.04, 0}},
                                {"UpperChest", "Chest", {0, 1.13, 0}},
                                {"Neck", "UpperChest", {0, 1.235, -0.005}},
                                {"Head", "Neck", {0, 1.3, -0.005}}}};
        for (const auto& bone : RightSide()) {
            figure.bones.push_back({OtherSide(bone.name), OtherSide(bone.parent), bone.position * Vec3(-1, 1, 1)});
            figure.bones.push_back(bone);
        }
        return figure;
    }();
    return skeleton;
}

Figure HeadSkeleton() {
    Figure figure{.origin = Skeleton().PositionOf("UpperChest")};
    figure.bones.push_back({"UpperChest", "", figure.origin});
    for (const char* name : {"Neck", "Head", "LeftEye", "RightEye"})
        figure.bones.push_back(Skeleton().bones[Skeleton().BoneIndex(name)]);
    return figure;
}

}  // namespace sample_content
