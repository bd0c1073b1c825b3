#include <cmath>

#include <fmt/format.h>

#include "figure.h"
#include "presentation/avatar/registry.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/registry.h"
#include "support/exact_slerp.h"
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

/// The packet that is sent in `frame`, and its time in milliseconds, as the receiver takes it.
std::uint64_t SentMs(int frame) {
    return static_cast<std::uint64_t>(static_cast<double>(frame) * PACKET_SECONDS * 1000);
}

/// How far behind the newest packet the play time is in `frame`, in packets: between one and two, at a different point
/// of the pair in every frame, so that the poses are made across the whole interval and not only halfway.
double PacketsBehind(int frame) { return 1 + std::fmod(static_cast<double>(frame) * 0.6180339887, 1.0); }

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
        // Between the two packets before the newest, as a receiver plays.
        const double playTime = sent - PacketsBehind(frame) * PACKET_SECONDS;
        // Summed in a register: a sum kept in the member would be stored and loaded again for every bone, a wait
        // that belongs to this loop and not to posing.
        float heights = 0;
        for (int i = 0; i < AVATARS; ++i) {
            receivers[i]->Receive(packets[(frame + i) % POSES], SentMs(frame));
            receivers[i]->Step({true, true, playTime, playTime - 1.0, 0});
            for (const auto& bone : *bones[i]) heights += bone->transform.LocalToWorld()[3][1];
        }
        world += heights;
        ++frame;
    }

    /// Plays `frames` more and gives the worst difference of a bone's rotation from the exact interpolation of the
    /// two packets around the play time.
    double WorstError(int frames) {
        double worst = 0;
        SyncMotionSerializer reader;
        std::vector<Quat> front(BONES), back(BONES);
        Vec3 hips;
        std::array<std::uint8_t, 5> lips{};
        std::int32_t counter = 0;
        for (int n = 0; n < frames; ++n) {
            const int played = frame;
            Frame();
            // The front is the last packet stamped before the play time, in whole milliseconds as it came.
            const auto stamp = [](int sent) { return static_cast<double>(SentMs(sent)) * 0.001; };
            const double playTime =
                static_cast<double>(played) * PACKET_SECONDS - PacketsBehind(played) * PACKET_SECONDS;
            const int first = stamp(played - 1) < playTime ? played - 1 : played - 2;
            const auto f = static_cast<float>((playTime - stamp(first)) / (stamp(first + 1) - stamp(first)));
            for (int i = 0; i < AVATARS; ++i) {
                reader.SyncMotionDeserialize(packets[(first + i) % POSES], counter, {&hips, 1}, front, {}, lips);
                reader.SyncMotionDeserialize(packets[(first + 1 + i) % POSES], counter, {&hips, 1}, back, {}, lips);
                for (int bone = 0; bone < BONES; ++bone)
                    worst = std::max(
                        worst, SlerpError(front[bone], back[bone], f, (*bones[i])[bone]->transform.LocalRotation()));
            }
        }
        return worst;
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
        float heights = 0;
        for (int i = 0; i < AVATARS; ++i) {
            auto& [front, back, next] = samples[i];
            std::int32_t counter = 0;
            reader.SyncMotionDeserialize(packets[(frame + i) % POSES], counter, {&next.hips, 1}, next.rotations, {},
                                         next.lips);
            std::swap(front, back);
            std::swap(back, next);
            const auto f = static_cast<float>(2 - PacketsBehind(frame));
            const Vec3 hips = Slerp(front.hips, back.hips, f);
            for (int bone = 0; bone < BONES; ++bone) {
                const Quat rotation = Slerp(front.rotations[bone], back.rotations[bone], f);
                const Mat4 local = Compose(bone == 0 ? hips : Vec3(0, 0.1f, 0), rotation, Vec3(1));
                worlds[bone] = bone == 0 ? local : worlds[(bone - 1) / 2] * local;
                heights += worlds[bone][3][1];
            }
        }
        world += heights;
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

/// Within float precision of the exact interpolation, at every point between two packets.
constexpr double POSE_TOLERANCE = 1e-6;

// As fast as the best animation runtime poses the same bones, decoding our packets.
const Figure NS_PER_BONE("motion.ns_per_bone", AtMost(22), [] {
    Venue venue;
    WarmUp(venue);
    const double nanoseconds = SecondsPerFrame(venue) / (AVATARS * BONES) * 1e9;
    // A fast pose is no use if it is the wrong one.
    if (const double error = venue.WorstError(FRAMES); !(error <= POSE_TOLERANCE))
        throw std::runtime_error(fmt::format("a bone was {} from its exact rotation", error));
    return nanoseconds;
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
