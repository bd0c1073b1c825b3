#pragma once

#include "platform/scene/component.h"

namespace selvik::Tamber {

/// One subdivision of the tempo.
struct Beat {
    /// For one frame.
    bool hasTicked = false;
    int count = 0;
};

/// The venue's tempo clock, which drives every beat effect. Each subdivision ticks at most once a frame.
class BeatPerMinute : public Component {
public:
    static inline Beat full;
    static inline Beat quarter;
    static inline Beat eighth;
    /// Seconds.
    static inline float oneBeatTime = 0;

    /// At 0 the clock stands still.
    float _bpm = 120;
    bool debugLog = false;

private:
    enum class MyState { None, PreBeat, BeatStart, BeatUpdate };

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Detect(Beat& beat, float& timer, float beats, std::string_view name) const;

    MyState myState = MyState::PreBeat;
    float beatTimer = 0;
    float beatTimerD4 = 0;
    float beatTimerD8 = 0;

    SELVIK_FIELDS(BeatPerMinute, Component, _bpm, debugLog)
};

}  // namespace selvik::Tamber
