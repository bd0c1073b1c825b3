/*
 * Schedules two dependent jobs over 2000 objects in each of 20 frames and checks just before
 * drawing that the results are in place. The first job reads the positions of the seats into an
 * array, and the second writes them to the copies.
 */
#include "platform/tasks/transform_jobs.h"

#include "platform/registry.h"
#include "platform/scene/frame.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

TEST(TransformJobThreads, RunInOrderBeforeDrawingOverObjectsThatShareAParent) {
    constexpr int COUNT = 2000;
    RegisterPlatform();
    auto& hall = SceneObject::Create("Hall");
    auto& followers = SceneObject::Create("Followers");
    TransformList seats, copies(8);
    for (int i = 0; i < COUNT; ++i) {
        auto& seat = SceneObject::Create("Seat", &hall);
        seat.transform.SetLocalPosition({i, 0, 0});
        seats.Add(seat);
        copies.Add(SceneObject::Create("Copy", &followers));
    }
    // Leaves a hole at the end of the seat list. Its index must be skipped, not closed up, so the
    // last array element keeps its initial zero.
    hall.Child(COUNT - 1).Destroy();
    StepFrames();

    std::vector<Vec3> positions(COUNT);
    int framesInPlace = 0;
    auto drawing = Frame::On(Frame::Phase::Draw, [&] {
        // Adds one for a frame in which each copy stands where its seat does. The total reaches 20
        // only if the jobs had finished by the drawing phase every time.
        framesInPlace += std::ranges::all_of(hall.Children(), [&](const auto& seat) {
            return followers.Child(seat->SiblingIndex()).transform.Position() == seat->transform.Position();
        });
    });
    for (int frame = 1; frame <= 20; ++frame) {
        hall.transform.SetPosition({0, frame, 0});
        // Both jobs share the array, so this one has to finish before the next begins. The hall
        // moves each frame, and positions left from the frame before would not match.
        seats.Schedule([all = std::span(positions)](int i, Transform& seat) { all[i] = seat.Position(); });
        copies.Schedule([all = std::span(positions)](int i, Transform& copy) { copy.SetPosition(all[i]); });
        {
            // The list is destroyed before the frame runs, and its job must go with it. Were it
            // still to run after the others, copy 0 would stand at -1 and spoil the frame.
            TransformList dropped;
            dropped.Add(followers.Child(0));
            dropped.Schedule([](int, Transform& copy) { copy.SetPosition(Vec3(-1)); });
        }
        StepFrames();
    }
    drawing.Dispose();
    EXPECT_EQ(framesInPlace, 20);
    EXPECT_THAT(positions.back(), IsNear(Vec3(0)));
}

}  // namespace
}  // namespace selvik
