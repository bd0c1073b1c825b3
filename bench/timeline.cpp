#include <fmt/format.h>

#include "app/registry.h"
#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "core/master/venue_records.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "figure.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/tasks/routine.h"
#include "platform/timeline/director.h"
#include "sample_show.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "support/scene_files.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/setlist/root_timeline.h"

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

/// Whether no clip of the timeline starts or ends from `from` to `to`: the show changes nothing there but what its
/// clips drive.
bool IsSteady(const Timeline& timeline, double from, double to) {
    for (const auto& track : timeline.tracks)
        for (const auto& clip : track.clips)
            for (const double edge : {clip.start, clip.End()})
                if (edge >= from && edge <= to) return false;
    return true;
}

/// Steady frames of every song of the sample show, as the room's host counts its time from the first entry: a
/// stretch in each quarter of each song, from where no clip of the song starts or ends until the stretch is over.
const Figure ALLOCATIONS("timeline.frame_allocations", AtMost(0), [] {
    auto& player = SampleShow();
    const auto& entries = player.Repository()->Entries();
    const int first = entries.front().setList->id;
    constexpr double STRETCH = static_cast<double>(FRAMES) * FRAME_SECONDS, SETTLING = 0.5, STEP = 0.25;
    std::int64_t allocated = 0;
    int frames = 0;
    double start = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const auto& timeline = *TransformExtension::GetRootComponentInChildren<Director>(
                                    TimeLinePlayableCache::TimelineTemplates().at(i)->Root())
                                    ->GetTimeline();
        for (int quarter = 0; quarter < 4; ++quarter) {
            double at = entry.Duration * quarter / 4 + SETTLING;
            while (at + STRETCH < entry.Duration && !IsSteady(timeline, at - SETTLING, at + STRETCH)) at += STEP;
            if (at + STRETCH >= entry.Duration) continue;
            player.PlayTimeLine(first, static_cast<float>(start + at - SETTLING));
            StepSeconds(SETTLING);
            allocated += Allocations([] { StepFrames(FRAMES); });
            frames += FRAMES;
        }
        start += entry.Duration;
    }
    if (frames == 0) throw std::runtime_error("the sample show has no steady stretch");
    return static_cast<double>(allocated) / frames;
});

const Figure LATE_FRAMES("timeline.late_frame_ratio", AtMost(1.2), [] {
    LongShow show;
    return Ratio(21, [&] { return show.FramesAt(3600); }, [&] { return show.FramesAt(30); });
});

}  // namespace
}  // namespace selvik::bench
