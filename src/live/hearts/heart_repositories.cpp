/*
 * Implements both heart repositories on the one HeartCountCache of the scene. Without cache data,
 * reads give 0 and writes are dropped; only SendHeartCount leaves the scene and calls the service.
 */
#include "live/hearts/heart_repositories.h"

#include "service/clients/interaction_service_api_client.h"

namespace selvik {

int SendHeartRepository::GetHeartTapCount() {
    const auto* cache = HeartCountCache::Data();
    return cache ? cache->GetTapCount() : 0;
}

// Subtracts instead of clearing, so newer taps survive: with 7 counted and 5 sent, 2 remain.
void SendHeartRepository::SubtractSentHeartCount(int sentTapCount) {
    if (auto* cache = HeartCountCache::Data()) cache->SubtractSentCount(sentTapCount);
}

void SendHeartRepository::IncrementHeartTapCount() {
    if (auto* cache = HeartCountCache::Data()) cache->IncrementHeartTapCount();
}

Observable<> SendHeartRepository::SendHeartCount(int eventId, int tapCount) {
    // The reply's own count is not needed: the room sends everyone the new total.
    return APICommon::CreateApiObservable(InteractionServiceApiClient::SendHeart, eventId, tapCount).AsUnit();
}

// Strictly above zero, so a missing cache also means there is nothing to send.
bool SendHeartRepository::IsTappedHeartButton() { return GetHeartTapCount() > 0; }

void TotalHeartRepository::SaveTotalHeartCount(int total) {
    if (auto* cache = HeartCountCache::Data()) cache->SaveTotalHeartCount(total);
}

int TotalHeartRepository::GetTotalHeartCount() {
    const auto* cache = HeartCountCache::Data();
    return cache ? cache->GetTotalHeartCount() : 0;
}

}  // namespace selvik
