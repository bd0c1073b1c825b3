/*
 * Keeps the shown heart total in step with the scene's cached one. Own taps raise the shown number
 * at once, and each poll either counts it up to the cached total or, if it is already ahead,
 * writes it back to the cache. In the 2D view a poll also turns the rise since the last one into
 * floating hearts. SetInitTotalCount comes before the polling, or the first poll would take the
 * whole total for a rise.
 */
#include "live/hearts/total_heart_presenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "live/hearts/total_heart_ui.h"
#include "platform/streams/timers.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

TotalHeartPresenter::TotalHeartPresenter(TotalHeartUI& totalHeartUi, bool is2dUi)
    : totalHeartUi(totalHeartUi),
      getTotalHeartCountUseCase(ImplementsFactory::Create<IGetTotalHeartCountUseCase>()),
      saveTotalHeartCountUseCase(ImplementsFactory::Create<ISaveTotalHeartCountUseCase>()),
      is2dUi(is2dUi) {
    if (is2dUi) {
        // Gives 19 delays, from 0.15 s to 2.85 s, so the hearts of one burst don't all start
        // together.
        for (int i = 1; i < MAX_CREATE_HEART_COUNT; ++i) waitSecondsList.push_back(BASE_HEART_ANIM_WAIT_TIME * i);
    }
}

void TotalHeartPresenter::SetInitTotalCount() {
    const int total = getTotalHeartCountUseCase->Execute({});
    oldTotalHeartCount = total;
    currentDisplayingTotalCount = total;
    totalHeartUi.SetTotalHeartText(total);
}

void TotalHeartPresenter::StartPolling() {
    Interval(UPDATE_DURATION_SEC).Subscribe([this] { Poll(); }).AddTo(totalHeartUi);
}

void TotalHeartPresenter::Poll() {
    const int total = getTotalHeartCountUseCase->Execute({});
    if (currentDisplayingTotalCount >= total) {
        // The service has not counted the user's latest taps yet; what is shown is not taken back.
        saveTotalHeartCountUseCase->Execute(currentDisplayingTotalCount);
        // Level with or above the total, so the comparison below sees no rise and the user's own
        // taps launch no hearts here.
        oldTotalHeartCount = currentDisplayingTotalCount;
    } else if (currentDisplayingTotalCount < MAX_TOTAL_COUNT) {
        // The text stops at 9999999, while the hearts below still follow the uncapped total.
        const int target = std::min(total, MAX_TOTAL_COUNT);
        totalHeartUi.UpdateTotalHeartText(target, currentDisplayingTotalCount, UPDATE_DURATION_SEC);
        currentDisplayingTotalCount = target;
    }

    if (is2dUi) {
        // A total at the int limit can't rise any more, so each poll plays a random 10 to 20
        // hearts instead.
        if (total == std::numeric_limits<int>::max()) {
            std::uniform_int_distribution<int> burst(10, MAX_CREATE_HEART_COUNT);
            PlayFloatingHearts(burst(random));
        } else if (oldTotalHeartCount < total) {
            // From 1000 to 1250 gives 2 hearts; a rise of 40 divides to 0 and is lifted to 1, and
            // one of 5000 is cut from 50 to 20. The 64-bit difference can't overflow.
            const auto rise = (std::int64_t{total} - oldTotalHeartCount) / THRESHOLD_COUNT_CREATE_ONE_HEART;
            PlayFloatingHearts(
                static_cast<int>(std::clamp<std::int64_t>(rise, MIN_CREATE_HEART_COUNT, MAX_CREATE_HEART_COUNT)));
        }
    }
    oldTotalHeartCount = total;
}

void TotalHeartPresenter::PlayFloatingHearts(int count) {
    // The list is filled only for the 2D view, and the range below needs at least one entry.
    if (waitSecondsList.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, waitSecondsList.size() - 1);
    for (int i = 0; i < count; ++i) totalHeartUi.PlayTotalHeartAnimation(waitSecondsList[pick(random)]);
}

void TotalHeartPresenter::UpdateTotalHeartPlus1IfNeed() {
    if (currentDisplayingTotalCount >= MAX_TOTAL_COUNT) return;
    ++currentDisplayingTotalCount;
    totalHeartUi.SetTotalHeartText(currentDisplayingTotalCount);
}

}  // namespace selvik
