#pragma once

#include <string>

#include "platform/base/ref.h"

namespace selvik {

class Animator;
class AvatarStatusPresenter;
class AvatarTextureChanger;
class BlendShapeChanger;
class ExpressionPresenter;
class ExpressionSetting;
class EyePresenter;
class EyelidPresenter;
class MixMotionController;
class MotionSettings;
class MouthPresenter;
class SceneObject;
class SpringBoneManager;

/// One performer's presenters and animators, found by costume, for the tracks that drive an avatar. Each part stays
/// empty when no avatar in the venue wears the costume, and a track that needs it then does nothing.
class AvatarCostumeReference {
public:
    AvatarCostumeReference() = default;
    explicit AvatarCostumeReference(int avatarCostumeId) { Initialize(avatarCostumeId); }

    /// Loads the master tables first when no costume is known yet.
    void Initialize(int avatarCostumeId);
    /// From the active avatars whose names start with `avatarName`: the first that has a part gives it, and the last
    /// root object gives the body and its animators.
    void SetupReference(const std::string& avatarName);

    Ref<MouthPresenter> MouthPresenter;
    Ref<EyelidPresenter> EyelidPresenter;
    Ref<BlendShapeChanger> BlendShapeChanger;
    Ref<AvatarTextureChanger> AvatarTextureChanger;
    Ref<EyePresenter> EyePresenter;
    Ref<ExpressionSetting> ExpressionSetting;
    Ref<ExpressionPresenter> ExpressionPresenter;
    Ref<SpringBoneManager> SpringBoneManager;
    Ref<MixMotionController> MixMotionController;
    Ref<MotionSettings> MotionSettings;
    Ref<AvatarStatusPresenter> AvatarStatusPresenter;
    Ref<SceneObject> AvatarBodyObject;
    Ref<Animator> AvatarAnimator;
    Ref<Animator> AvatarFaceAnimator;
    Ref<Animator> AvatarGenericAnimator;
};

}  // namespace selvik
