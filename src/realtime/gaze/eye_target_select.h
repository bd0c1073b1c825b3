#pragma once

#include "platform/room/room_value.h"
#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "realtime/gaze/look_target_manager.h"

namespace selvik {

/// Keeps a performer's eyes on the target that the operator chose, in every frame. With no target kind it leaves the
/// eyes to the gaze points of the room's events.
class EyeTargetSelectPresenter : public Component {
public:
    /// Ahead of the eyes' own turn, after the body has its pose.
    static constexpr int LATE_ORDER = AvatarLateOrder::GAZE - 1;

    /// Binds the eye presenter on the same object.
    void Initialize();
    /// The eyes follow the room's events, and have no point until one comes.
    void InitializeRPCGazing();

    LookTargetType CurrentGazingType() const { return gazingType; }
    void SetGazingType(LookTargetType type) { gazingType = type; }
    std::int32_t TargetId() const { return targetId; }
    void SetTargetId(std::int32_t id) { targetId = id; }

private:
    void OnLateUpdate() override;
    SceneObject* FindTarget() const;

    LookTargetType gazingType = LookTargetType::None;
    std::int32_t targetId = 0;
    Ref<EyePresenter> eyePresenter;
    bool isInitialized = false;
};

/// The operator's choice of gaze target for a performer.
class EyeTargetSelectReceiver : public ZrkBehaviour {
public:
    void ReceiveGazing(std::uint8_t gazingType);
    void ReceiveEyeTargetSelect(std::int32_t targetId);

private:
    void OnStart() override { FindPresenter(); }
    /// False while the performer has none; a later call looks again.
    bool FindPresenter();

    Ref<EyeTargetSelectPresenter> presenter;
};

/// Follows the gaze points of the room's events: those meant for the experiencer, or those for everybody else.
class EyeTargetReceiver : public Component {
public:
    /// Joins the room's events until this component goes.
    void Initialize(EyePresenter& eyes, EyeTargetSelectPresenter& selection);

    void ReceivePacket(std::uint8_t code, const RoomValue& content);

private:
    Ref<EyePresenter> eyePresenter;
    Ref<EyeTargetSelectPresenter> eyeTargetSelectPresenter;
    bool isTargetExperiencer = false;
    Subscription events;
};

/// A stare width kept with a template. The room's "stareType" parameter is what applies.
class StareDefine : public Component {
public:
    selvik::StareType StareType() const { return stareType; }

private:
    selvik::StareType stareType = selvik::StareType::Default;

    SELVIK_FIELDS(StareDefine, Component, stareType)
};

}  // namespace selvik
