#pragma once

#include <memory>

#include "core/singletons/live_scene_singleton.h"
#include "platform/streams/unit.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// The heart state of the running event scene.
struct HeartCountCacheData : LiveSceneSingletonData {
    void IncrementHeartTapCount() { ++tapCount; }
    int GetTapCount() const { return tapCount; }
    void SubtractSentCount(int sent) { tapCount -= sent; }
    void SaveTotalHeartCount(int count) { totalHeartCount = count; }
    int GetTotalHeartCount() const { return totalHeartCount; }

private:
    /// Taps that the service has not confirmed yet.
    int tapCount = 0;
    int totalHeartCount = 0;
};

class HeartCountCache final : public LiveSceneSingletonBase<HeartCountCacheData> {};

/// The event's heart total as the scene holds it.
class ITotalHeartRepository {
public:
    virtual ~ITotalHeartRepository() = default;

    virtual void SaveTotalHeartCount(int total) = 0;
    virtual int GetTotalHeartCount() = 0;
};

class ISaveTotalHeartCountUseCase : public IUseCase<int, Unit> {};
class IGetTotalHeartCountUseCase : public IUseCase<Unit, int> {};

}  // namespace selvik
