#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/base/ref.h"

namespace selvik {

/// A clip of its own for the animators on one named object.
struct BindingAnimationClipField {
    /// The name of the object that carries the animator; an empty one is skipped.
    std::string objectName;
    std::shared_ptr<const AnimationClip> animationClip;

    SELVIK_DATA(BindingAnimationClipField, objectName, animationClip)
};

/// The override controllers of a prop track: one built-in base controller whose clip slot holds the track's default
/// clip, or the clip of the animator's own object.
class BindingAnimatorControllers {
public:
    using DefaultClip = std::function<std::shared_ptr<const AnimationClip>()>;
    using UniqueFields = std::function<std::span<const BindingAnimationClipField>()>;

    /// Loads the base controller from the built-in assets at `animatorControllerPath`, once.
    BindingAnimatorControllers(DefaultClip getDefaultAnimationClip, UniqueFields getUniqueAnimationFields,
                               const std::string& animatorControllerPath, std::string animationClipName);

    void LoadAnimationClips();
    /// The override of the animator's object name, else the default. Without the base controller it leaves the
    /// animator alone.
    void SetupAnimator(Animator& animator) const;
    /// Seconds: the object's own clip's length, else the default's.
    float GetAnimationLength(const std::string& objectName) const;

private:
    void LoadDefaultAnimationClip();
    void LoadUniqueAnimationClips();

    std::string animationClipName;
    DefaultClip getDefaultAnimationClip;
    UniqueFields getUniqueAnimationFields;
    std::shared_ptr<const AnimatorController> baseAnimatorController;
    std::shared_ptr<const AnimatorController> defaultAnimatorController;
    float defaultAnimationClipLength = 1;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> uniqueAnimatorControllers;
    std::map<std::string, float, std::less<>> uniqueAnimationLengths;
};

/// The animators at and below each object that a track's clips bind, grouped by the bound object's name.
class BindingAnimatorComponents {
public:
    /// Asked afresh at every load.
    using ClipBindingObjects = std::function<std::vector<SceneObject*>()>;

    explicit BindingAnimatorComponents(ClipBindingObjects getClipBindingObjects);

    /// A later bound object of a name replaces the group of an earlier one.
    void LoadAnimatorComponents();
    /// Gives each animator its controller and notes its animation's length.
    void SetupAnimators(const BindingAnimatorControllers& animatorControllers);

    /// Empty for a name that the last load did not produce.
    std::span<const Ref<Animator>> GetAnimators(const std::string& groupObjectName) const;
    std::span<const float> GetAnimationLengths(const std::string& groupObjectName) const;
    /// Every bound object as last loaded, also those whose name a later one took.
    std::span<const Ref<SceneObject>> GroupObjects() const { return groupObjects; }

private:
    ClipBindingObjects getClipBindingObjects;
    std::map<std::string, std::vector<Ref<Animator>>, std::less<>> animatorGroups;
    std::map<std::string, std::vector<float>, std::less<>> animationLengthGroups;
    std::vector<Ref<SceneObject>> groupObjects;
};

/// Runs the set-up of a prop track once its graph is built: clips, then animators, then their controllers.
class BindingAnimatorSetupper {
public:
    BindingAnimatorSetupper(BindingAnimatorControllers& animatorControllers,
                            BindingAnimatorComponents& animatorComponents)
        : animatorControllers(animatorControllers), animatorComponents(animatorComponents) {}

    void Setup();

private:
    BindingAnimatorControllers& animatorControllers;
    BindingAnimatorComponents& animatorComponents;
};

/// Poses `state` at a share of its length now and holds it there: the timeline's clock moves it, not the animator's.
void PoseAnimatorAt(Animator& animator, std::string_view state, float normalizedTime);

/// Activates or deactivates an object whose own flag differs; nothing for none.
void SetActiveIfChanged(SceneObject* object, bool active);

}  // namespace selvik
