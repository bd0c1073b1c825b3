#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/sound_stream.h"
#include "platform/voice/internal/voice_codec.h"

namespace selvik {

/// Cuts what a microphone records into frames, shows each to the hooks, and encodes those that are to be sent.
class VoiceCapture {
public:
    struct Hooks {
        /// Whether the frame is encoded and sent.
        std::function<bool()> begin;
        /// Sees every frame; false drops it.
        std::function<bool(std::span<const float> samples)> pre;
    };
    /// The frame's number, which counts every frame recorded; the time of its first sample, in seconds on `clock`.
    using Sender = std::function<void(std::uint32_t sequence, double time, std::vector<std::uint8_t> packet)>;

    /// `microphone` records one channel at 48 kHz.
    VoiceCapture(std::shared_ptr<SoundStream> microphone, Hooks hooks, std::function<double()> clock, Sender send);

    /// Takes what the microphone has, and handles each whole frame of it.
    void Pump();

private:
    std::shared_ptr<SoundStream> microphone;
    Hooks hooks;
    std::function<double()> clock;
    Sender send;
    VoiceEncoder encoder;
    std::vector<float> recorded;
    std::uint32_t sequence = 0;
    /// Of the next frame; frames follow each other unless the microphone drifts from the clock.
    std::optional<double> nextTime;
};

/// Runs a capture every few milliseconds on a thread of its own, until it is destroyed.
class CaptureThread {
public:
    static constexpr auto PERIOD = std::chrono::milliseconds(5);

    explicit CaptureThread(std::unique_ptr<VoiceCapture> capture);
    ~CaptureThread();

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::unique_ptr<VoiceCapture> capture;
    std::thread thread;
};

}  // namespace selvik
