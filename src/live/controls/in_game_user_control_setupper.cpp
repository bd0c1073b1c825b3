/*
 * Builds the user's controls for a venue under one root, and tears them down again. SetUp stores
 * its settings, spawns the root and the camera rig, waits for the display mode, then adds the
 * penlight, interface, fader and gauge. One frame later it recentres the view, initialises the
 * interface and publishes ControlsCreated. DeleteUserControl writes the root's present pose and
 * the camera's mask back into the stored settings, so that CreateVRCamera or Create2DCamera,
 * called after it, builds the same controls there in another view mode.
 */
#include "live/controls/in_game_user_control_setupper.h"

#include "core/content/asset_load_manager.h"
#include "core/download/texture_downloader.h"
#include "core/log/live_debug.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/util/screen_util.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/camera/swipe_camera.h"
#include "live/controls/in_game_ui_root.h"
#include "live/gaze/eye_raycaster.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/penlight/my_penlight.h"
#include "live/seats/position_changer.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/tasks/waits.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets/button.h"
#include "presentation/lights/image_fader.h"
#include "presentation/viewer/camera_params.h"
#include "presentation/viewer/vr_util.h"
#include "realtime/camera/recenter.h"
#include "realtime/camera/single_eye_camera.h"
#include "realtime/crowd/audience_manager.h"

namespace selvik::InGameUserControlSetupper {
namespace {

/// What the last set-up was given, with the root's place and the camera's mask as they were when it was torn down.
ControlSettings last;

constexpr char AUDIENCE_ROOT_PATH[] = "Prefabs/AudienceRoot";
constexpr char CAMERA_RIG_PATH[] = "Prefabs/MobileCameraRig";
constexpr char PENLIGHT_PATH[] = "Prefabs/MyPenlight";
constexpr char PLANE_UI_PATH[] = "Prefabs/InGameUI/InGamePlaneUI";
constexpr char VR_UI_PATH[] = "Prefabs/InGameUI/InGameUI";
constexpr char FADER_PATH[] = "Prefabs/ImageFader";
constexpr char TIME_UI_3D_PATH[] = "Prefabs/InGameUI/RemainingTimeUIFor3D";
constexpr char TIME_UI_PATH[] = "Prefabs/InGameUI/RemainingTimeUI";

/// At a local pose under `parent`, keeping the template's own scale: the world-space panels are scaled in theirs.
SceneObject& Spawn(const char* path, SceneObject* parent = nullptr, Vec3 position = Vec3(0),
                   Quat rotation = Quat(1, 0, 0, 0)) {
    return SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(path), {.parent = parent,
                                                                                .position = position,
                                                                                .rotation = rotation,
                                                                                .worldPositionStays = false,
                                                                                .resetScale = false});
}

/// The user's root of the current controls; one that is going already does not count.
AudienceRoot* FindAudienceRoot() {
    // After a view-mode switch the old root can still turn up in the search beside its
    // replacement, so the first one that is not being destroyed is taken.
    for (auto* root : FindComponents<AudienceRoot>())
        if (!root->Owner().IsBeingDestroyed()) return root;
    return nullptr;
}

// Without options, a current scene or camera parameters, the camera keeps the planes it was
// spawned with. CreateFader places the fader by the near plane, so this has to run before it.
void ApplyClippingPlanes(Camera& camera) {
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Instance->data.get() : nullptr;
    if (!option || !option->CurrentScene) return;
    const auto params = option->CurrentCameraParams<CameraParams>();
    if (!params) return;
    camera.nearClip = params->userClippingPlanes.Near;
    camera.farClip = params->userClippingPlanes.Far;
}

/// The flat interface's seat-change button, which shows disabled when there is only one seat.
void SetSeatButtonInteractable(PositionChanger& changer, bool interactable) {
    // Inactive buttons count too. Only when there is none under the changer is the button taken
    // from the object of its select button.
    auto* button = changer.Owner().GetComponentInChildren<Button>(Inactive::Include);
    if (!button && changer.SelectButton()) button = changer.SelectButton()->Owner().GetComponent<Button>();
    if (button) button->SetInteractable(interactable);
}

}  // namespace

