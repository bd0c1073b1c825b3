/*
 * Measures what a moving concert costs per frame. StartConcert and ShowConcert do the building and
 * hand back a function that plays the frames, so the figures time or count the playing alone.
 */
#include "figure.h"
#include "platform/render/materials/property_block.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/scene_drawing.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/scene/search.h"
#include "support/concert.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

constexpr int FRAMES = 60;

/// Gives a function that plays `FRAMES` frames of a concert that is already under way.
std::function<void()> StartConcert() {
    BuildConcert(100);
    StepSeconds(6);
    // Performers and property id are looked up once and captured by value, which keeps the search
    // out of the measured frames.
    const auto play = [performers = FindComponents<SkinnedMeshRenderer>(), clock = PropertyIdOf("_AudienceGameTime")] {
        for (int frame = 0; frame < FRAMES; ++frame) {
            // Runs from 0 to 59/60: frame 15 gives 0.25, a turn of 90 degrees and a morph weight
            // of 25.
            const float share = static_cast<float>(frame) / FRAMES;
            GlobalProperties().SetFloat(clock, share);
            for (auto* performer : performers) {
                performer->GetTransform().SetLocalRotation(AngleAxis(share * 360, UP));
                performer->SetMorphWeight(0, share * 100);
            }
            StepFrames();
            // OWN_WORK opens no window, so its preparation is asked for here.
            if (!Window::IsOpen()) SceneDrawing::Prepare();
        }
    };
    return play;
}

std::function<void()> ShowConcert() {
    const auto play = StartConcert();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Window::Open("Selvik");
    // One run goes unmeasured, so that first-time work does not count against the figures.
    play();
    return play;
}

double BestSecondsPerFrame(const std::function<void()>& play) {
    // The fastest of three runs, least disturbed by other load.
    return std::min({Time(play), Time(play), Time(play)}) / FRAMES;
}

const Figure FRAME_RATE("render.frames_per_second", AtLeast(25), [] { return 1 / BestSecondsPerFrame(ShowConcert()); });

const Figure OWN_WORK("render.prepare_ms", AtMost(0.5), [] { return 1000 * BestSecondsPerFrame(StartConcert()); });

// Divided as a double, so even one allocation in the 60 frames exceeds the bound.
const Figure ALLOCATIONS("render.frame_allocations", AtMost(0),
                         [] { return static_cast<double>(Allocations(ShowConcert())) / FRAMES; });

}  // namespace
}  // namespace selvik::bench
