/*
 * Advances three shared beat counters from the frame time. After enabling, one update passes
 * silently, the next ticks all three at count 0, and from then on each has its own timer.
 */
#include "presentation/beat/beat_per_minute.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace selvik::Tamber {

void BeatPerMinute::OnEnable() {
    myState = MyState::PreBeat;
    // A sequencer that updates ahead of the clock asks for it in the very first frame.
    if (_bpm > 0) oneBeatTime = 60 / _bpm;
}

void BeatPerMinute::OnUpdate() {
    // Cleared before the tempo check, so no tick stays set when the clock stands still.
    full.hasTicked = quarter.hasTicked = eighth.hasTicked = false;
    if (!(_bpm > 0)) return;
    oneBeatTime = 60 / _bpm;
    if (myState == MyState::PreBeat) {
        myState = MyState::BeatStart;
    } else if (myState == MyState::BeatStart) {
        full.hasTicked = quarter.hasTicked = eighth.hasTicked = true;
        myState = MyState::BeatUpdate;
    } else if (myState == MyState::BeatUpdate) {
        Detect(full, beatTimer, 1, "Full");
        Detect(quarter, beatTimerD4, 0.25f, "D4");
        Detect(eighth, beatTimerD8, 0.125f, "D8");
    }
}

void BeatPerMinute::Detect(Beat& beat, float& timer, float beats, std::string_view name) const {
    const float interval = oneBeatTime * beats;
    timer += Clock::Delta();
    if (timer < interval) return;
    // The remainder carries over, so beats don't drift. At 120 a beat lasts 0.5 s, and a timer at
    // 0.51 goes on from 0.01.
    timer -= interval;
    beat = {true, beat.count + 1};
    if (debugLog) Log::Info(name);
}

void BeatPerMinute::OnDisable() {
    // The counters are static, so this resets them for every reader.
    full = quarter = eighth = {};
    beatTimer = beatTimerD4 = beatTimerD8 = 0;
    myState = MyState::None;
}

}  // namespace selvik::Tamber
