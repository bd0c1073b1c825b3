/*
 * Builds clips either from a data file or from a model's own clips. `Load` reads the file's
 * top-level keys in order and hands each target to `ReadTarget`, which appends a channel for each
 * animated property; a path without a data file goes to `FromModel` instead. Unknown keys are
 * reported on the node that holds them. The length is settled last, because its default comes from
 * the keys of the finished channels.
 */
#include "platform/animation/animation_clip.h"

#include "platform/models/model.h"

namespace selvik {
namespace {

using Property = AnimationChannel::Property;
using Curves = std::array<Curve, 4>;

/// A curve for each of `x`, `y` and `z`, or one for all three.
Curves ReadAxes(const DataNode& node, const ReadContext& context) {
    // Anything but a map is read as one curve and copied to the three axes. The fourth curve stays
    // empty.
    Curves curves;
    if (node.kind != DataNode::Kind::Map) {
        ReadValue(curves[0], node, context);
        curves[1] = curves[2] = curves[0];
        return curves;
    }
    for (const auto& axis : node.Map()) {
        if (axis.key != "x" && axis.key != "y" && axis.key != "z") axis.Fail("expected x, y or z");
        // The check above keeps the index within 0 to 2: `y` gives 'y' - 'x' = 1.
        ReadValue(curves[axis.key[0] - 'x'], axis, context);
    }
    return curves;
}

void ReadTarget(AnimationClip& clip, const DataNode& node, const ReadContext& context) {
    AnimationChannel target;
    if (const auto* path = node.Find("path")) target.path = path->Text();
    if (const auto* bone = node.Find("bone")) ReadValue(target.bone, *bone, context);
    // `target` is a template with the path and bone already in it, so their place in the file does
    // not matter. The returned reference holds only until the next `add`, which may move the
    // channels.
    const auto add = [&](Property property) -> AnimationChannel& {
        target.property = property;
        return clip.channels.emplace_back(target);
    };

    for (const auto& entry : node.Map()) {
        const bool movesHips = entry.key == "position" && target.bone == HumanBone::Hips;
        // A `path` beside a `bone` fails here too, so a target is addressed in one way only.
        if (target.bone && entry.key != "bone" && entry.key != "rotation" && !movesHips)
            entry.Fail("a humanoid bone has only a rotation, and the hips a position too");

        if (entry.key == "position") {
            add(Property::Position).curves = ReadAxes(entry, context);
        } else if (entry.key == "rotation") {
            add(Property::EulerRotation).curves = ReadAxes(entry, context);
        } else if (entry.key == "scale") {
            add(Property::Scale).curves = ReadAxes(entry, context);
        } else if (entry.key == "active") {
            ReadValue(add(Property::Active).curves[0], entry, context);
        } else if (entry.key == "morphs") {
            for (const auto& morph : entry.Map()) {
                auto& channel = add(Property::Morph);
                // The name goes on the new channel and not on `target`, so it does not leak into
                // the channels after it.
                channel.morph = morph.key;
                ReadValue(channel.curves[0], morph, context);
            }
        } else if (entry.key != "path" && entry.key != "bone") {
            entry.Fail("expected path, bone, position, rotation, scale, active or morphs");
        }
    }
}

std::shared_ptr<AnimationClip> FromModel(AssetStore& store, const std::string& path) {
    const auto mark = path.find('#');
    // "Models/Foo#Walk" loads "Models/Foo" and looks for "Walk". Without a mark, `substr` takes
    // the whole path and the loop returns the first clip.
    const auto model = store.Load<Model>(path.substr(0, mark));
    if (!model) return nullptr;
    for (const auto& clip : model->clips)
        if (mark == path.npos || clip->name == path.substr(mark + 1)) return clip;
    return nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Load(AssetStore& store, const std::string& path) {
    const auto file = store.ReadData(path);
    if (!file) return FromModel(store, path);

    const ReadContext context{store};
    auto clip = std::make_shared<AnimationClip>();
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path becomes
    // the name.
    clip->name = path.substr(path.rfind('/') + 1);
    std::optional<float> length;
    for (const auto& entry : file->Map()) {
        if (entry.key == "length") {
            ReadValue(length, entry, context);
            if (length < 0) entry.Fail("expected a length of 0 or more");
        } else if (entry.key == "loops") {
            ReadValue(clip->loops, entry, context);
        } else if (entry.key == "clip") {
            const auto base = store.Require<AnimationClip>(entry);
            // Only the channels are taken over. The base's own length and `loops` are not, though
            // its keys count towards the default length.
            clip->channels.insert(clip->channels.end(), base->channels.begin(), base->channels.end());
        } else if (entry.key == "targets") {
            for (const auto& target : entry.List()) ReadTarget(*clip, target, context);
        } else {
            entry.Fail("expected length, loops, clip or targets");
        }
    }
    clip->length = length.value_or(clip->LastKeyTime());
    return clip;
}

float AnimationClip::LastKeyTime() const {
    // Starting at 0 gives a clip without keys a length of 0, and keeps keys before 0 from making
    // it negative.
    float last = 0;
    for (const auto& channel : channels)
        for (const auto& curve : channel.curves)
            if (!curve.IsEmpty()) last = std::max(last, curve.Keys().back().time);
    return last;
}

}  // namespace selvik
