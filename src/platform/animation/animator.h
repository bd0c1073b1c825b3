#pragma once

#include "platform/animation/animator_controller.h"
#include "platform/animation/humanoid.h"
#include "platform/render/listed.h"

namespace selvik {

class PoseMixer;

/// Poses the objects at and below its own, from a controller or from clips that a timeline hands it. It runs between
/// the updates and the late updates, whether or not a camera sees it, and writes only what its clips animate.
class Animator : public Listed<Animator> {
public:
    Animator();
    ~Animator() override;

    /// Lets the frame loop run the animators.
    static void RunEveryFrame();

    bool IsHumanoid() const { return Bone(HumanBone::Hips) != nullptr; }
    /// Nothing for a bone that the rig lacks.
    SceneObject* Bone(HumanBone bone) const { return humanoid.Find(bone); }
    /// The bones are at rest now.
    void SetHumanoid(const HumanoidMap& map);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    /// Starts over in its initial state, as it also does whenever it has been disabled.
    void SetController(std::shared_ptr<const AnimatorController> value);
    /// Looks up the objects that its controller's clips move now rather than at each clip's first pose, for an
    /// animator whose objects are all in place, so that posing it later allocates nothing.
    void PrepareClips();

    /// Jumps into a state, at a share of its length. False, and no change, when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetFloat(name, 1); }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    /// Empty in no state.
    std::string_view StateName() const;
    /// Passes 1 at the state's end.
    double NormalizedTime() const { return current.time; }

    /// Advances the controller and writes its pose now.
    void Evaluate(float seconds = 0);
    /// Writes a blend of clips now, and the controller stands aside for this frame. What the weights lack of 1 comes
    /// from the rest pose: a property's value when a clip first reached it.
    void Pose(std::span<const ClipSample> samples);

    /// A factor of the controller's time.
    float speed = 1;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        const AnimatorController::State* state = nullptr;
        double time = 0;
    };

    void Restart();
    void Advance(Playing& playing, float seconds) const;
    void TakeTransition();
    ClipSample Sample(const Playing& playing, float weight) const;
    PoseMixer& Mixer();

    std::shared_ptr<const AnimatorController> controller;
    HumanoidMap humanoid;

    std::unique_ptr<PoseMixer> mixer;
    std::map<std::string, float, std::less<>> parameters;
    Playing current;
    Playing fadingOut;
    float fadeLength = 0;
    float fadeElapsed = 0;
    std::int64_t posedFrame = -1;

    SELVIK_FIELDS(Animator, Component, controller, humanoid, speed)
};

}  // namespace selvik
