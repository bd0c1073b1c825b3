#include "platform/voice/internal/voice_capture.h"

#include <cmath>

#include "platform/base/log.h"

namespace selvik {
namespace {

/// Further than this from the clock, the frames' times start over at the clock.
constexpr double MAX_DRIFT = 0.04;

}  // namespace

VoiceCapture::VoiceCapture(std::shared_ptr<SoundStream> microphone, Hooks hooks, std::function<double()> clock,
                           Sender send)
    : microphone(std::move(microphone)), hooks(std::move(hooks)), clock(std::move(clock)), send(std::move(send)) {}

void VoiceCapture::Pump() {
    std::vector<float> more(VOICE_RATE / 10);
    const double before = clock();
    for (std::size_t count; (count = microphone->Read(more)) > 0;) {
        recorded.insert(recorded.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(count));
        if (count < more.size()) break;
    }
    const double now = clock();
    if (recorded.size() < VOICE_FRAME_SAMPLES) return;
    // The last sample recorded is the one of now. A thread held back while it read cannot tell when that was, so only a
    // quick read may start the frames' times over: else one late reading would move them on and the next back.
    const double firstTime = now - static_cast<double>(recorded.size()) / VOICE_RATE;
    const bool quick = now - before < MAX_DRIFT / 2;
    if (!nextTime && !quick) return;
    if (!nextTime || (quick && std::abs(*nextTime - firstTime) > MAX_DRIFT)) nextTime = firstTime;
    std::size_t done = 0;
    for (; recorded.size() - done >= VOICE_FRAME_SAMPLES; done += VOICE_FRAME_SAMPLES) {
        const auto samples = std::span(recorded).subspan(done, VOICE_FRAME_SAMPLES);
        const std::uint32_t number = sequence++;
        const double time = *nextTime;
        *nextTime += static_cast<double>(VOICE_FRAME_SAMPLES) / VOICE_RATE;
        const bool sending = hooks.begin();
        if (hooks.pre(samples) && sending) send(number, time, encoder.Encode(samples));
    }
    recorded.erase(recorded.begin(), recorded.begin() + static_cast<std::ptrdiff_t>(done));
}

CaptureThread::CaptureThread(std::unique_ptr<VoiceCapture> capture)
    : capture(std::move(capture)), thread([this] {
          std::unique_lock lock(mutex);
          while (!stopping) {
              lock.unlock();
              Guarded("Voice capture", [this] { this->capture->Pump(); });
              lock.lock();
              wake.wait_for(lock, PERIOD, [this] { return stopping; });
          }
      }) {}

CaptureThread::~CaptureThread() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

}  // namespace selvik
