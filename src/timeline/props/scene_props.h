#pragma once

#include "core/master/venue_records.h"
#include "platform/animation/animator.h"
#include "platform/room/zrk_behaviour.h"
#include "realtime/gaze/look_target_manager.h"

namespace selvik {

/// Fires the animation triggers of one stage prop, on the first animator at or below it.
class ScenePropAnimationPresenter : public Component {
public:
    void Initialize();
    /// Nothing when the animator has no trigger at all.
    void SetAnimationTrigger(std::string_view triggerName);

    const std::vector<std::string>& AnimationTriggers() const { return propAnimationTriggers; }

private:
    Ref<Animator> propAnimator;
    /// In the order in which the animator's controller first uses them.
    std::vector<std::string> propAnimationTriggers;
};

/// The venue's stage props, which the room shows, moves and animates. Each is made at its first appearance and then
/// only shown or hidden; the venue's records are those of the visit's venue at the first list of ids.
class ScenePropRenderer : public Component, public IScenePropObjects {
public:
    /// Shows just the props of `ids`.
    void UpdateProps(std::span<const std::int32_t> ids);
    /// World poses. A prop that has not been made yet ignores them.
    void UpdatePosition(std::int32_t id, Vec3 position);
    void UpdateRotation(std::int32_t id, Vec3 eulerAngles);
    void PlayPropAnimation(std::int32_t id, std::string_view triggerName);

    std::vector<SceneObject*> PropObjects() const override;

private:
    /// None for an id of no record, or for a prop not made yet.
    ScenePropAnimationPresenter* Find(std::int32_t id) const;
    ScenePropAnimationPresenter* Create(const SceneProp& record);

    bool initialized = false;
    std::vector<RecordPtr<SceneProp>> props;
    std::vector<Ref<ScenePropAnimationPresenter>> propObjects;
};

/// Takes the room's calls about stage props.
class ScenePropReceiver : public ZrkBehaviour {
public:
    // `ZrkOperatableRPC`, all of them.
    void ReceiveScenePropIds(const std::vector<std::int32_t>& ids);
    void ReceivePosition(std::int32_t id, Vec3 position);
    /// In Euler angles, in degrees.
    void ReceiveRotation(std::int32_t id, Vec3 rotation);
    void ReceiveAnimation(std::int32_t id, const std::string& triggerName);

    Ref<ScenePropRenderer> propRenderer;

private:
    SELVIK_FIELDS(ScenePropReceiver, ZrkBehaviour, propRenderer)
};

}  // namespace selvik
