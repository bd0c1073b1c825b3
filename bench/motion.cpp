#include <fmt/format.h>

#include "figure.h"
#include "presentation/avatar/registry.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/registry.h"
#include "support/scene_files.h"

namespace selvik::bench {
namespace {

constexpr int AVATARS = 8;
constexpr int BONES = 150;
constexpr int FRAMES = 300;
constexpr int POSES = 4;
constexpr double PACKET_SECONDS = 1.0 / 30;

/// Bone i has the children 2i + 1 and 2i + 2, so the rig is seven deep, about as deep as a body with its fingers.
std::string BoneTree(int bone, int depth) {
    std::string text =
        fmt::format("{:{}}- name: B{}\n{:{}}  position: [0, 0.1, 0]\n", "", depth * 4, bone, "", depth * 4);
    std::string children;
    for (const int child : {2 * bone + 1, 2 * bone + 2})
        if (child < BONES) children += BoneTree(child, depth + 1);
    if (!children.empty()) text += fmt::format("{:{}}  children:\n{}", "", depth * 4, children);
    return text;
}

std::string Rig() {
    std::string bones;
    for (int bone = 0; bone < BONES; ++bone)
        bones += fmt::format("    - {{humanBodyBones: Hips, target: B{}}}\n", bone);
    return "name: Performer\nAvatarSettings:\n  bones:\n" + bones +
           "SyncMotion: {}\nSyncMotionReceiver: {}\nLipSyncReceiver: {}\nchildren:\n" + BoneTree(0, 0);
}

/// Packets of a few poses, each bone turned its own way.
std::vector<std::vector<std::uint8_t>> Packets() {
    SyncMotionSerializer writer;
    std::vector<std::vector<std::uint8_t>> packets(POSES);
    for (int pose = 0; pose < POSES; ++pose) {
        std::vector<Quat> rotations;
        for (int bone = 0; bone < BONES; ++bone)
            rotations.push_back(FromEuler(Vec3(bone % 7, bone % 11, bone % 5) * static_cast<float>(5 * (pose + 1))));
        const std::vector positions{Vec3(0.1f * static_cast<float>(pose), 1, 0)};
        writer.SyncMotionSerialize(1, positions, rotations, {}, {}, packets[pose]);
    }
    return packets;
}

/// Eight performers receiving a packet a frame, as the venue has them.
class Venue {
public:
    Venue() : files({{"Performer.yaml", Rig()}}) {
        RegisterAvatars();
        RegisterRealtime();
        for (int i = 0; i < AVATARS; ++i) {
            auto& avatar = files.Spawn("Performer");
            avatar.GetComponent<SyncMotion>()->Initialize();
            auto& receiver = *avatar.GetComponent<SyncMotionReceiver>();
            receiver.Initialize(false);
            // Driven here, not by the frame loop.
            receiver.SetEnabled(false);
            receivers.push_back(&receiver);
            bones.push_back(&avatar.GetComponent<SyncMotion>()->SyncRotations());
        }
        if (bones.front()->size() != BONES) throw std::logic_error("the rig lost bones");
    }

    void Frame() {
        const double sent = static_cast<double>(frame) * PACKET_SECONDS;
        // Two packets behind the newest, as a receiver plays.
        const double playTime = sent - 1.5 * PACKET_SECONDS;
        for (int i = 0; i < AVATARS; ++i) {
            receivers[i]->Receive(packets[(frame + i) % POSES], static_cast<std::uint64_t>(sent * 1000));
            receivers[i]->Step({true, true, playTime, playTime - 1.0, 0});
            for (const auto& bone : *bones[i]) world += bone->transform.LocalToWorld()[3][1];
        }
        ++frame;
    }

    float world = 0;

private:
    SceneFiles files;
    const std::vector<std::vector<std::uint8_t>> packets = Packets();
    std::vector<SyncMotionReceiver*> receivers;
    std::vector<const BoneList*> bones;
    int frame = 0;
};

/// The same arithmetic on plain arrays: decode, interpolate, and compose each bone's world matrix from its parent's.
class PlainArrays {
public:
    void Frame() {
        for (int i = 0; i < AVATARS; ++i) {
            auto& [front, back, next] = samples[i];
            std::int32_t counter = 0;
            reader.SyncMotionDeserialize(packets[(frame + i) % POSES], counter, {&next.hips, 1}, next.rotations, {},
                                         next.lips);
            std::swap(front, back);
            std::swap(back, next);
            const float f = 0.5f;
            const Vec3 hips = Slerp(front.hips, back.hips, f);
            for (int bone = 0; bone < BONES; ++bone) {
                const Quat rotation = Slerp(front.rotations[bone], back.rotations[bone], f);
                const Mat4 local = Compose(bone == 0 ? hips : Vec3(0, 0.1f, 0), rotation, Vec3(1));
                worlds[bone] = bone == 0 ? local : worlds[(bone - 1) / 2] * local;
                world += worlds[bone][3][1];
            }
        }
        ++frame;
    }

    float world = 0;

private:
    struct Sample {
        Vec3 hips{0};
        std::array<Quat, BONES> rotations{};
        std::array<std::uint8_t, 5> lips{};
    };

    const std::vector<std::vector<std::uint8_t>> packets = Packets();
    SyncMotionSerializer reader;
    std::vector<std::array<Sample, 3>> samples = std::vector<std::array<Sample, 3>>(AVATARS);
    std::array<Mat4, BONES> worlds{};
    int frame = 0;
};

template <class Poser>
double SecondsPerFrame(Poser& poser) {
    return Time([&] {
               for (int i = 0; i < FRAMES; ++i) poser.Frame();
           }) /
           FRAMES;
}

template <class Poser>
void WarmUp(Poser& poser) {
    for (int i = 0; i < 60; ++i) poser.Frame();
}

// A phone frame is 16.7 ms; playing the stage's performers may take 0.25 ms of it, which for 1200 bones is about 200
// ns.
const Figure NS_PER_BONE("motion.ns_per_bone", AtMost(200), [] {
    Venue venue;
    WarmUp(venue);
    return SecondsPerFrame(venue) / (AVATARS * BONES) * 1e9;
});

const Figure BONE_RATIO("motion.bone_ratio", AtMost(1.5), [] {
    Venue venue;
    PlainArrays plain;
    WarmUp(venue);
    WarmUp(plain);
    return Ratio(21, [&] { return SecondsPerFrame(venue); }, [&] { return SecondsPerFrame(plain); });
});

const Figure STEADY_ALLOCATIONS("motion.steady_allocations", AtMost(0), [] {
    Venue venue;
    WarmUp(venue);
    return static_cast<double>(Allocations([&] {
               for (int i = 0; i < FRAMES; ++i) venue.Frame();
           })) /
           FRAMES;
});

}  // namespace
}  // namespace selvik::bench
