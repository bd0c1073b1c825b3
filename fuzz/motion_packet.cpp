#include <cstdint>
#include <span>
#include <stdexcept>

#include "app/registry.h"
#include "platform/animation/springs/spring_bone.h"
#include "realtime/motion/selvik_network_reader.h"
#include "realtime/motion/sync_motion_receiver.h"

namespace {

using namespace selvik;

/// An avatar with a position bone that it lacks and three spring bones: a packet of 4 + 12 + 3 x 4 + 5 = 33 bytes.
SyncMotionReceiver& MakeAvatar() {
    RegisterLayers();
    auto& root = SceneObject::Create("Avatar");
    root.AddComponent<AvatarSettings>();
    auto& hair = SceneObject::Create("Hair", &root);
    for (const char* name : {"B0", "B1", "B2"}) SceneObject::Create(name, &hair).AddComponent<SpringBone>();
    hair.AddComponent<SpringBoneManager>();
    root.AddComponent<SyncMotion>().Initialize();
    auto& receiver = root.AddComponent<SyncMotionReceiver>();
    receiver.Initialize(false);
    return receiver;
}

std::uint64_t ReadTime(std::span<const std::uint8_t>& bytes) {
    std::uint64_t time = 0;
    for (int i = 0; i < 8 && !bytes.empty(); ++i) {
        time |= static_cast<std::uint64_t>(bytes.front()) << (8 * i);
        bytes = bytes.subspan(1);
    }
    return time;
}

}  // namespace

/// The input is the sender's time in milliseconds (8 bytes, little-endian), then one motion packet.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SyncMotionReceiver& receiver = MakeAvatar();
    std::span bytes(data, size);
    const auto time = ReadTime(bytes);

    // Whatever the bytes, reading ends in one of the two errors and never past the end.
    SelvikNetworkReader reader(bytes);
    try {
        for (std::uint8_t kind = 0;; ++kind) switch (kind % 4) {
                case 0:
                    reader.ReadByte();
                    break;
                case 1:
                    reader.ReadInt32();
                    break;
                case 2:
                    reader.ReadSingle();
                    break;
                default:
                    reader.ReadVector3();
                    break;
            }
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
    if (reader.Position() > bytes.size()) __builtin_trap();

    receiver.Receive(bytes, time);
    const double playTime = static_cast<double>(time) * 0.001 - 0.05;
    receiver.Step({(time & 1) != 0, true, playTime, playTime - 1.0, static_cast<float>(time % 100000) * 0.001f});
    return 0;
}
