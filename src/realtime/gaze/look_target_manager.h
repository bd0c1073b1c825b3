#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// What a performer may look at. It travels as a byte.
enum class LookTargetType : std::uint8_t { None = 0, AvatarTarget = 1, FixedTarget = 2, ScenePropTarget = 3 };

struct LookTargetSetting {
    std::int32_t Id = 0;
    Ref<SceneObject> Transform;
    std::string DisplayName;
    selvik::LookTargetType LookTargetType = selvik::LookTargetType::None;
};

/// The stage props that are in the venue now: the instances of the venue's `SceneProp` records that have been shown,
/// in record order. The venue's prop renderer offers them to the gaze targets.
class IScenePropObjects {
public:
    virtual ~IScenePropObjects() = default;
    virtual std::vector<SceneObject*> PropObjects() const = 0;
};

/// The gaze targets of the event scene by kind and id: the venue's fixed points, the bones of the performers present
/// and the stage props shown. Performers and props are looked for again at each refresh.
class LookTargetManager : public Component {
public:
    /// Unless there is one.
    static void Create();
    /// None, with an error line, while there is no manager.
    static LookTargetManager* Instance();

    void UpdateLookTargets();

    /// None for an id that has no target.
    SceneObject* GetAvatarLookTarget(std::int32_t id) const;
    SceneObject* GetPropLookTarget(std::int32_t id) const;
    SceneObject* GetFixedLookTarget(std::int32_t index) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void UpdateFixedTargets();
    void UpdateAvatarTargets();
    void UpdatePropTargets();

    static inline Ref<LookTargetManager> instance;

    /// Built once, from the venue's camera data.
    std::vector<LookTargetSetting> cameraParamLookTargets;
    std::vector<LookTargetSetting> avatarLookTargets;
    std::vector<LookTargetSetting> propLookTargets;
};

}  // namespace selvik
