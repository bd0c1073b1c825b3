/*
 * Checks that a larger crowd costs no more draw calls and that a swinging crowd allocates nothing
 * per frame, for both ways of drawing the audience. WithCrowd builds the scene, plays it once to
 * settle, hands a replay to the measurement and then takes the scene down.
 */
#include "support/crowd.h"

#include "figure.h"
#include "platform/render/scene_drawing.h"
#include "platform/scene/search.h"
#include "support/concert.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

constexpr AudienceType KINDS[] = {AudienceType::JobSystem, AudienceType::AnimationTexture};
constexpr int FRAMES = 60;

/// Measures with a crowd that is wholly in view and has been swinging for a while.
double WithCrowd(AudienceType kind, int seats,
                 const std::function<double(const std::function<void()>& play)>& measure) {
    auto& camera = SpawnYaml("{tag: MainCamera, position: [0, 10, -45], Camera: {fieldOfView: 70}}");
    const auto group = SeatCrowd(kind, seats);
    const std::function<void()> play = [&] {
        for (int frame = 0; frame < FRAMES; ++frame) {
            group->Update(static_cast<float>(frame) / FRAMES);
            StepFrames();
            SceneDrawing::Prepare();
        }
    };
    play();
    // Seats out of view would make the crowd look cheaper than it is, so a camera or hall that no
    // longer shows them all stops the measurement.
    if (SceneDrawing::Prepare().renderers < seats) throw std::logic_error("some of the crowd is out of view");
    const double result = measure(play);
    group->Dispose();
    // The figures call WithCrowd several times in one process, so each scene has to be gone before
    // the next is built.
    for (auto* object : {&camera, FindObject("Hall"), FindObject("Crowd")}) object->Destroy();
    StepFrames();
    return result;
}

const Figure DRAW_CALLS("crowd.extra_draw_calls", AtMost(0), [] {
    const auto count = [](const auto&) { return SceneDrawing::Prepare().drawCalls; };
    double extra = 0;
    // Compares 700 seats with 100: 6 draw calls for both give 0, while 7 against 6 give 1 and
    // miss. The worse of the two kinds counts.
    for (const auto kind : KINDS) extra = std::max(extra, WithCrowd(kind, 700, count) - WithCrowd(kind, 100, count));
    return extra;
});

const Figure ALLOCATIONS("crowd.frame_allocations", AtMost(0), [] {
    double total = 0;
    for (const auto kind : KINDS)
        total += WithCrowd(kind, 700, [](const auto& play) { return static_cast<double>(Allocations(play)); });
    return total / FRAMES;
});

}  // namespace
}  // namespace selvik::bench
