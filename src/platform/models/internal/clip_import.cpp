/*
 * Turns the animations of a glTF file into clips of curves that drive humanoid bones, or else
 * objects by their path. The keys of a channel are decoded, moved into the engine's space by a
 * `convert` function that suits the property, and split into one curve per component. Memory is
 * charged to the document along the way, and data that does not fit together throws `AssetError`.
 * Nodes, humanoid map and mesh renderers must be in place beforehand, as channels are matched
 * against them.
 */
#include <fmt/format.h>

#include "platform/models/internal/importers.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"

namespace selvik::gltf {
namespace {

using Property = AnimationChannel::Property;

struct Key {
    float time = 0;
    Vec4 value{0};
    Vec4 slopeIn{0};
    Vec4 slopeOut{0};
};

/// The keys of one channel, still in the file's space.
struct Sampler {
    Sampler(Document& document, const tinygltf::AnimationSampler& source)
        : times(document.Read(source.input).values),
          values(document.Read(source.output)),
          isStepped(source.interpolation == "STEP"),
          isCubic(source.interpolation == "CUBICSPLINE") {
        if (!std::ranges::is_sorted(times)) throw AssetError("the keys of an animation are not in the order of time");
    }

    /// `lane` picks one of `lanes` values that each key has side by side.
    std::vector<Key> Keys(std::size_t lane = 0, std::size_t lanes = 1) const {
        // Three weights over ten keys need 30 values, or 90 when cubic.
        if (values.Count() != times.size() * lanes * (isCubic ? 3 : 1))
            throw AssetError("an animation does not have one value for each key");
        const auto at = [&](std::size_t row) { return values.At(row * lanes + lane); };
        std::vector<Key> keys;
        // A cubic key takes three rows: slope in, value, slope out. Each row holds all lanes, so
        // with 2 lanes the value of key 1 in lane 1 is in row 4, at element 4 * 2 + 1 = 9.
        for (std::size_t i = 0; i < times.size(); ++i)
            keys.push_back(isCubic ? Key{times[i], at(3 * i + 1), at(3 * i), at(3 * i + 2)} : Key{times[i], at(i)});
        return keys;
    }

    std::vector<float> times;
    Numbers values;
    bool isStepped;
    bool isCubic;
};

/// Curves blend a rotation number by number, which keeps to the arc and its speed only in short spans.
std::vector<Key> AlongArcs(Document& document, const std::vector<Key>& keys) {
    constexpr float MAX_DEGREES = 15;
    std::vector<Key> dense;
    for (const auto& key : keys) {
        // A copy, since `push_back` may move the storage that `dense.back()` lies in. The first
        // key is compared with itself, so it turns by 0 degrees and goes in once.
        const Key from = dense.empty() ? key : dense.back();
        const Quat start = Normalized(QuatOf(from.value)), end = Normalized(QuatOf(key.value));
        const float degrees = Angle(start, end);
        // A turn of 40 degrees gives ceil(40 / 15) = 3 pieces of about 13.3 each.
        const int pieces = degrees > MAX_DEGREES ? static_cast<int>(std::ceil(degrees / MAX_DEGREES)) : 1;
        document.Spend(pieces, sizeof(Key));
        for (int i = 1; i <= pieces; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(pieces);
            const Vec4 value = NumbersOf(Slerp(start, end, share));
            // A quaternion and its negative are the same turn, but blending from one to the other
            // would pass through zero, so each piece takes the sign nearer to the key before.
            // Slopes stay 0 until `SetCurves` fills them in.
            dense.push_back({std::lerp(from.time, key.time, share), dot(value, from.value) < 0 ? -value : value});
        }
    }
    return dense;
}

/// `convert` is linear but for a constant.
void SetCurves(Document& document, AnimationChannel& channel, std::vector<Key> keys, const Sampler& sampler,
               const std::function<Vec4(Vec4)>& convert) {
    const bool isLinear = !sampler.isCubic && !sampler.isStepped;
    if (isLinear && channel.property == Property::Rotation) keys = AlongArcs(document, keys);
    const int width = channel.property == Property::Rotation ? 4 : channel.property == Property::Morph ? 1 : 3;
    document.Spend(keys.size(), sizeof(Key) + width * sizeof(Curve::Key));
    document.Spend(sizeof channel + channel.path.size() + channel.morph.size());

    // Slopes must not take on the constant: with 2x + 3, a slope of 1 becomes 5 - 3 = 2.
    const Vec4 constant = convert(Vec4(0));
    for (auto& key : keys) {
        key = {key.time, convert(key.value), convert(key.slopeIn) - constant, convert(key.slopeOut) - constant};
        if (sampler.isStepped) key.slopeOut = Vec4(INFINITY);
    }
    // Going from 0 to 3 in 0.5 seconds gives both ends a slope of 6. This needs converted values,
    // so it follows the loop above. Keys at the same time would divide by zero, and keep the
    // slopes they have.
    for (std::size_t i = 1; isLinear && i < keys.size(); ++i)
        if (const float span = keys[i].time - keys[i - 1].time; span > 0)
            keys[i - 1].slopeOut = keys[i].slopeIn = (keys[i].value - keys[i - 1].value) / span;
    for (int i = 0; i < width; ++i) {
        std::vector<Curve::Key> lane;
        lane.reserve(keys.size());
        for (const auto& key : keys) lane.push_back({key.time, key.value[i], key.slopeIn[i], key.slopeOut[i]});
        channel.curves[i] = Curve(std::move(lane));
    }
}

class ClipImporter {
public:
    ClipImporter(Document& document, const Nodes& nodes, const HumanoidMap& humanoid)
        : document(document), nodes(nodes), humanoid(humanoid), rest(humanoid, nodes.root) {}

