/*
 * Equips a performer by adding receivers to the root object and handing them the presenters found
 * among its children; where a presenter is missing, its receiver is left out. instantiateFace
 * hangs a separately loaded head under the chest bone. It has to run before initializeOtherAvatar,
 * because the searches see only children that are already there, and would miss the presenters
 * that come with the head.
 */
#include "realtime/avatars/avatar_initializer.h"

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/util/scene_object_util.h"
#include "platform/text/unicode.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/avatar/rig/bone_followers.h"
#include "realtime/avatars/avatar_object.h"
#include "realtime/gaze/eye_target_select.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/receivers/avatar_move_receivers.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "realtime/receivers/face_receivers.h"
#include "realtime/receivers/stare_type_receiver.h"

namespace selvik {

void AvatarInitializer::initializeOtherAvatar() {
    auto& root = Owner();
    // These are plain adds, so a second run would leave the performer with two of each. The status
    // receiver below may already be on the object and is then reused.
    root.AddComponent<LipSyncReceiver>();
    root.AddComponent<AvatarMoveReceiver>();
    root.AddComponent<SyncTransform>();
    root.GetOrAddComponent<AvatarStatusReceiver>();
    initializeEyes();
    initializeExpression();
    initializeAvatarColorChanging();
    initializeAvatarShader();
}

void AvatarInitializer::initializeEyes() {
    auto& root = Owner();
    auto* settings = root.GetComponentInChildren<AvatarSettings>();
    // The receivers take the presenter by reference and the presenter needs the settings, so
    // without either of them none of the gaze parts is added.
    if (auto* eyes = root.GetComponentInChildren<EyePresenter>(); settings && eyes) {
        eyes->Initialize(*settings);
        // The selection sits on the eyes' own object, while the receivers go on the root. It is
        // initialized before EyeTargetReceiver is given it.
        auto& selection = eyes->Owner().AddComponent<EyeTargetSelectPresenter>();
        root.AddComponent<EyeTargetSelectReceiver>();
        selection.Initialize();
        root.AddComponent<StareTypeReceiver>().Initialize(*eyes);
        root.AddComponent<EyeTargetReceiver>().Initialize(*eyes, selection);
    }
    // Looked up apart from the eyes, so an avatar without an EyePresenter still gets its
    // highlights set up.
    if (auto* highLights = root.GetComponentInChildren<EyeHighLightRotator>(); highLights && settings)
        highLights->Initialize(*settings);
}

void AvatarInitializer::initializeExpression() {
    if (auto* presenter = Owner().GetComponentInChildren<ExpressionPresenter>())
        Owner().AddComponent<ExpressionReceiver>().Initialize(*presenter);
}

void AvatarInitializer::initializeAvatarColorChanging() {
    if (auto* changer = Owner().GetComponentInChildren<AvatarShaderColorChanger>())
        Owner().AddComponent<AvatarShaderColorReceiver>().Initialize(*changer);
}

// Added without a condition, as it is handed no presenter.
void AvatarInitializer::initializeAvatarShader() { Owner().AddComponent<AvatarShaderSetter>(); }

SceneObject* AvatarInitializer::instantiateFace() {
    auto& root = Owner();
    // Comes before the early returns, so a costume with its own head gets it too.
    root.AddComponent<SyncActionFaceControl>();

    const auto* avatar = root.GetComponent<AvatarObject>();
    // Null both when the root has no AvatarObject and when that one matched no costume; either way
    // no head is made.
    const auto costume = avatar ? avatar->AvatarCostume() : nullptr;
    if (!costume || !costume->separateHead) return nullptr;
    const auto record = costume->Avatar();
    auto* settings = root.GetComponentInChildren<AvatarSettings>();
    auto* chest = settings ? settings->GetBoneTransform(HumanBone::UpperChest) : nullptr;
    if (!record || !chest) return nullptr;

    // The record's name is lowered and given a suffix: "Mio" leads to "mioface" in the faces
    // folder.
    const auto path = PathDefine::TemplatesAvatarFaces + "/" + Unicode::ToLower(record->name) + "face";
    const auto face = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
    if (!face) return nullptr;
    auto& head = SceneObjectUtil::Instantiate(*face, {.parent = chest});
    // The copier is on the head but gets the body's settings. They cannot be null here, since the
    // chest was found through them.
    if (auto* copier = head.GetComponentInChildren<FaceBonesCopier>()) copier->Initialize(*settings);
    return &head;
}

}  // namespace selvik
