#include "sample_content/performers/motions.h"

#include <fmt/format.h>

#include "sample_content/output.h"
#include "sample_content/performers/skeleton.h"
#include "sample_content/performers/stance.h"

namespace sample_content {
namespace {

using Arm = Stance::Arm;

constexpr Stance::Curls RELAXED{0.2, 0.12, 0.2, 0.28, 0.34}, OPEN{0, 0, 0, 0, 0}, FIST{1, 1, 1, 1, 1};
constexpr Stance::Curls PEACE{1, 0, 0, 1, 1}, POINT{0.8, 0, 1, 1, 1};

constexpr Arm DOWN{{0.36, -1, -0.05}, {0.56, -1, 0.25}, 15, 24, RELAXED};
constexpr Arm FLARE{{0.8, -1, -0.1}, {1, -0.6, 0.3}, 30, 40, OPEN};
constexpr Arm ON_HIP{{1, -0.95, -0.3}, {-0.8, -0.62, 0.38}, 0, 30, FIST};
constexpr Arm PUMP{{0.45, -1, 0.25}, {-0.2, 1, 0.8}, 0, 0, FIST};
constexpr Arm SKY{{0.75, 1, 0.2}, {0.5, 1, 0.3}, 0, 0, POINT};
constexpr Arm CHEER{{1, 0.7, 0.2}, {0.6, 1, 0.2}, 0, 10, OPEN};
constexpr Arm REACH{{0.5, -0.1, 1}, {0.45, 0.2, 1}, 20, 25, OPEN};
constexpr Arm BY_CHEEK{{1, -0.5, 0.6}, {-0.3, 1, 0.3}, 50, 0, PEACE};
constexpr Arm CLAP{{0.3, -1, 0.55}, {-0.5, 0.6, 0.8}, 0, 35, OPEN};
constexpr Arm WAVE_IN{{1, -0.35, 0.35}, {-0.08, 1, 0.2}, 20, 0, OPEN};
constexpr Arm WAVE_OUT{{1, -0.25, 0.35}, {0.6, 1, 0.2}, 20, 0, OPEN};

struct Sequence {
    const char* name;
    float secondsPerStance;
    /// How far the knees give between two stances.
    float bounce;
    std::vector<Stance> stances;

    float Length() const { return secondsPerStance * static_cast<float>(stances.size()); }
};

std::vector<Stance> Dance() {
    // Half of it. The other half is the same to the other side.
    std::vector<Stance> stances{
        {.left = FLARE, .right = PUMP, .sway = 1, .turn = 12, .leftHeel = 0.5},
        {.left = PUMP, .right = FLARE, .sway = -1, .turn = -12, .rightHeel = 0.5},
        {.left = ON_HIP, .right = SKY, .sway = 1, .turn = -8, .nod = -8, .leftHeel = 0.4},
        {.left = ON_HIP, .right = REACH, .sway = -0.6, .turn = -14, .nod = 4},
        {.left = CLAP, .right = CLAP, .sway = 0.8, .turn = 14, .nod = 6},
        {.left = CHEER, .right = CHEER, .sway = -0.8, .nod = -6, .rightHeel = 1},
        {.left = PUMP, .right = PUMP, .sway = 0.3, .nod = 8},
        {.left = ON_HIP, .right = BY_CHEEK, .sway = 1.1, .turn = -10, .leftHeel = 0.7},
    };
    for (std::size_t i = 0, half = stances.size(); i < half; ++i) stances.push_back(stances[i].Mirrored());
    return stances;
}

const Sequence& SequenceOf(Motion motion) {
    static const Sequence SEQUENCES[] = {
        {"Idle", 2, 0.003, {{DOWN, DOWN, 0.3, 3}, {DOWN, DOWN, -0.3, -3}}},
        {"Wave",
         0.3,
         0.003,
         {{DOWN, WAVE_IN, -0.5}, {DOWN, WAVE_OUT, -0.4}, {DOWN, WAVE_IN, -0.3}, {DOWN, WAVE_OUT, -0.4}}},
        {"Dance", 0.5, 0.03, Dance()},
    };
    return SEQUENCES[static_cast<int>(motion)];
}

Figure::Clip Baked(Motion motion) {
    constexpr float RATE = 20;
    Figure::Clip clip{SequenceOf(motion).name};
    for (long frame = 0; frame <= std::lround(SequenceOf(motion).Length() * RATE); ++frame) {
        const BodyPose pose = PoseAt(motion, clip.times.emplace_back(static_cast<float>(frame) / RATE));
        clip.positions["Hips"].push_back(pose.hips);
        for (int i = 0; i < selvik::HUMAN_BONE_COUNT; ++i) {
            const std::string bone(NameOf(static_cast<selvik::HumanBone>(i)));
            // The gaze has the eyes.
            if (!bone.ends_with("Eye") && bone != "Jaw") clip.rotations[bone].push_back(pose.rotations[i]);
        }
    }
    return clip;
}

}  // namespace

BodyPose PoseAt(Motion motion, double seconds) {
    const auto& [name, secondsPerStance, bounce, stances] = SequenceOf(motion);
    const double place = glm::mod(seconds / secondsPerStance, static_cast<double>(stances.size()));
    const auto index = static_cast<std::size_t>(place);
    const auto share = static_cast<float>(place - std::floor(place));
    const float dip = std::sin(share * glm::pi<float>());
    return Solve(stances[index % stances.size()], stances[(index + 1) % stances.size()],
                 glm::smoothstep(0.0f, 1.0f, share), bounce * dip * dip);
}

void SaveMotions(const std::filesystem::path& bundle) {
    Figure figure = Skeleton();
    figure.title = "Motions";
    for (const auto motion : {Motion::Idle, Motion::Wave, Motion::Dance}) {
        const auto& name = figure.clips.emplace_back(Baked(motion)).name;
        Save(bundle / "Animation" / (name + ".yaml"), fmt::format("clip: Animation/Motions#{}\nloops: true\n", name));
    }
    Save(bundle / "Animation/Motions.vrm", WriteVrm(figure));
}

}  // namespace sample_content
