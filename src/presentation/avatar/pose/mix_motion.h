#pragma once

#include "presentation/avatar/late_order.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

// Together on an avatar's root, these take chosen bones from the animators and give them to the springs, by a weight.

/// Remembers the world rotations of the targets of the `MixMotionController` on its object.
class TransformCacheBase : public Component {
public:
    /// One for each target.
    const std::vector<Quat>& Caches() const { return caches; }
    /// Turns each target from what is remembered toward where it is now; 0 puts it back.
    void Blend(float weight) const;

protected:
    void OnStart() override;
    void Capture();

private:
    BoneList targets;
    std::vector<Quat> caches;
};

class BeforeAnimatorCache : public TransformCacheBase {
    void OnUpdate() override { Capture(); }
};

class BeforeSpringBoneCache : public TransformCacheBase {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::BEFORE_SPRINGS;

private:
    void OnLateUpdate() override { Capture(); }
};

/// Undoes what the animators did to the targets.
class TransformRestorer : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::RESTORER;

private:
    void OnStart() override { beforeAnimator = Owner().GetComponent<BeforeAnimatorCache>(); }
    void OnLateUpdate() override;

    Ref<BeforeAnimatorCache> beforeAnimator;
};

class MixMotionController : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::MIXER;

    /// 1 keeps what the springs did, and 0 removes it.
    void SetWeight(float value) { weight = Clamp01(value); }
    const BoneList& Targets() const { return targets; }

private:
    void OnStart() override { beforeSpringBoneCache = Owner().GetComponent<BeforeSpringBoneCache>(); }
    void OnLateUpdate() override;

    float weight = 1;
    BoneList targets;
    Ref<BeforeSpringBoneCache> beforeSpringBoneCache;

    SELVIK_FIELDS(MixMotionController, Component, weight, targets)
};

}  // namespace selvik
