#pragma once

#include "live/hearts/heart_count_cache.h"
#include "platform/streams/observable.h"

namespace selvik {

/// The taps of the heart button: counted in the scene, and sent in batches.
class ISendHeartRepository {
public:
    virtual ~ISendHeartRepository() = default;

    virtual int GetHeartTapCount() = 0;
    virtual void SubtractSentHeartCount(int sentTapCount) = 0;
    virtual void IncrementHeartTapCount() = 0;
    virtual Observable<> SendHeartCount(int eventId, int tapCount) = 0;
    /// Some taps are still to be sent.
    virtual bool IsTappedHeartButton() = 0;
};

/// Works on the scene's `HeartCountCache`; without one it counts nothing.
class SendHeartRepository final : public ISendHeartRepository {
public:
    int GetHeartTapCount() override;
    void SubtractSentHeartCount(int sentTapCount) override;
    void IncrementHeartTapCount() override;
    Observable<> SendHeartCount(int eventId, int tapCount) override;
    bool IsTappedHeartButton() override;
};

class TotalHeartRepository final : public ITotalHeartRepository {
public:
    void SaveTotalHeartCount(int total) override;
    int GetTotalHeartCount() override;
};

}  // namespace selvik
