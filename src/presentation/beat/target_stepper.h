#pragma once

#include <vector>

#include "platform/assets/describe.h"

namespace selvik::Tamber {

/// The order in which a player goes through its targets. The `Double` kinds take two at a time, from both ends.
enum class CountType { Normal, Reverse, Pingpong, Random, Double, Double_Rev, Double_Pingpong };
SELVIK_ENUM(CountType, Normal, Reverse, Pingpong, Random, Double, Double_Rev, Double_Pingpong)

struct Counting {
    /// Otherwise every hit starts all targets.
    bool useBeatCount = false;
    CountType countType = CountType::Normal;
    /// How many `Random` starts at a time.
    int amountToBeCounted = 1;

    bool IsDouble() const { return countType >= CountType::Double; }
    bool PicksSeveral() const { return IsDouble() || (countType == CountType::Random && amountToBeCounted >= 2); }
};

/// Picks the targets that a hit starts.
class TargetStepper {
public:
    void Restart(CountType countType, int targetCount);
    /// All are in range. Good until the next call.
    const std::vector<int>& Step(const Counting& counting, int targetCount);

private:
    void StepPingpong(int targetCount);
    void StepRandom(int amount, int targetCount);
    // Both say whether they have come round.
    bool StepInward(int targetCount);
    bool StepOutward(int targetCount);

    int beatCount = -1;
    int beatCountRev = -1;
    int beforeBeatCount = 0;
    bool isReverse = false;
    std::vector<int> picked;
};

}  // namespace selvik::Tamber
