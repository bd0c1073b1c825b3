#pragma once

#include <tuple>

#include "platform/animation/animation_clip.h"
#include "platform/animation/humanoid.h"

namespace selvik {

class SkinnedMeshRenderer;

/// Blends clips onto the objects at and below one root. A clip's targets are looked up when it is first played; from
/// then on playing it allocates nothing.
class PoseMixer {
public:
    /// Both must outlive it.
    PoseMixer(SceneObject& root, const HumanoidMap& humanoid);

    void Apply(std::span<const ClipSample> samples);
    /// Looks up a clip's targets ahead of its first play.
    void Prepare(const std::shared_ptr<const AnimationClip>& clip) {
        if (clip) Bind(clip);
    }

private:
    using Property = AnimationChannel::Property;
    static constexpr int UNBOUND = -1;

    /// One property of one object, which any number of clips may share.
    struct Slot {
        Ref<SceneObject> object;
        Ref<SkinnedMeshRenderer> renderer;
        Property property;
        int morph = 0;
        Vec4 rest{0};
        Vec4 restAngles{0};
        Vec4 sum{0};
        float weight = 0;
    };

    struct Binding {
        std::weak_ptr<const AnimationClip> clip;
        /// For each channel.
        std::vector<int> slots;
        /// For a channel that turns a humanoid bone, those of the bones above it that this rig lacks, nearest first.
        std::vector<std::vector<int>> inherited;
    };

    const Binding& Bind(const std::shared_ptr<const AnimationClip>& clip);
    int FindSlot(const AnimationChannel& channel);
    std::vector<int> FindInherited(const AnimationClip& clip, HumanBone bone) const;
    void Accumulate(const ClipSample& sample);
    static void Write(const Slot& slot, Vec4 value);

    SceneObject& root;
    const HumanoidMap& humanoid;
    std::unique_ptr<HumanoidRest> humanoidRest;
    std::vector<Slot> slots;
    std::map<std::tuple<std::uint64_t, Property, int>, int> slotIndex;
    std::vector<Binding> bindings;
};

}  // namespace selvik
