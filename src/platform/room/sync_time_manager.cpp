/*
 * Keeps one clock component and answers static questions about the room's shared time through it.
 * The clock is the local real time plus the offset that RoomClient holds, and the play time and
 * allowed lag are derived from it.
 */
#include "platform/room/sync_time_manager.h"

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/room/internal/room_client.h"
#include "platform/scene/scene_object.h"

namespace selvik {

namespace {

Ref<SyncTimeManager>& TheInstance() { return Immortal<Ref<SyncTimeManager>>(); }

}  // namespace

void SyncTimeManager::Initialize(bool isDontDestroy) {
    // A second call changes nothing, not even whether the object persists.
    if (TheInstance()) return;
    auto& object = SceneObject::Create("SyncTimeManager");
    TheInstance() = object.AddComponent<SyncTimeManager>();
    if (isDontDestroy) object.MakePersistent();
}

SyncTimeManager* SyncTimeManager::Instance() { return TheInstance().Get(); }

void SyncTimeManager::OnDestroy() {
    // Another instance's destruction must not clear the registered one.
    if (TheInstance().Get() == this) TheInstance() = nullptr;
}

bool SyncTimeManager::HostClient() { return Instance() && Instance()->hostClient; }

void SyncTimeManager::SetHostClient(bool value) {
    if (auto* instance = Instance()) instance->hostClient = value;
}

bool SyncTimeManager::IsEnableSyncReceiver() { return Instance() && Instance()->enableSyncReceiver; }

void SyncTimeManager::SetIsEnableSyncReceiver(bool value) {
    if (auto* instance = Instance()) instance->enableSyncReceiver = value;
}

bool SyncTimeManager::IsSync() { return Instance() && RoomClient::ClockOffset(); }

double SyncTimeManager::Now() {
    const auto offset = Instance() ? RoomClient::ClockOffset() : std::nullopt;
    // Gives 0 while the offset is unknown.
    return offset ? Clock::RealTime() + *offset : 0;
}

double SyncTimeManager::GetSyncPlayTime(bool /*useMasterVoice*/) {
    if (!Instance()) return 0;
    // With the clock at 10, a host plays 10 and a receiver 9.8; GetAllowLag then gives 9 and 8.8.
    return HostClient() ? Now() : Now() - PLAY_DELAY;
}

double SyncTimeManager::GetAllowLag() { return Instance() ? GetSyncPlayTime(false) - ALLOWED_LAG : 0; }

}  // namespace selvik
