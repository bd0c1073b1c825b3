/*
 * Checks that the frame loop hardly pays for objects with nothing to do, and that waiting routines
 * and running tweens allocate nothing once they are under way. The first figure compares frame
 * times with and without idle objects, the second counts allocations over 120 frames.
 */
#include "figure.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

class Spinner : public Component {
    void OnUpdate() override { GetTransform().SetLocalRotation(AngleAxis(++degrees, UP)); }

    float degrees = 0;
};

class Idler : public Component {};

double TimeFrames(int idleObjectsPerSpinner) {
    auto& root = SceneObject::Create("Root");
    for (int i = 0; i < 100; ++i) {
        SceneObject::Create("Spinner", &root).AddComponent<Spinner>();
        // With 100 per spinner this makes 10,000 idle objects beside 100 working ones; the
        // baseline has the same spinners and no idle objects.
        for (int k = 0; k < idleObjectsPerSpinner; ++k) SceneObject::Create("Idle", &root).AddComponent<Idler>();
    }
    StepFrames(10);
    const double seconds = Time([] { StepFrames(500); });
    // Ratio calls this function again and again in one process, so the scene must not stay for the
    // next sample.
    root.Destroy();
    StepFrames();
    return seconds;
}

const Figure IDLE_OBJECTS("frame.idle_objects_ratio", AtMost(1.5),
                          [] { return Ratio(21, [] { return TimeFrames(100); }, [] { return TimeFrames(0); }); });

Routine KeepWaiting(int kind) {
    while (true) {
        if (kind == 0) co_await NextFrame();
        if (kind == 1) co_await Seconds(0.1);
        // The frame number is captured when the wait begins: a wait from frame 10 ends once the
        // number reaches 14.
        if (kind == 2) co_await Until([frame = Clock::FrameNumber()] { return Clock::FrameNumber() > frame + 3; });
    }
}

const Figure STEADY_ALLOCATIONS("frame.steady_allocations", AtMost(0), [] {
    constexpr int FRAMES = 120;
    // The remainder spreads the routines over the three kinds of wait, about 333 each.
    for (int i = 0; i < 1000; ++i) SceneObject::Create("Waiter").AddComponent<Idler>().StartRoutine(KeepWaiting(i % 3));
    for (int i = 0; i < 50; ++i) {
        auto& object = SceneObject::Create("Mover");
        Tweens::Position(object, UP, 60);
        Sequence(object).Append(Tweens::Scale(object, 2, 0.25f)).Hold(0.1f).Loop();
    }
    StepFrames(2);
    return static_cast<double>(Allocations([] { StepFrames(FRAMES); })) / FRAMES;
});

}  // namespace
}  // namespace selvik::bench
