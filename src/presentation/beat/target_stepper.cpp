/*
 * Works out which target indices a hit starts. The two counters persist between calls, and `Step`
 * moves them in the way that the count type asks, fills `picked` and then drops what is out of
 * range. `Restart` sets the counters to where the first step expects them.
 */
#include "presentation/beat/target_stepper.h"

#include "platform/math/random.h"

namespace selvik::Tamber {

void TargetStepper::Restart(CountType countType, int targetCount) {
    // From -1 the first `Normal` step gives 0, and the first `Reverse` step wraps to the last
    // target.
    beatCount = beatCountRev = -1;
    if (countType != CountType::Double_Rev) return;
    // `Double_Rev` picks before it moves, so it must start on the middle pair: 3 and 2 for six
    // targets.
    beatCount = targetCount / 2;
    beatCountRev = beatCount - 1;
}

const std::vector<int>& TargetStepper::Step(const Counting& counting, int targetCount) {
    picked.clear();
    // The steps below need at least one target; with none, the bounds of the clamp would cross.
    if (targetCount == 0) return picked;
    switch (counting.countType) {
        case CountType::Normal:
            if (++beatCount >= targetCount) beatCount = 0;
            picked = {beatCount};
            break;
        case CountType::Reverse:
            if (--beatCount < 0) beatCount = targetCount - 1;
            picked = {beatCount};
            break;
        case CountType::Pingpong:
            StepPingpong(targetCount);
            break;
        case CountType::Random:
            StepRandom(counting.amountToBeCounted, targetCount);
            break;
        case CountType::Double:
            StepInward(targetCount);
            break;
        case CountType::Double_Rev:
            StepOutward(targetCount);
            break;
        case CountType::Double_Pingpong:
            if (isReverse ? StepOutward(targetCount) : StepInward(targetCount)) isReverse = !isReverse;
            break;
    }
    // For a single target, `Double_Rev` starts with 0 and -1, and the -1 is dropped here.
    std::erase_if(picked, [&](int target) { return target < 0 || target >= targetCount; });
    return picked;
}

void TargetStepper::StepPingpong(int targetCount) {
    beatCount += isReverse ? -1 : 1;
    if (isReverse ? beatCount < 0 : beatCount >= targetCount) {
        // Turning skips the end just played: four targets run 0, 1, 2, 3, 2, 1, 0, 1. The clamp
        // keeps a single target at 0.
        beatCount = std::clamp(isReverse ? 1 : targetCount - 2, 0, targetCount - 1);
        isReverse = !isReverse;
    }
    picked = {beatCount};
}

void TargetStepper::StepRandom(int amount, int targetCount) {
    constexpr int DRAWS_FOR_ONE = 10;
    constexpr int DRAWS_FOR_SEVERAL = 100;
    const auto drawsAnother = [&] {
        beatCount = Random::Index(targetCount);
        // Compares with the draw just before, so a set of several may still hold a target twice,
        // as in 2, 0, 2.
        return std::exchange(beforeBeatCount, beatCount) != beatCount;
    };
    // The limit ends the search when there is only one target and no draw can differ.
    for (int draw = 0; draw < DRAWS_FOR_ONE; ++draw)
        if (drawsAnother()) break;
    if (amount < 2) return picked.push_back(beatCount);
    for (int draw = 0; draw < DRAWS_FOR_SEVERAL && std::ssize(picked) < amount; ++draw)
        if (drawsAnother()) picked.push_back(beatCount);
}

bool TargetStepper::StepInward(int targetCount) {
    // Six targets give the pairs 0 and 5, 1 and 4, 2 and 3, then 0 and 5 again.
    if (++beatCount >= targetCount / 2) beatCount = 0;
    const bool wraps = --beatCountRev < targetCount / 2;
    if (wraps) beatCountRev = targetCount - 1;
    picked = {beatCount, beatCountRev};
    return wraps;
}

bool TargetStepper::StepOutward(int targetCount) {
    // Picks first and moves afterwards, so the call that returns true is the one that picked
    // target 0.
    picked = {beatCount, beatCountRev};
    if (++beatCount >= targetCount) beatCount = targetCount / 2;
    const bool wraps = --beatCountRev < 0;
    if (wraps) beatCountRev = targetCount / 2 - 1;
    return wraps;
}

}  // namespace selvik::Tamber
