/*
 * Blends weighted clip samples into one pose and writes it to the scene. Each animated property of
 * an object has a slot with its rest value; `Accumulate` adds every sample into the slots, and
 * `Apply` then settles, clears and writes them. `Bind` remembers which slot each channel of a clip
 * feeds, so objects are looked up once per clip and mixer. Humanoid channels become local values
 * before they are added, so they can blend with channels that reach the same object by path.
 */
#include "platform/animation/internal/pose_mixer.h"

#include "platform/render/renderers/skinned_mesh_renderer.h"

namespace selvik {
namespace {

using Property = AnimationChannel::Property;

Quat ToRotation(Vec4 value) { return Normalized(QuatOf(value)); }

bool Turns(const AnimationChannel& channel) {
    return channel.property == Property::Rotation || channel.property == Property::EulerRotation;
}

// `rest` arrives as a copy and supplies the components that have no keys.
Vec4 ValueAt(const AnimationChannel& channel, float time, Vec4 rest) {
    for (int i = 0; i < 4; ++i)
        if (!channel.curves[i].IsEmpty()) rest[i] = channel.curves[i].Evaluate(time);
    return rest;
}

Quat RotationAt(const AnimationChannel& channel, float time, Vec4 restAngles = Vec4(0)) {
    // Quaternion components without keys come from the identity, Euler angles without keys from
    // `restAngles`. Bones leave those at zero, because their turns are relative to rest.
    return channel.property == Property::Rotation ? ToRotation(ValueAt(channel, time, {0, 0, 0, 1}))
                                                  : FromEuler(ValueAt(channel, time, restAngles));
}

/// The bone above this one, where that is one that a rig may do without.
std::optional<HumanBone> OptionalParent(HumanBone bone) {
    using enum HumanBone;
    // A bone missing from this table ends the walk. From `Head` it leads to `Neck`, `UpperChest`
    // and `Chest`.
    constexpr std::pair<HumanBone, HumanBone> PARENTS[] = {
        {UpperChest, Chest},         {Neck, UpperChest},           {Head, Neck},
        {LeftShoulder, UpperChest},  {LeftUpperArm, LeftShoulder}, {RightUpperArm, RightShoulder},
        {RightShoulder, UpperChest},
    };
    for (const auto& [child, parent] : PARENTS)
        if (child == bone) return parent;
    return {};
}

/// A rotation has two signs, and only like ones add up to a blend.
Vec4 Add(Vec4 sum, Vec4 value, float weight, Property property) {
    // With a sum of (0, 0, 0, 0.5), adding (0, 0, 0, -1) at weight 0.5 flips the sign and gives
    // (0, 0, 0, 1) instead of cancelling to zero.
    return sum + value * (property == Property::Rotation && dot(sum, value) < 0 ? -weight : weight);
}

}  // namespace

PoseMixer::PoseMixer(SceneObject& root, const HumanoidMap& humanoid) : root(root), humanoid(humanoid) {
    // Without hips there is no humanoid rest, and `FindSlot` leaves every bone channel unbound.
    if (humanoid.Find(HumanBone::Hips)) humanoidRest = std::make_unique<HumanoidRest>(humanoid, root);
    // Other code turns these bones too, and may do so before any clip reaches them.
    for (int bone = 0; humanoidRest && bone < HUMAN_BONE_COUNT; ++bone)
        FindSlot({.bone = static_cast<HumanBone>(bone), .property = Property::Rotation});
    FindSlot({.bone = HumanBone::Hips, .property = Property::Position});
}

void PoseMixer::Apply(std::span<const ClipSample> samples) {
    for (const auto& sample : samples)
        if (sample.clip && sample.weight > 0) Accumulate(sample);

    // By index: switching an object on runs hooks, which may play another clip.
    for (std::size_t i = 0; i < slots.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Slot& slot = slots[i];
        // No sample reached this property, so it keeps its present value and does not return to
        // rest.
        if (slot.weight == 0) continue;
        // The slot is emptied before `Write`, so that a clip played from a hook starts it from
        // zero. `Write` must stay the last use of `slot`, since such a clip may grow the vector
        // and move it.
        const float weight = std::exchange(slot.weight, 0);
        const Vec4 sum = std::exchange(slot.sum, Vec4(0));
        // A value of 8 at weight 0.25 over a rest of 4 gives 2 + 3 = 5. Weights beyond 1 are
        // averaged: 2 and 4, each at weight 1, give 3.
        const Vec4 value = weight < 1 ? Add(sum, slot.rest, 1 - weight, slot.property) : sum / weight;
        // A NaN or an infinity in the blend leaves the object as it was.
        if (slot.object && std::isfinite(value.x + value.y + value.z + value.w)) Write(slot, value);
    }
}

void PoseMixer::Accumulate(const ClipSample& sample) {
    const auto& clip = *sample.clip;
    const auto& binding = Bind(sample.clip);
    const double length = clip.length;
    // In a looping clip of 2 s, 5.5 s becomes 1.5 s, and so does -0.5 s, as `floor` rounds down.
    // The length check avoids dividing by zero. The sum is done in doubles to keep long running
    // times precise.
    const auto time =
        static_cast<float>(clip.loops && length > 0 ? sample.time - std::floor(sample.time / length) * length
                                                    : std::min(std::max(sample.time, 0.0), length));

    for (std::size_t i = 0; i < clip.channels.size(); ++i) {
        if (binding.slots[i] == UNBOUND) continue;
        const auto& channel = clip.channels[i];
        Slot& slot = slots[binding.slots[i]];
        Vec4 value;
        if (!channel.bone) {
            value = Turns(channel) ? NumbersOf(RotationAt(channel, time, slot.restAngles))
                                   : ValueAt(channel, time, slot.rest);
        } else if (Turns(channel)) {
            Quat turn = RotationAt(channel, time);
            // A bone that the rig lacks passes its turn down to the next one present. Without a
            // neck, a neck turn of 10 degrees and a head turn of 20 about the same axis turn the
            // head by 30. Nearer bones come first, so the highest ends up leftmost.
            for (const int above : binding.inherited[i]) turn = RotationAt(clip.channels[above], time) * turn;
            value = NumbersOf(humanoidRest->ToLocalRotation(*channel.bone, turn));
        } else {
            // Axes without keys count as no offset, which keeps the hips at rest there.
            value = Vec4(humanoidRest->ToHipsPosition(ValueAt(channel, time, Vec4(0))), 0);
        }
        slot.sum = Add(slot.sum, value, sample.weight, slot.property);
        slot.weight += sample.weight;
    }
}

const PoseMixer::Binding& PoseMixer::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    // Compares ownership, not addresses, so a new clip at the address of a deleted one is not
    // mistaken for it.
    for (const auto& binding : bindings)
        if (!binding.clip.owner_before(clip) && !clip.owner_before(binding.clip)) return binding;

