#pragma once

#include <memory>
#include <random>
#include <vector>

#include "live/hearts/heart_count_cache.h"

namespace selvik {

class TotalHeartUI;

/// Follows the event's heart total: polls the scene's total, counts the text up to it, and in the swipe view lets
/// hearts float up in proportion to the rise.
class TotalHeartPresenter {
public:
    static constexpr float UPDATE_DURATION_SEC = 5.0f;
    static constexpr int MAX_TOTAL_COUNT = 9999999;
    static constexpr int MAX_CREATE_HEART_COUNT = 20;
    static constexpr int EXTRA_POOL_HEART_COUNT = 15;
    static constexpr int MIN_CREATE_HEART_COUNT = 1;
    static constexpr float BASE_HEART_ANIM_WAIT_TIME = 0.15f;
    static constexpr int THRESHOLD_COUNT_CREATE_ONE_HEART = 100;

    TotalHeartPresenter(TotalHeartUI& totalHeartUi, bool is2dUi);

    /// Shows the cached total as it is.
    void SetInitTotalCount();
    /// Every `UPDATE_DURATION_SEC`, for as long as the view lives.
    void StartPolling();
    /// The user's own tap, shown at once.
    void UpdateTotalHeartPlus1IfNeed();

    int CurrentDisplayingTotalCount() const { return currentDisplayingTotalCount; }

private:
    void Poll();
    void PlayFloatingHearts(int count);

    std::vector<float> waitSecondsList;
    std::mt19937 random{std::random_device{}()};
    TotalHeartUI& totalHeartUi;
    int currentDisplayingTotalCount = 0;
    std::shared_ptr<IGetTotalHeartCountUseCase> getTotalHeartCountUseCase;
    std::shared_ptr<ISaveTotalHeartCountUseCase> saveTotalHeartCountUseCase;
    int oldTotalHeartCount = 0;
    bool is2dUi;
};

}  // namespace selvik
