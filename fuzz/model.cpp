/*
 * Imports the input as a model, then poses and steps a copy of it.
 */
#include "platform/models/model.h"

#include "platform/animation/animator.h"
#include "platform/base/clock.h"
#include "platform/scene/frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    // The clock outlives a single input, so it is taken over just once per process.
    if (!Clock::IsTakenOver()) Clock::TakeOver({});
    // This store finds nothing, so a model has only its own bytes to draw on.
    const AssetStore store([](const std::string&) { return std::nullopt; });
    try {
        const auto model = Model::Import({reinterpret_cast<const char*>(data), size}, "Model.glb", store);
        // What is accepted must also be safe to play and to swing.
        auto& copy = model->objects->Instantiate();
        for (const auto& clip : model->clips) copy.GetComponent<Animator>()->Pose({{{clip, clip->length / 2}}});
        Clock::Advance(0.02);
        Frame::Step();
        copy.Destroy();
        Frame::Step();
    } catch (const AssetError&) {
    }
    return 0;
}