    // A channel aimed at no node is skipped, while a node or sampler index out of range throws.
    // The length is known only once all channels are in.
    std::shared_ptr<AnimationClip> Import(const tinygltf::Animation& source) {
        auto clip = std::make_shared<AnimationClip>();
        for (const auto& channel : source.channels) {
            const auto* object = nodes.Find(channel.target_node);
            if (!object) continue;
            const Sampler sampler(document, At(source.samplers, channel.sampler, "animation sampler"));
            if (channel.target_path == "weights") {
                AddMorphs(*clip, *object, sampler);
            } else {
                AddPose(*clip, *object, channel.target_path, sampler);
            }
        }
        clip->length = clip->LastKeyTime();
        return clip;
    }

private:
    void AddMorphs(AnimationClip& clip, const SceneObject& object, const Sampler& sampler) {
        const auto* renderer = object.GetComponent<SkinnedMeshRenderer>();
        const int count = renderer ? renderer->MorphCount() : 0;
        const auto path = nodes.PathOf(object);
        document.Spend(path.size());
        for (int i = 0; i < count; ++i) {
            // This refers into `clip.channels` and holds only until the next `emplace_back`, so
            // each channel is filled before another is made.
            auto& channel =
                clip.channels.emplace_back(path, std::nullopt, Property::Morph, renderer->mesh->MorphName(i));
            SetCurves(document, channel, sampler.Keys(i, count), sampler,
                      [](Vec4 weight) { return weight * SkinnedMeshRenderer::FULL_WEIGHT; });
        }
    }

    // Rotations of humanoid bones go through `rest` and are tied to the bone; of translations only
    // those of the hips are. The others are tied to a path and stay local. An unknown property
    // adds nothing.
    void AddPose(AnimationClip& clip, const SceneObject& object, std::string_view property, const Sampler& sampler) {
        const auto bone = BoneOf(object);
        AnimationChannel channel;
        std::function<Vec4(Vec4)> convert;
        if (property == "rotation") {
            channel = {.bone = bone, .property = Property::Rotation};
            convert = [&](Vec4 value) {
                const Quat local = document.ToRotation(value);
                return NumbersOf(bone ? rest.ToTurn(*bone, local) : local);
            };
        } else if (property == "translation") {
            if (bone == HumanBone::Hips) channel.bone = bone;
            convert = [&](Vec4 value) {
                const Vec3 local = document.ToVector(value);
                return Vec4(channel.bone ? rest.ToHipsOffset(local) : local, 0);
            };
        } else if (property == "scale") {
            channel.property = Property::Scale;
            // Mirroring an axis leaves a scale as it is, because the two flips cancel.
            convert = std::identity();
        } else {
            return;
        }
        if (!channel.bone) channel.path = nodes.PathOf(object);
        SetCurves(document, channel, sampler.Keys(), sampler, convert);
        clip.channels.push_back(std::move(channel));
    }

    std::optional<HumanBone> BoneOf(const SceneObject& object) const {
        // Without hips no object counts as a bone, and all are animated by path.
        for (int i = 0; i < HUMAN_BONE_COUNT && humanoid.Find(HumanBone::Hips); ++i)
            if (humanoid.bones[i] == &object) return static_cast<HumanBone>(i);
        return {};
    }

    Document& document;
    const Nodes& nodes;
    const HumanoidMap& humanoid;
    HumanoidRest rest;
};

}  // namespace

std::vector<std::shared_ptr<AnimationClip>> ImportClips(Document& document, const Nodes& nodes,
                                                        const HumanoidMap& humanoid) {
    ClipImporter importer(document, nodes, humanoid);
    UniqueNames names;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& animation : document.model.animations) {
        // Taken before the clip is added, so `clips.size()` is the animation's own index: an
        // unnamed third one becomes "Clip 2".
        auto name = names.Take(animation.name.empty() ? fmt::format("Clip {}", clips.size()) : animation.name);
        clips.emplace_back(importer.Import(animation))->name = std::move(name);
    }
    return clips;
}

}  // namespace selvik::gltf
