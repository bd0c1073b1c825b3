#include "figure.h"
#include "platform/room/internal/room_objects.h"
#include "platform/room/remote_calls.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik::bench {
namespace {

constexpr std::uint32_t PERFORMER = 30, HOST = 1;
constexpr int BONES = 150, DEPTH = 7, CALLS = 1000;

/// Takes a performer's packets, as the motion and lip receivers do.
class Pose : public Component {
public:
    void Take(const std::vector<std::uint8_t>& data) { taken += data.size(); }
    void Lips(const std::vector<std::uint8_t>& data) { taken += data.size(); }
    std::size_t taken = 0;
};

/// Beside it on the performer, a receiver of other calls.
class Shown : public Component {
public:
    void SetVisible(bool) {}
};

/// How often one remote call to a performer allocates once the room is under way: the motion packets of eight
/// performers at sixty a second come through it.
const Figure DISPATCH_ALLOCATIONS("room.dispatch_allocations", AtMost(0), [] {
    RemoteCalls::Add<&Pose::Take>("SyncMotionData", RpcMarker::Operatable);
    RemoteCalls::Add<&Pose::Lips>("RecvBlendLip", RpcMarker::Operatable);
    RemoteCalls::Add<&Shown::SetVisible>("SetVisible", RpcMarker::Operatable);
    ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) { return parameters.contains("rl"); });
    StepFrames(1);
    MemoryRoom room;
    if (!room.Admit(100, {}, {HOST}, MemoryRoom::Operator())) throw std::runtime_error("no room");

    // A performer with a skeleton of seven deep chains.
    auto& root = SceneObject::Create("performer");
    auto& pose = root.AddComponent<Pose>();
    root.AddComponent<Shown>();
    root.AddComponent<ZrkIdentity>().SetCustomId(PERFORMER);
    for (int chain = 0; chain < BONES / DEPTH; ++chain) {
        SceneObject* parent = &root;
        for (int bone = 0; bone < DEPTH; ++bone) parent = &SceneObject::Create("bone", parent);
    }
    const wire::Call packet{.objectId = PERFORMER,
                            .method = "SyncMotionData",
                            .marker = RpcMarker::Operatable,
                            .arguments = {std::vector<std::uint8_t>(700, 1)},
                            .reliable = false,
                            .sender = HOST};
    const auto dispatch = [&] { RoomObjects::Dispatch(packet); };
    // The first call finds the handlers.
    dispatch();
    const auto allocations = Allocations([&] {
        for (int i = 0; i < CALLS; ++i) dispatch();
    });
    if (pose.taken != 700 * (CALLS + 1)) throw std::logic_error("packets were lost");
    return static_cast<double>(allocations) / CALLS;
});

}  // namespace
}  // namespace selvik::bench
