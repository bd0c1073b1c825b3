#pragma once

#include <atomic>

#include "platform/voice/network_voice.h"
#include "realtime/voice/amplitude_window.h"

namespace selvik {

/// What a voice or music object's capture hooks tell about it.
class IDraventVoice {
public:
    virtual ~IDraventVoice() = default;

    /// Whether encoded sound may be sent.
    virtual bool Transmit() const = 0;
    virtual void SetTransmit(bool value) = 0;
    virtual bool IsTransmitting() const = 0;
    /// The mean absolute amplitude over the last half second.
    virtual float CurrentAvgAmp() const = 0;
};

/// Sends the voice only while `Transmit` is on, and measures its level whether or not it is sent.
class DraventVoiceExtension : public DraventVoice, public IDraventVoice {
public:
    bool OnBeginEncode(int channels, int samplingRate) override;
    bool OnPreEncode(std::span<const float> samples, int channels, int samplingRate) override;

    bool Transmit() const override { return transmit; }
    void SetTransmit(bool value) override { transmit = value; }
    bool IsTransmitting() const override { return transmit; }
    float CurrentAvgAmp() const override { return window.Average(); }
    const AmplitudeWindow& Window() const { return window; }

private:
    std::atomic<bool> transmit = false;
    AmplitudeWindow window;
};

/// The same for a music stream.
class DraventMusicExtension : public DraventMusic, public IDraventVoice {
public:
    bool OnBeginEncode(int channels, int samplingRate) override;
    bool OnPreEncode(std::span<const float> samples, int channels, int samplingRate) override;

    bool Transmit() const override { return transmit; }
    void SetTransmit(bool value) override { transmit = value; }
    bool IsTransmitting() const override { return transmit; }
    float CurrentAvgAmp() const override { return window.Average(); }
    const AmplitudeWindow& Window() const { return window; }

private:
    std::atomic<bool> transmit = false;
    AmplitudeWindow window;
};

}  // namespace selvik