    // Bindings of deleted clips are dropped only when a new clip arrives. Slots stay, since other
    // bindings refer to them by index.
    std::erase_if(bindings, [](const Binding& binding) { return binding.clip.expired(); });
    auto& binding = bindings.emplace_back(clip);
    // Both lists run parallel to the clip's channels, so unbound channels need an entry too.
    for (const auto& channel : clip->channels) {
        binding.slots.push_back(FindSlot(channel));
        binding.inherited.push_back(channel.bone ? FindInherited(*clip, *channel.bone) : std::vector<int>());
    }
    return binding;
}

std::vector<int> PoseMixer::FindInherited(const AnimationClip& clip, HumanBone bone) const {
    std::vector<int> found;
    // Stops at the first bone that the rig has, as that one carries its own turn and everything
    // above it.
    for (auto above = OptionalParent(bone); above && !humanoid.Find(*above); above = OptionalParent(*above)) {
        const auto channel = std::ranges::find(clip.channels, above, &AnimationChannel::bone);
        if (channel != clip.channels.end()) found.push_back(static_cast<int>(channel - clip.channels.begin()));
    }
    return found;
}

int PoseMixer::FindSlot(const AnimationChannel& channel) {
    if (channel.bone && !humanoidRest) return UNBOUND;
    auto* object = channel.bone ? humanoid.Find(*channel.bone) : channel.path.empty() ? &root : root.Find(channel.path);
    // `Bind` keeps this answer, so an object added later is not picked up by a clip that is
    // already bound.
    if (!object) return UNBOUND;

    // Both kinds of rotation share one slot, so Euler and quaternion clips can blend.
    Slot slot{.object = object, .property = Turns(channel) ? Property::Rotation : channel.property};
    const auto& pose = object->transform;
    switch (channel.property) {
        case Property::Position:
            slot.rest = Vec4(pose.LocalPosition(), 0);
            break;
        case Property::Scale:
            slot.rest = Vec4(pose.LocalScale(), 0);
            break;
        case Property::Active:
            slot.rest.x = object->IsActiveSelf() ? 1 : 0;
            break;
        case Property::Rotation:
        case Property::EulerRotation:
            slot.rest = NumbersOf(pose.LocalRotation());
            // Kept as angles too, so that a channel with keys for y alone leaves x and z at their
            // rest angles.
            slot.restAngles = Vec4(ToEuler(pose.LocalRotation()), 0);
            break;
        case Property::Morph: {
            auto* renderer = object->GetComponent<SkinnedMeshRenderer>();
            const auto morph = renderer && renderer->mesh ? renderer->mesh->FindMorph(channel.morph) : std::nullopt;
            if (!morph) return UNBOUND;
            slot.renderer = renderer;
            slot.morph = *morph;
            slot.rest.x = renderer->MorphWeight(*morph);
        }
    }
    // The index is that of the slot pushed right below. For a known property the new `slot` is
    // discarded, so the rest value stays the one from when it was first reached, not one that a
    // clip has since changed.
    const auto [entry, isNew] =
        slotIndex.try_emplace({object->Id(), slot.property, slot.morph}, static_cast<int>(slots.size()));
    if (isNew) slots.push_back(slot);
    return entry->second;
}

void PoseMixer::Write(const Slot& slot, Vec4 value) {
    auto& object = *slot.object;
    switch (slot.property) {
        case Property::Position:
            return object.transform.SetLocalPosition(value);
        case Property::Scale:
            return object.transform.SetLocalScale(value);
        case Property::Active:
            // A blend of on and off switches at the half: on at weight 0.25 over a rest of off
            // gives 0.25, which is off.
            return object.SetActive(value.x >= 0.5f);
        case Property::Rotation:
        case Property::EulerRotation:
            // A weighted sum of quaternions is in general shorter than 1, so it is normalised
            // before use.
            return object.transform.SetLocalRotation(ToRotation(value));
        case Property::Morph:
            if (slot.renderer) slot.renderer->SetMorphWeight(slot.morph, value.x);
    }
}

}  // namespace selvik
