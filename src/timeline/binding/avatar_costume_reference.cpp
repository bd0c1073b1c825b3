/*
 * Turns a costume id into one performer's parts by way of the costume's file name: `Initialize`
 * looks the name up in the master, and `SetupReference` scans the objects tagged as avatars for
 * it. Parts gather over the scan, while the body and its animators are overwritten by each
 * matching root. Nothing is cleared beforehand, so a second call on the same instance keeps the
 * parts that are still set.
 */
#include "timeline/binding/avatar_costume_reference.h"

#include "core/content/core_share_asset_loader.h"
#include "core/master/avatar_records.h"
#include "core/util/constants.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/scene/search.h"
#include "presentation/avatar/face/blend_shape_changer.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/face/expression_setting.h"
#include "presentation/avatar/face/eyelid_presenter.h"
#include "presentation/avatar/face/mouth_presenter.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"

namespace selvik {
namespace {

template <class T>
void FillFromChildren(Ref<T>& part, SceneObject& object) {
    // Only an empty part is looked up, so a later object fills what earlier ones lacked without
    // replacing what they gave.
    if (!part) part = object.GetComponentInChildren<T>();
}

template <class T>
void FillFromItself(Ref<T>& part, SceneObject& object) {
    if (!part) part = object.GetComponent<T>();
}

}  // namespace

void AvatarCostumeReference::Initialize(int avatarCostumeId) {
    if (selvik::AvatarCostume::Records().empty()) CoreShareAssetLoader::LoadModel();
    // An unknown id leaves all parts as they were.
    if (const auto costume = selvik::AvatarCostume::Find(avatarCostumeId)) SetupReference(costume->fileName);
}

void AvatarCostumeReference::SetupReference(const std::string& avatarName) {
    for (auto* object : FindObjectsWithTag(CoreTagDefine::Avatar)) {
        // A prefix test: `ch01` accepts `ch01_stage`, and `ch010` as well.
        if (!object->Name().starts_with(avatarName)) continue;
        FillFromChildren(MouthPresenter, *object);
        FillFromChildren(EyelidPresenter, *object);
        FillFromChildren(BlendShapeChanger, *object);
        FillFromChildren(AvatarTextureChanger, *object);
        FillFromChildren(EyePresenter, *object);
        FillFromChildren(ExpressionSetting, *object);
        FillFromChildren(ExpressionPresenter, *object);
        FillFromChildren(SpringBoneManager, *object);
        FillFromChildren(MotionSettings, *object);
        // These two count only on the tagged object itself, not on its children.
        FillFromItself(MixMotionController, *object);
        FillFromItself(AvatarStatusPresenter, *object);
        if (object->Parent()) continue;
        AvatarBodyObject = object;
        const auto* settings = object->GetComponentInChildren<AvatarSettings>();
        // A root without settings empties the animators, so that none is left over from an earlier
        // root's body.
        AvatarAnimator = settings ? settings->animator.Get() : nullptr;
        AvatarFaceAnimator = settings ? settings->faceAnimator.Get() : nullptr;
        AvatarGenericAnimator = settings ? settings->genericAnimator.Get() : nullptr;
    }
}

}  // namespace selvik
