/*
 * Gives the animators under a track's bound objects a controller whose clip slot holds either the
 * clip listed for the animator's object or the default clip, and notes how long that clip lasts.
 * Setup runs the whole chain: clips are turned into controllers, animators are collected, then the
 * two are matched. Two different names are in play: groups are keyed by the bound object, clips by
 * the object that carries the animator. The two free functions at the end keep no state and act on
 * the object they are handed.
 */
#include "timeline/tracks/props/binding_animator.h"

#include "core/util/scene_object_util.h"
#include "platform/assets/asset_store.h"

namespace selvik {

BindingAnimatorControllers::BindingAnimatorControllers(DefaultClip getDefaultAnimationClip,
                                                       UniqueFields getUniqueAnimationFields,
                                                       const std::string& animatorControllerPath,
                                                       std::string animationClipName)
    : animationClipName(std::move(animationClipName)),
      getDefaultAnimationClip(std::move(getDefaultAnimationClip)),
      getUniqueAnimationFields(std::move(getUniqueAnimationFields)),
      baseAnimatorController(AssetStore::BuiltIn().Load<AnimatorController>(animatorControllerPath)) {}

// Until this has run there is no default controller and no entry of any object's own, so
// SetupAnimator changes nothing and each length is reported as 1.
void BindingAnimatorControllers::LoadAnimationClips() {
    LoadDefaultAnimationClip();
    LoadUniqueAnimationClips();
}

void BindingAnimatorControllers::LoadDefaultAnimationClip() {
    // Without a default clip the slot stays empty, and an empty state lasts a second.
    const auto clip = getDefaultAnimationClip();
    defaultAnimationClipLength = clip ? clip->length : 1;
    // The length above is kept even when the base controller is absent; only the controller
    // becomes null then.
    defaultAnimatorController =
        baseAnimatorController ? baseAnimatorController->WithClip(animationClipName, clip) : nullptr;
}

// Both maps are emptied first, so an object whose entry has gone since the last load falls back to
// the default. When two entries share a name, the later one overwrites controller and length
// together, which keeps the pair consistent.
void BindingAnimatorControllers::LoadUniqueAnimationClips() {
    uniqueAnimatorControllers.clear();
    uniqueAnimationLengths.clear();
    for (const auto& field : getUniqueAnimationFields()) {
        // An entry without a clip would empty its object's slot; its object keeps the default instead.
        if (field.objectName.empty() || !field.animationClip) continue;
        uniqueAnimatorControllers[field.objectName] =
            baseAnimatorController ? baseAnimatorController->WithClip(animationClipName, field.animationClip) : nullptr;
        uniqueAnimationLengths[field.objectName] = field.animationClip->length;
    }
}

void BindingAnimatorControllers::SetupAnimator(Animator& animator) const {
    // The key is the animator's own object, not the bound one: with "House" bound, an entry for
    // "Door" reaches an animator on its child "Door".
    const auto unique = uniqueAnimatorControllers.find(animator.Owner().Name());
    const auto& controller = unique != uniqueAnimatorControllers.end() ? unique->second : defaultAnimatorController;
    if (!controller) return;
    animator.SetController(controller);
    // A venue's props stand where they are for the show, so their poses can be found now rather than at each one's
    // first turn, in the middle of the song.
    animator.PrepareClips();
}

// Follows the same choice as SetupAnimator, so length and controller belong to one clip. With a
// 2.5 second entry for "Door" and a default of 4 seconds, "Door" gives 2.5 and "Lamp" gives 4.
float BindingAnimatorControllers::GetAnimationLength(const std::string& objectName) const {
    const auto unique = uniqueAnimationLengths.find(objectName);
    return unique != uniqueAnimationLengths.end() ? unique->second : defaultAnimationClipLength;
}

BindingAnimatorComponents::BindingAnimatorComponents(ClipBindingObjects getClipBindingObjects)
    : getClipBindingObjects(std::move(getClipBindingObjects)) {}

// Discards the previous groups and collects again. The callback must not return null pointers,
// since each object is dereferenced.
void BindingAnimatorComponents::LoadAnimatorComponents() {
    animatorGroups.clear();
    animationLengthGroups.clear();
    groupObjects.clear();
    for (auto* object : getClipBindingObjects()) {
        groupObjects.emplace_back(object);
        std::vector<Ref<Animator>> animators;
        for (auto* each : SceneObjectUtil::GetChildrenRecursive(*object))
            if (auto* animator = each->GetComponent<Animator>()) animators.emplace_back(animator);
        // One length per animator at the same index, zero until SetupAnimators fills it. The size
        // has to be read before the next line moves the vector away.
        animationLengthGroups[object->Name()] = std::vector<float>(animators.size(), 0.0f);
        animatorGroups[object->Name()] = std::move(animators);
    }
}

void BindingAnimatorComponents::SetupAnimators(const BindingAnimatorControllers& animatorControllers) {
    for (auto& [name, animators] : animatorGroups) {
        auto& lengths = animationLengthGroups[name];
        for (std::size_t i = 0; i < animators.size(); ++i) {
            auto* animator = animators[i].Get();
            // An animator that has gone since the load keeps its slot, so the indices of the
            // others still match their lengths.
            if (!animator) continue;
            animatorControllers.SetupAnimator(*animator);
            lengths[i] = animatorControllers.GetAnimationLength(animator->Owner().Name());
        }
    }
}

// The span looks into this object's own storage, so it must not be kept across another
// LoadAnimatorComponents.
std::span<const Ref<Animator>> BindingAnimatorComponents::GetAnimators(const std::string& groupObjectName) const {
    const auto found = animatorGroups.find(groupObjectName);
    return found != animatorGroups.end() ? std::span<const Ref<Animator>>(found->second)
                                         : std::span<const Ref<Animator>>();
}

std::span<const float> BindingAnimatorComponents::GetAnimationLengths(const std::string& groupObjectName) const {
    const auto found = animationLengthGroups.find(groupObjectName);
    return found != animationLengthGroups.end() ? std::span<const float>(found->second) : std::span<const float>();
}

void BindingAnimatorSetupper::Setup() {
    animatorControllers.LoadAnimationClips();
    animatorComponents.LoadAnimatorComponents();
    // Must come last, as it reads what both loads above produced.
    animatorComponents.SetupAnimators(animatorControllers);
}

void PoseAnimatorAt(Animator& animator, std::string_view state, float normalizedTime) {
    animator.Play(state, normalizedTime);
    // A step of zero seconds applies the pose without moving past it: 0.5 of a 2 second clip shows
    // the pose at 1 second. The speed of 0 set next stays on the animator after the call.
    animator.Evaluate(0);
    animator.speed = 0;
}

void SetActiveIfChanged(SceneObject* object, bool active) {
    if (object && object->IsActiveSelf() != active) object->SetActive(active);
}

}  // namespace selvik