Task<> SetUp(ControlSettings settings) {
    // The whole record is replaced before the first wait, so a set-up that ends early has still
    // changed it. After a switch from Swipe to BothEye it holds BothEye.
    last = settings;
    // These names refer to the by-value parameter, which lives as long as the coroutine. They stay
    // valid across the waits and do not change when the stored settings do.
    const auto& [position, rotation, vrType, usePenlight, usePositionChange, cullingMask, useTimer] = settings;

    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    TextureDownloader::SetMaxCacheCount(-1);
    // The venue's own camera gives way to the rig's.
    if (auto* main = Camera::Main()) main->Owner().SetActive(false);

    auto& rootObject = Spawn(AUDIENCE_ROOT_PATH);
    auto& audienceRoot = *rootObject.GetComponent<AudienceRoot>();
    audienceRoot.SetDefaultPositionAndRotation(position, rotation);
    audienceRoot.ResetPositionAndRotation();

    auto& rigObject = Spawn(CAMERA_RIG_PATH, &rootObject);
    auto& rig = *rigObject.GetComponent<MobileCameraRig>();
    auto& camera = rig.CameraComponent();
    camera.cullingMask = cullingMask;
    ApplyClippingPlanes(camera);

    // Everything below is looked up again after each wait: the scene may end, or a switch tear the controls down.
    const Ref root = rootObject;
    const Ref cameraRef = camera;
    switch (vrType) {
        case VRType::BothEye:
            camera.followsHeadset = true;
            co_await VRUtil::SwitchToVR();
            if (!cameraRef) co_return;
            cameraRef->Owner().AddComponent<HMDTappedRecenter>().Initialize(Ref<IRecenter>(&rig));
            break;
        case VRType::SingleEye:
            co_await VRUtil::SwitchTo2D();
            if (!cameraRef) co_return;
            cameraRef->followsHeadset = false;
            cameraRef->Owner().AddComponent<SingleEyeCamera>();
            break;
        case VRType::Swipe:
            co_await VRUtil::SwitchTo2D();
            if (!cameraRef) co_return;
            cameraRef->followsHeadset = false;
            cameraRef->Owner().AddComponent<SwipeCamera>();
            break;
        default:
            // A view mode that this build does not know: no camera mode, but the rest still works.
            break;
    }
    // Ending here, or at the check after the next frame, leaves ControlsCreated unpublished. A
    // listener must not count on one message for each call of SetUp.
    if (!root || !cameraRef) co_return;

    // The penlight comes before the interface, whose penlight control is bound to it. Null tells
    // CreateUI that there is none.
    MyPenlight* penlight = usePenlight ? &CreatePenlight(*root) : nullptr;
    CreateUI(*root, *cameraRef, vrType, penlight, usePositionChange);
    CreateFader(*cameraRef);
    if (useTimer) {
        // A gauge from an earlier set-up may still be there. It is destroyed before the reference
        // is overwritten, as this reference is how the gauge is reached from here.
        if (timeUI) timeUI->Owner().Destroy();
        timeUI = CreateRemainingTimeIcon(vrType, *root);
    }

    const Ref rigRef = rig;
    // The interface and the gauge come with the venue, not over the cover of the first second.
    for (auto* canvas : root->GetComponentsInChildren<Canvas>())
        if (canvas->Mode() == CanvasMode::Overlay) rig.HideWhileCovered(*canvas);
    co_await NextFrame();
    // The rig was spawned under the root and goes with it, so this check also covers the root used
    // below.
    if (!rigRef) co_return;
    rigRef->Recenter(ToEuler(rotation));
    Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (auto* uiRoot = root->GetComponentInChildren<InGameUIRoot>(Inactive::Include)) {
        const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Instance->data.get() : nullptr;
        // With no options the first argument is false, and the interface root then switches its
        // interactive pieces off.
        uiRoot->Init(option && option->IsShowInteractionUi, vrType, usePositionChange);
    }
    // Published last, when the view is recentred and the interface root, if there is one, is
    // initialised.
    ControlsCreated::Instance().PublishGlobal();
}

void DeleteUserControl() {
    auto* root = FindAudienceRoot();
    if (!root) {
        LiveDebug::LogError("AudienceRoot is not found.");
        return;
    }
    auto& object = root->Owner();
    // Whoever waits on a fade of these controls is let go rather than left waiting on a fader that is gone; first,
    // so that a move made in the dark is where the new controls stand.
    for (auto* fader : object.GetComponentsInChildren<ImageFader>(Inactive::Include)) fader->FinishPendingFades();
    // Only the pose and the mask are refreshed; the penlight, seat-change and timer choices stay
    // as SetUp got them. If SetUp was given (0, 0, 0) and the root now stands at (2, 0, 5), the
    // next build starts at (2, 0, 5).
    last.position = object.transform.Position();
    last.rotation = object.transform.Rotation();
    // Read while the rig still exists. With no main camera the mask of the last set-up is kept.
    if (auto* main = Camera::Main()) last.cullingMask = main->cullingMask;
    object.Destroy();
}

// This only builds. DeleteUserControl has to run first, both to record the pose and because SetUp
// would otherwise spawn a second root beside the standing one.
Task<> CreateVRCamera() {
    ControlSettings again = last;
    again.vrType = VRType::BothEye;
    co_await SetUp(again);
}

Task<> Create2DCamera() {
    ControlSettings again = last;
    again.vrType = VRType::Swipe;
    co_await SetUp(again);
}

