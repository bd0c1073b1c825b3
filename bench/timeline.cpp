#include <fmt/format.h>

#include "figure.h"
#include "platform/timeline/director.h"
#include "support/scene_files.h"

namespace selvik::bench {
namespace {

constexpr int FRAMES = 120;
constexpr int DIRECTORS = 20;
/// Two hours of a clip every second on each track.
constexpr int CLIPS = 7200;

/// Directors that each drive a lamp and an animator through long tracks of short clips that overlap.
class LongShow {
public:
    LongShow() {
        std::string clips;
        for (int i = 0; i < CLIPS; ++i) clips += fmt::format("{{start: {}, duration: 1.5, clip: Wave}},", i);
        std::string flashes;
        for (int i = 0; i < CLIPS; ++i) flashes += fmt::format("{{start: {}, duration: 0.5}},", i);
        files = std::make_unique<SceneFiles>(std::map<std::string, std::string>{
            {"Wave.yaml", "{loops: true, targets: [{path: Arm, position: {x: [[0, 0], [1, 1]]}}]}"},
            {"Show.yaml", fmt::format(R"(
tracks:
  - {{kind: AnimationTrack, name: Body, clips: [{0}]}}
  - {{kind: ActivationTrack, name: Lamp, clips: [{1}]}}
  - {{kind: ActivationTrack, name: Flash, clips: [{1}]}})",
                                      clips, flashes)},
            {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Body: Dancer, Lamp: Lamp, Flash: Flash}}
children: [{name: Lamp}, {name: Flash}, {name: Dancer, Animator: {}, children: [{name: Arm}]}])"},
        });
        for (int i = 0; i < DIRECTORS; ++i) directors.push_back(files->Spawn("Stage").GetComponent<Director>());
        for (auto* director : directors) director->Play();
    }

    /// Seconds for `FRAMES` frames from `time` on.
    double FramesAt(double time) {
        for (auto* director : directors) director->SetTime(time);
        StepFrames(5);
        return Time([] { StepFrames(FRAMES); });
    }

    std::unique_ptr<SceneFiles> files;
    std::vector<Director*> directors;
};

const Figure ALLOCATIONS("timeline.frame_allocations", AtMost(0), [] {
    LongShow show;
    StepFrames(FRAMES);
    return static_cast<double>(Allocations([] { StepFrames(FRAMES); })) / FRAMES;
});

const Figure LATE_FRAMES("timeline.late_frame_ratio", AtMost(1.2), [] {
    LongShow show;
    return Ratio(21, [&] { return show.FramesAt(3600); }, [&] { return show.FramesAt(30); });
});

}  // namespace
}  // namespace selvik::bench
