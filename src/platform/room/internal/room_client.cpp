/*
 * Gives the other room code its access to the one connection. Room state, clock and link come from
 * RoomShared, which other threads use too; behaviours and identities sit in RoomConnection and are
 * changed without a lock.
 */
#include "platform/room/internal/room_client.h"

#include "platform/room/internal/room_connection.h"

namespace selvik {

void ZrkManager::OnDestroy() {
    // A manager that is no longer the current one leaves the connection alone.
    if (TheConnection().manager.Get() == this) ZrkNetwork::DisconnectServer();
}

namespace RoomClient {

bool InRoom() { return TheRoomShared().inRoom; }

std::optional<double> ClockOffset() {
    auto& shared = TheRoomShared();
    // TakeClock stores the offset before it sets this flag, so the offset read next is a measured
    // one.
    if (!shared.clockKnown) return std::nullopt;
    return shared.clockOffset.load();
}

bool SendInRoom(const wire::Message& message) {
    if (!InRoom()) return false;
    auto& shared = TheRoomShared();
    const std::scoped_lock lock(shared.linkMutex);
    // Close takes the link out before inRoom turns false, so being in a room does not prove that
    // there is a link.
    if (!shared.link) return false;
    shared.link->Send(message);
    return true;
}

void AddBehaviour(ZrkBehaviour& behaviour) { TheConnection().behaviours.emplace_back(behaviour); }

void RemoveBehaviour(ZrkBehaviour& behaviour) {
    std::erase_if(TheConnection().behaviours, [&](const Ref<ZrkBehaviour>& b) { return !b || b.Get() == &behaviour; });
}

std::vector<Ref<ZrkBehaviour>> Behaviours() { return TheConnection().behaviours; }

void AddIdentity(ZrkIdentity& identity) {
    if (identity.CustomId() == 0) return;
    auto& list = TheConnection().identities[identity.CustomId()];
    std::erase_if(list, [](const Ref<ZrkIdentity>& i) { return !i; });
    if (std::ranges::find(list, Ref<ZrkIdentity>(identity)) == list.end()) list.emplace_back(identity);
}

// Finds the list by the current id, so that must still be the one it was added under.
void RemoveIdentity(ZrkIdentity& identity) {
    auto& identities = TheConnection().identities;
    const auto found = identities.find(identity.CustomId());
    if (found == identities.end()) return;
    std::erase_if(found->second, [&](const Ref<ZrkIdentity>& i) { return !i || i.Get() == &identity; });
    if (found->second.empty()) identities.erase(found);
}

}  // namespace RoomClient

}  // namespace selvik
