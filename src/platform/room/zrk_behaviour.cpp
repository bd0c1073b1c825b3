/*
 * Ties identities and behaviours to the room client's registries and turns a method name with its
 * arguments into a wire message. An identity is registered when it enters a scene, a behaviour as
 * soon as it is constructed. A behaviour answers questions of ownership through the nearest
 * identity at or above its object.
 */
#include "platform/room/zrk_behaviour.h"

#include "platform/room/internal/room_client.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void ZrkIdentity::SetCustomId(std::uint32_t id) {
    // Runs while customId still holds the old id; the adding below runs once it holds the new one,
    // so that both see the id they concern.
    RoomClient::RemoveIdentity(*this);
    customId = id;
    // One in a template is not reachable; its copies are, once they are made.
    if (Component::Owner().GetScene()) RoomClient::AddIdentity(*this);
}

// An owner of 0 must be ruled out first, since the local id is also 0 before any join. The room is
// checked because the local id outlives it.
bool ZrkIdentity::IsMine() const {
    return owner != 0 && ZrkNetworkCore::Room() && owner == ZrkNetworkCore::LocalPlayerId();
}

std::uint64_t ZrkIdentity::GetReceiveOption(ReceiveOption option) const {
    return option == ReceiveOption::TIME ? receiveTime : receiveSender;
}

void ZrkIdentity::Call(std::string_view method, const CallOptions& options, std::vector<RoomValue> arguments) {
    if (!RoomClient::InRoom()) return;
    const auto now = SoundRoute::SharedClockNow();
    // The shared clock counts in seconds, so 1.5 is sent as 1500. A reading that is not positive
    // becomes 0, as a negative one cannot be converted to an unsigned number.
    RoomClient::SendInRoom(wire::Call{
        .objectId = customId,
        .method = std::string(method),
        .marker = options.marker,
        .target = options.target,
        .players = options.players,
        .arguments = std::move(arguments),
        .reliable = options.reliable,
        .time = now > 0 ? static_cast<std::uint64_t>(now * 1000) : 0,
        .sender = ZrkNetworkCore::LocalPlayerId(),
    });
}

// Covers an identity that is freed without its OnDestroy, as in a template, where no hook runs.
ZrkIdentity::~ZrkIdentity() { RoomClient::RemoveIdentity(*this); }

void ZrkIdentity::OnCreate() { RoomClient::AddIdentity(*this); }

void ZrkIdentity::OnDestroy() { RoomClient::RemoveIdentity(*this); }

ZrkIdentity* ZrkBehaviour::Identity() const { return Owner().GetComponentInParent<ZrkIdentity>(); }

bool ZrkBehaviour::IsMine() const {
    const auto* identity = Identity();
    return identity && identity->IsMine();
}

ZrkBehaviour::ZrkBehaviour() { RoomClient::AddBehaviour(*this); }

ZrkBehaviour::~ZrkBehaviour() { RoomClient::RemoveBehaviour(*this); }

}  // namespace selvik
