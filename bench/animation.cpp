/*
 * Counts heap allocations per frame in a scene that has settled, once with animated dancers and
 * once with a scheduled job that moves 700 transforms. Both figures hand SteadyAllocations the
 * work to do before each frame; it plays the same frames twice and counts only the second time.
 */
#include "figure.h"
#include "platform/tasks/transform_jobs.h"
#include "support/scene_files.h"

namespace selvik::bench {
namespace {

constexpr int FRAMES = 120;

double SteadyAllocations(const std::function<void()>& beforeFrame) {
    const auto run = [&] {
        for (int i = 0; i < FRAMES; ++i) {
            beforeFrame();
            StepFrames();
        }
    };
    // Buffers and caches that grow on first use do so in this uncounted pass, so only costs that
    // come back in later frames show.
    run();
    // A single allocation in the 120 frames gives about 0.008, which already misses a limit of 0.
    return static_cast<double>(Allocations(run)) / FRAMES;
}

const Figure ANIMATION("animation.frame_allocations", AtMost(0), [] {
    SceneFiles files({
        {"Sway.yaml",
         "targets: [{bone: Hips, rotation: {z: [[0, -20], [0.5, 20]]}, position: {y: [[0, 0], [0.5, 1]]}}]"},
        {"Dance.yaml", R"(
states: [{name: There, clip: Sway}, {name: Back, clip: Sway, isReversed: true}]
transitions: [{from: There, to: Back, fade: 0.2}, {from: Back, to: There, fade: 0.2}])"},
        {"Dancer.yaml", R"(
Animator: {controller: Dance, humanoid: {Hips: Hips}}
SpringBoneManager: {}
SpringCollider: {shapes: [{radius: 0.5}]}
WindVolume: {weight: 1, strength: 1, amplitude: 1, period: 1.5}
children: [{name: Hips, position: [0, 1, 0], children: [{name: Hair, position: [0, -0.3, 0], SpringBone: {colliders: [Dancer]}}]}])"},
    });
    for (int i = 0; i < 20; ++i) files.Spawn("Dancer");
    return SteadyAllocations([] {});
});

const Figure JOBS("jobs.frame_allocations", AtMost(0), [] {
    RegisterPlatform();
    TransformList seats;
    for (int i = 0; i < 700; ++i) seats.Add(SceneObject::Create("Seat"));
    return SteadyAllocations(
        [&] { seats.Schedule([](int, Transform& seat) { seat.SetPosition(seat.Position() + UP); }); });
});

}  // namespace
}  // namespace selvik::bench
