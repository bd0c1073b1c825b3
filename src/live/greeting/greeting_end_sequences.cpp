#include <memory>

#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/sound/external_sound_util.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_audience_position_controller.h"
#include "live/greeting/greeting_fader.h"
#include "live/greeting/greeting_return_home_util.h"
#include "platform/scene/search.h"
#include "platform/tasks/waits.h"
#include "presentation/lights/image_fader.h"
#include "presentation/scenery/scenery.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

constexpr float POPUP_DELAY_SECONDS = 2;
constexpr float WHITE_FADE_SECONDS = 2;
constexpr float END_PLACE_FADE_SECONDS = 1;
constexpr float DOORS_DELAY_SECONDS = 2;
constexpr float GOOD_BYE_VOLUME = 1;
constexpr char CONFIRM_RETURN[] = "チケット一覧に戻ります\nよろしいですか？";

/// Carries one sequence in the event scene, so that it ends with the scene when another exit of the visit has gone
/// first, and removes itself once the sequence is over.
class GreetingEndSequence final : public Component {
public:
    static void Start(Routine sequence) {
        auto& runner = SceneObject::Create("GreetingEndSequence").AddComponent<GreetingEndSequence>();
        runner.StartRoutine(runner.RunAndRemove(std::move(sequence)));
    }

private:
    Routine RunAndRemove(Routine sequence) {
        co_await sequence;
        Owner().Destroy();
    }
};

bool InHeadsetView() {
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
    return option && option->VRType == VRType::BothEye;
}

/// Ends when the scene's fader has faded, at once without one: the sequence goes on without the picture.
Task<> Fade(bool toBlack, float seconds) {
    const Ref<ImageFader> fader = GreetingViewFader();
    if (!fader) co_return;
    const auto done = std::make_shared<bool>(false);
    const auto end = [done] { *done = true; };
    if (toBlack) {
        fader->FadeOut(seconds, end);
    } else {
        fader->FadeIn(seconds, end);
    }
    co_await Until([done, fader] { return *done || !fader; });
}

/// To opaque white. The fader fades to black, and every colour of a frame adds up, so a transparent white on each of
/// the fade's frames, its last too, turns the black white.
Task<> WhiteOut(float seconds) {
    const Ref<ImageFader> fader = GreetingViewFader();
    if (!fader) co_return;
    constexpr Color TRANSPARENT_WHITE = Color::White().WithAlpha(0);
    const auto done = std::make_shared<bool>(false);
    fader->SetColor(TRANSPARENT_WHITE);
    fader->FadeOut(seconds, [done] { *done = true; });
    while (fader && !*done) {
        co_await NextFrame();
        if (fader) fader->SetColor(TRANSPARENT_WHITE);
    }
}

void GoHome() {
    // The popup's OK goes only when no other exit of the visit has gone meanwhile.
    if (!LiveExit::Begin()) return;
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

Routine AskToReturn() {
    co_await Seconds(POPUP_DELAY_SECONDS);
    (void)PopupDirector::Instance().CreatePopup({.Body = CONFIRM_RETURN, .ButtonLabel1 = "OK", .Action1 = GoHome});
}

Routine WhiteOutToEndScene() {
    co_await WhiteOut(WHITE_FADE_SECONDS);
    GreetingReturnHomeUtil::ChangeToEndScene();
}

Routine SendOff(GreetingParam greetingParam, std::function<void()> fadeOutCallback) {
    co_await Fade(true, END_PLACE_FADE_SECONDS);
    GreetingAudiencePositionController::MoveToEndPosition(greetingParam);
    if (fadeOutCallback) fadeOutCallback();
    co_await Fade(false, END_PLACE_FADE_SECONDS);
    if (const auto voice =
            ExternalSoundUtil::GetRandomSoundElement(ExternalSoundType::SendOffGoodByeVoice, GOOD_BYE_VOLUME))
        SoundManager::Instance().PlaySE(voice);
    co_await Seconds(DOORS_DELAY_SECONDS);
    for (auto* door : FindComponents<DoorOpener>()) door->Open();
    co_await WhiteOutToEndScene();
}

}  // namespace

void GreetingReturnHomeUtil::ChangeToEndScene() {
    if (InHeadsetView()) {
        // A kick or another exit that went first has its own scene on the way; this one stops here.
        if (!LiveExit::Begin()) return;
        SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>({}, true);
        return;
    }
    GreetingEndSequence::Start(AskToReturn());
}

void GreetingReturnHomeUtil::AlreadyFinished() { GreetingEndSequence::Start(WhiteOutToEndScene()); }

void GreetingReturnHomeUtil::FinishEvent(const GreetingParam& greetingParam, std::function<void()> fadeOutCallback) {
    GreetingEndSequence::Start(SendOff(greetingParam, std::move(fadeOutCallback)));
}

}  // namespace selvik
