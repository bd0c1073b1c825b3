/*
 * Lists the avatar component types for the ComponentRegistry in one function, grouped by the part
 * of the avatar they serve. Settings and references come first, then bones, face, eyes, looks,
 * shadows and motion. AvatarSettings and MotionSettings have no include of their own here: they
 * arrive through headers such as bone_followers.h, so keep that in mind when trimming the list.
 */
#include "presentation/avatar/registry.h"

#include "platform/scene/template.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/avatar/pose/hem_tuner.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "presentation/avatar/pose/physics_bones.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "presentation/avatar/rig/bone_followers.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "presentation/avatar/shadows/meta_ball_shadow.h"
#include "presentation/avatar/shadows/shadow.h"

namespace selvik {

void RegisterAvatars() {
    ComponentRegistry::Add<AvatarSettings, AvatarRendererReference, MotionSettings>();
    ComponentRegistry::Add<FaceBonesCopier, WeightedPositionMover>();
    ComponentRegistry::Add<BlendShapeChanger, ExpressionSetting, VrmExpression, ExpressionPresenter>();
    ComponentRegistry::Add<BlinkSetting, EyelidPresenter, LipSyncSetting, MouthPresenter, AvatarFacialDetailManager>();
    ComponentRegistry::Add<EyePresenter, EyeHighLightRotator>();
    ComponentRegistry::Add<AvatarTextureData, AvatarTextureChanger, AvatarShaderColorChanger, AvatarShaderSetter>();
    // AvatarStatusPresenter finds the other two by their type when it shows or hides shadows.
    ComponentRegistry::Add<AvatarStatusPresenter, Shadow, MetaBallShadow>();
    ComponentRegistry::Add<MixMotionController, BeforeAnimatorCache, BeforeSpringBoneCache, TransformRestorer>();
    ComponentRegistry::Add<SubBoneController, SameBoneToPhysic, SpringBoneDisableMark, HemTuner>();
}

}  // namespace selvik
