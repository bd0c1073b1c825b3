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

/// The capture hooks of either kind of object: they send only while `Transmit` is on, and measure the level whether
/// or not it is sent.
template <std::derived_from<DraventVoice> Base>
class DraventExtension : public Base, public IDraventVoice {
public:
    bool OnBeginEncode(int channels, int samplingRate) override {
        window.Resize(AmplitudeWindow::SizeFor(channels, samplingRate));
        return transmit && Base::OnBeginEncode(channels, samplingRate);
    }
    bool OnPreEncode(std::span<const float> samples, int channels, int samplingRate) override {
        window.Add(samples);
        return Base::OnPreEncode(samples, channels, samplingRate);
    }

    bool Transmit() const override { return transmit; }
    void SetTransmit(bool value) override { transmit = value; }
    bool IsTransmitting() const override { return transmit; }
    float CurrentAvgAmp() const override { return window.Average(); }
    const AmplitudeWindow& Window() const { return window; }

private:
    std::atomic<bool> transmit = false;
    AmplitudeWindow window;
};

/// Those of a voice.
class DraventVoiceExtension : public DraventExtension<DraventVoice> {};

/// Those of a music stream.
class DraventMusicExtension : public DraventExtension<DraventMusic> {};

}  // namespace selvik
