#pragma once

#include <span>

#include "platform/scene/component.h"

namespace selvik {

/// While it is enabled, whatever the sources of its object play passes through it, ahead of their volume.
class SoundFilter : public Component {
public:
    /// Runs on the audio thread: what it shares with the main thread must be atomic, and it must not call a source.
    virtual void Filter(std::span<float> samples, int channels) = 0;

private:
    void OnEnable() final;
    /// Waits for a call of `Filter` that is under way, so that none meets a destroyed component.
    void OnDisable() final;
};

}  // namespace selvik