// The content's own penlight model is preferred. The built-in template steps in when that asset
// does not exist, and also when it exists but loads as null. Without a stored colour setting a
// default one is used.
MyPenlight& CreatePenlight(SceneObject& audienceRoot) {
    std::shared_ptr<Template> model;
    if (AssetLoadManager::Exists(MyPenlightData::CUSTOMIZED_PENLIGHT_ASSET_PATH))
        model =
            AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(MyPenlightData::CUSTOMIZED_PENLIGHT_ASSET_PATH);
    if (!model) model = ResourcesUtil::RequireTemplate(PENLIGHT_PATH);
    auto& object = SceneObjectUtil::Instantiate(
        *model, {.parent = &audienceRoot, .worldPositionStays = false, .resetScale = false});
    auto& penlight = object.AddComponent<MyPenlight>();
    const auto colors = PenlightUtil::GetPenlightColorSetting();
    penlight.Initialize(object.GetComponent<MyPenlightData>(), colors ? *colors : PenlightColorSetting());
    return penlight;
}

// BothEye gets the headset panel and an eye raycaster; SingleEye and Swipe share the flat
// interface. When seat changing is not allowed, the headset panel hides the changer, while the
// flat one keeps it in view with its button disabled. In both cases the changer is initialised
// only when it may be used.
void CreateUI(SceneObject& audienceRoot, Camera& camera, VRType vrType, MyPenlight* penlight, bool usePositionChange) {
    PositionChanger* changer = nullptr;
    if (vrType == VRType::BothEye) {
        Vec3 position = VR_UI_POSITION;
        if (AssetLoadManager::Exists(VRUISetting::ASSET_PATH)) {
            if (const auto setting =
                    AssetLoadManager::LoadSelvikAssetFromAssetBundle<VRUISetting>(VRUISetting::ASSET_PATH))
                position = setting->localPosition;
        }
        auto& ui = Spawn(VR_UI_PATH, &audienceRoot, position, AngleAxis(180, UP));
        if (auto* control = ui.GetComponentInChildren<PenlightControl>(Inactive::Include)) {
            if (penlight) {
                control->Initialize(penlight);
            } else {
                control->Owner().SetActive(false);
            }
        }
        camera.Owner().AddComponent<EyeRaycaster>();
        changer = ui.GetComponentInChildren<PositionChanger>(Inactive::Include);
        if (!changer) return;
        changer->Owner().SetActive(usePositionChange);
    } else {
        auto& ui = Spawn(PLANE_UI_PATH, &audienceRoot);
        if (auto* control = ui.GetComponentInChildren<PenlightControl2D>(Inactive::Include)) {
            if (penlight) {
                control->Initialize(penlight);
            } else if (auto* parent = control->Owner().Parent()) {
                // The flat control is hidden together with its parent; one without a parent is
                // left as it is.
                parent->SetActive(false);
            }
        }
        changer = ui.GetComponentInChildren<PositionChanger>(Inactive::Include);
        if (!changer) return;
        SetSeatButtonInteractable(*changer, usePositionChange);
    }
    if (usePositionChange) changer->Initialize(audienceRoot);
}

ImageFader& CreateFader(Camera& camera) {
    auto& object = Spawn(FADER_PATH);
    object.SetParent(&camera.Owner(), false);
    // Set after the parenting, so the offset is in the camera's own space. With a near plane at
    // 0.3 the fader stands 0.32 ahead. The distance is worked out once, so a later change of the
    // near plane does not move the fader.
    object.transform.SetLocalPosition(FORWARD * (camera.nearClip + FADER_DISTANCE_BEYOND_NEAR));
    object.transform.SetLocalRotation(Quat(1, 0, 0, 0));
    return *object.GetComponent<ImageFader>();
}

// Only BothEye takes the 3D template. A template without a gauge component throws, so the returned
// reference is always a real gauge.
RemainingTimeUI& CreateRemainingTimeIcon(VRType vrType, SceneObject& audienceRoot) {
    auto& object = Spawn(vrType == VRType::BothEye ? TIME_UI_3D_PATH : TIME_UI_PATH, &audienceRoot);
    auto* gauge = object.GetComponentInChildren<RemainingTimeUI>(Inactive::Include);
    if (!gauge) throw AssetError(std::string("there is no RemainingTimeUI in ") + TIME_UI_PATH);
    gauge->SettingUIParams(vrType);
    return *gauge;
}

// Null when no root stands or the root has no fader, so callers have to check. A fader that is
// switched off is still found.
ImageFader* CurrentFader() {
    auto* root = FindAudienceRoot();
    return root ? root->Owner().GetComponentInChildren<ImageFader>(Inactive::Include) : nullptr;
}

}  // namespace selvik::InGameUserControlSetupper
