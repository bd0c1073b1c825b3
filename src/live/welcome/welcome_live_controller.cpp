/*
 * Builds the welcome live's performers, binds them to a copy of the timeline and plays it between
 * fades. The performers come first, because making them fills the list of stream names and targets
 * that the timeline step binds. Three routines then run side by side: one lifts the cover, one
 * waits for the last seconds and one starts playback. They coordinate through fadedOut and
 * stopAction, and both the natural end and an early leave go through Stopped, which runs the
 * caller's action once.
 */
#include "live/welcome/welcome_live_controller.h"

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/log/live_debug.h"
#include "core/master/avatar_records.h"
#include "core/util/scene_object_util.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "platform/scene/search.h"
#include "platform/tasks/waits.h"
#include "platform/text/unicode.h"
#include "platform/tween/tweens.h"
#include "platform/ui/group.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/rig/bone_followers.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "presentation/lights/image_fader.h"
#include "realtime/avatars/avatar_object.h"
#include "realtime/joints/avatar_joint_fixation.h"

namespace selvik {
namespace {

// A director on the root wins over one deeper down. Inactive children are searched too, so a
// timeline object that is switched off is still found.
Director* DirectorIn(const SceneObject& root) {
    if (auto* found = root.GetComponent<Director>()) return found;
    return root.GetComponentInChildren<Director>(Inactive::Include);
}

// Null stands for an empty path as well as for one the content lacks, so callers test a single
// result and log the failure in their own words.
std::shared_ptr<Template> LoadTemplate(const std::string& path) {
    if (path.empty() || !AssetLoadManager::Exists(path)) return nullptr;
    return AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
}

}  // namespace

void WelcomeLiveController::Initialize(RecordPtr<WelcomeLive> live, std::function<void()> returnMainPage) {
    sampleLive = std::move(live);
    InitializeAvatars();
    InitializeTimeline(std::move(returnMainPage));
}

void WelcomeLiveController::InitializeAvatars() {
    // Without a record the timeline template stays null too, and InitializeTimeline then runs the
    // stop action at once.
    if (!sampleLive) return;
    timelineTemplate = LoadTemplate(sampleLive->timelineFilePath);
    if (!timelineTemplate || !DirectorIn(timelineTemplate->Root())) {
        LiveDebug::LogError("The welcome live's timeline " + sampleLive->timelineFilePath + " cannot be loaded");
        // A template without a director is dropped as well, because InitializeTimeline uses the
        // director of its copy without a check.
        timelineTemplate = nullptr;
    }
    for (const int costumeId : sampleLive->AvatarCostumeIds) CreateAvatar(costumeId);
}

void WelcomeLiveController::CreateAvatar(int costumeId) {
    const auto costume = AvatarCostume::Find(costumeId);
    if (!costume) {
        LiveDebug::LogError("The welcome live names costume " + std::to_string(costumeId) +
                            ", which is not in the table");
        return;
    }
    const auto model = LoadTemplate(PathDefine::TemplatesAvatarCostumes + "/" + costume->fileName);
    if (!model) {
        LiveDebug::LogError("The costume " + costume->fileName + " cannot be loaded");
        return;
    }
    auto& body = SceneObjectUtil::Instantiate(*model);
    body.SetName(costume->fileName);
    body.AddComponent<AvatarObject>().Initialize(costume);
    // The timeline alone moves her; nothing of the room is there to show or hide her.
    if (auto* status = body.GetComponentInChildren<AvatarStatusPresenter>(Inactive::Include)) status->SetEnabled(false);
    body.AddComponent<AvatarJointFixation>().SetupReceiveTimeLine(costume->avatarId);

    auto* settings = body.GetComponentInChildren<AvatarSettings>(Inactive::Include);
    if (!settings) {
        LiveDebug::LogError("The costume " + costume->fileName + " has no AvatarSettings, and stays unanimated");
        // The head, eyes and props below all need the settings, so the body stays in the scene
        // without them.
        return;
    }
    // Kept by stream name until the timeline copy exists. A body without an animator gets no
    // entry, while its separate head can still get one below.
    if (settings->animator) bindings.emplace_back(BodyStreamName(costumeId), Ref<Tracked>(settings->animator.Get()));

    SceneObject* head = nullptr;
    if (costume->separateHead) {
        // The face template is found by the avatar's name in lower case: "ABC" leads to "abcface".
        // The avatar record, the template and the upper chest bone must all be there, or the
        // costume goes without its head.
        const auto avatar = costume->Avatar();
        auto* chest = settings->GetBoneTransform(HumanBone::UpperChest);
        const auto face =
            avatar ? LoadTemplate(PathDefine::TemplatesAvatarFaces + "/" + Unicode::ToLower(avatar->name) + "face")
                   : nullptr;
        if (face && chest) {
            head = &SceneObjectUtil::Instantiate(*face, {.parent = chest});
            if (auto* copier = head->GetComponentInChildren<FaceBonesCopier>(Inactive::Include))
                copier->Initialize(*settings);
        } else {
            LiveDebug::LogError("The head of " + costume->fileName + " cannot be made, and she is shown without it");
        }
    }
    // Comes after the head is made: the head hangs under the chest bone, so this search through
    // the body's children can reach eye parts that belong to it.
    if (auto* eyes = body.GetComponentInChildren<EyePresenter>(Inactive::Include)) eyes->Initialize(*settings);
    if (auto* highLights = body.GetComponentInChildren<EyeHighLightRotator>(Inactive::Include))
        highLights->Initialize(*settings);
    if (head) {
        // A head model has no bones of its own to pose, so it may come without an animator; its mouth still sings.
        auto* animator = head->GetComponent<Animator>();
        if (!animator) animator = &head->AddComponent<Animator>();
        bindings.emplace_back(HeadStreamName(costumeId), Ref<Tracked>(animator));
    }

    for (const int propId : sampleLive->AvatarPropIds) {
        const auto prop = AvatarProp::Find(propId);
        if (!prop) {
            LiveDebug::LogError("The welcome live names prop " + std::to_string(propId) +
                                ", which is not in the table");
            continue;
        }
        // The live has one prop list for all its performers, so each takes only those of her own
        // avatar. Two costumes of one avatar would each get a copy.
        if (prop->avatarId != costume->avatarId) continue;
        const auto propModel = LoadTemplate(prop->GetModelPath());
        auto* bone = settings->GetBoneTransform(prop->BoneEnum());
        if (!propModel || !bone) {
            LiveDebug::LogError("The prop " + prop->fileName + " cannot be given to " + costume->fileName);
            continue;
        }
        SceneObjectUtil::Instantiate(
            *propModel,
            {.parent = bone, .position = prop->Position, .rotation = prop->Rotation, .worldPositionStays = false});
    }
}

void WelcomeLiveController::InitializeTimeline(std::function<void()> returnMainPage) {
    // Set before the template is tested, since Stopped does nothing while this is empty and the
    // early way out below would then lead nowhere.
    stopAction = std::move(returnMainPage);
    if (!timelineTemplate) {
        // Nothing would ever stop, and the fan would sit before a black cover; better to go back at once.
        Stopped();
        return;
    }
    auto& copy = SceneObjectUtil::Instantiate(*timelineTemplate);
    auto* playing = DirectorIn(copy);
    const auto& timeline = playing->GetTimeline();
    for (const auto& [stream, target] : bindings) {
        // A stream that no output carries leaves that performer unanimated.
        if (timeline && timeline->FindTrack(stream) && target) playing->SetBinding(stream, target.Get());
    }
    director = playing;
    // Subscribed before playback can begin, so that even a very short show reports its end.
    playing->Stopped().Subscribe([this] { Stopped(); }).AddTo(*this);

    if (auto* fader = InGameUserControlSetupper::CurrentFader()) fader->SetColor(Color::Black());
    // The interface comes with the venue, not over the black before it.
    if (auto* ui = FindComponent<InGameUIRoot>()) ui->Owner().GetOrAddComponent<UiGroup>().SetAlpha(0);
    // The routines hold a Ref instead of the raw pointer and test it after each wait, as the
    // playing copy may be gone by then.
    const Ref<Director> target(playing);
    StartRoutine(CoverThenFadeIn(target));
    StartRoutine(FadeOutNearTheEnd(target));
    StartRoutine(PlayAfterDelay(target));
}

void WelcomeLiveController::StopTimeline() {
    if (director && director->IsPlaying()) {
        // The director's stopped event leads on to Stopped, so the action is not called from here
        // as well.
        director->Stop();
        return;
    }
    // The show has not begun yet, and a stop would tell no one: the key still means leaving.
    Stopped();
}

void WelcomeLiveController::Stopped() {
    if (!stopAction) return;
    // Once: the end and the back key may come together.
    const auto action = std::exchange(stopAction, {});
    // The member is already empty while the action runs, so another stop arriving meanwhile
    // returns at the check above.
    action();
}

// The cover lifts from 3 s to 4.5 s after the start. Playback begins at 2 s, so about the first
// second of the show stays hidden.
Routine WelcomeLiveController::CoverThenFadeIn(Ref<Director> target) {
    co_await Seconds(COVER_SECONDS);
    // A show short enough to be in its last seconds already stays under the cover it faded to.
    if (!target || fadedOut) co_return;
    if (auto* fader = InGameUserControlSetupper::CurrentFader()) fader->FadeIn(FADE_SECONDS);
    if (auto* ui = FindComponent<InGameUIRoot>())
        Tweens::Alpha(ui->Owner().GetOrAddComponent<UiGroup>(), 1, FADE_SECONDS);
}

Routine WelcomeLiveController::FadeOutNearTheEnd(Ref<Director> target) {
    while (true) {
        co_await Frames(FADE_OUT_CHECK_FRAMES);
        if (!target) co_return;
        // Measured on the director's own time. In a 60 s show the fade starts at the first check
        // from 56.5 s on and lasts 1.5 s, which leaves nearly 2 s of black before the end. A show
        // of 3.5 s or less passes at the first check, ahead of the cover's lifting.
        if (target->Duration() - target->Time() <= FADE_OUT_REMAINING_SECONDS) break;
    }
    fadedOut = true;
    if (auto* fader = InGameUserControlSetupper::CurrentFader()) fader->FadeOut(FADE_SECONDS);
}

Routine WelcomeLiveController::PlayAfterDelay(Ref<Director> target) {
    co_await Seconds(PLAY_DELAY_SECONDS);
    // An empty stopAction means the user has already left during the delay, so the show must not
    // start behind the scene change.
    if (target && stopAction) target->Play();
}

}  // namespace selvik
