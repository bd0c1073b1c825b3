#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/master/event_records.h"
#include "platform/scene/template.h"
#include "platform/streams/observable.h"
#include "platform/timeline/director.h"

namespace selvik {

/// Dresses the welcome live's performers, binds them to its timeline and plays it between fades: black for the first
/// 3 s, the show from 2 s under the cover, and black again over the last 3.5 s.
class WelcomeLiveController final : public Component {
public:
    static constexpr float COVER_SECONDS = 3;
    static constexpr float PLAY_DELAY_SECONDS = 2;
    static constexpr float FADE_SECONDS = 1.5f;
    static constexpr double FADE_OUT_REMAINING_SECONDS = 3.5;
    static constexpr int FADE_OUT_CHECK_FRAMES = 10;

    /// Body tracks are named by costume id, and so are head tracks for a costume whose head is separate.
    static std::string BodyStreamName(int costumeId) { return "AvatarCotumeId_" + std::to_string(costumeId); }
    static std::string HeadStreamName(int costumeId) { return "AvatarVoiceId_" + std::to_string(costumeId); }

    /// `InitializeAvatars`, then `InitializeTimeline`. `returnMainPage` runs once, when the timeline stops.
    void Initialize(RecordPtr<WelcomeLive> sampleLive, std::function<void()> returnMainPage);
    /// A costume or prop that the content lacks is logged and left out.
    void InitializeAvatars();
    /// Without a timeline to play, the stop action runs at once.
    void InitializeTimeline(std::function<void()> returnMainPage);
    /// Ends the welcome live through the stop action, also before the show has begun.
    void StopTimeline();

    Director* PlayingDirector() const { return director.Get(); }

private:
    void CreateAvatar(int costumeId);
    void Stopped();
    Routine CoverThenFadeIn(Ref<Director> target);
    Routine FadeOutNearTheEnd(Ref<Director> target);
    Routine PlayAfterDelay(Ref<Director> target);

    RecordPtr<WelcomeLive> sampleLive;
    std::shared_ptr<Template> timelineTemplate;
    /// What the body and head tracks are bound to; the playing copy gets them, and the shared template stays as
    /// it was loaded.
    std::vector<std::pair<std::string, Ref<Tracked>>> bindings;
    Ref<Director> director;
    std::function<void()> stopAction;
    bool fadedOut = false;
};

}  // namespace selvik
