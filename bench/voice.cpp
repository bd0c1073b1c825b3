#include "figure.h"
#include "platform/audio/microphone.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/scene/scene_object.h"
#include "platform/voice/internal/received_voice.h"
#include "platform/voice/internal/voice_capture.h"
#include "sample_content/output.h"
#include "support/frames.h"
#include "support/speakers.h"
#include "support/temp_folder.h"

namespace selvik::bench {
namespace {

constexpr int BURSTS = 5;
/// Bursts of a tone this far apart, each starting at another point of a frame.
constexpr double BURST_PERIOD = 0.5137;
constexpr double BURST_SECONDS = 0.1;
constexpr float HEARD = 0.1f;

/// Milliseconds from a sample that the microphone records to the moment that it comes out of the listener's mixed
/// output: framing, Opus both ways, the jitter buffer and the source's read-ahead, at the frame loop's pace. The
/// frames go straight from the sender's capture to the listener's stream, without the room in between. The worst of
/// several bursts.
const Figure LATENCY("voice.latency_ms", AtMost(100), [] {
    const TempFolder folder;
    sample_content::Sound voice{.samples =
                                    std::vector<float>(static_cast<std::size_t>((BURSTS + 1) * BURST_PERIOD * 48000))};
    std::vector<double> onsets;
    for (int burst = 0; burst < BURSTS; ++burst) {
        const double onset = (burst + 1) * BURST_PERIOD;
        onsets.push_back(onset);
        const auto tone = sample_content::Tone(1000, BURST_SECONDS);
        std::ranges::copy(tone.samples, voice.samples.begin() + static_cast<std::ptrdiff_t>(onset * 48000));
    }
    Settings::Current().microphoneFile = folder / "voice.wav";
    sample_content::Save(folder / "voice.wav", EncodeWav(voice));

    Speakers speakers;
    const double listening = Clock::RealTime();
    const auto received = std::make_shared<ReceivedVoice>();
    auto& source = SceneObject::Create("Listener").AddComponent<SoundSource>();
    source.SetClip(SoundClip::Streamed(received));
    source.Play();
    const double recording = Clock::RealTime();
    VoiceCapture capture(Microphone::Open("", 48000), {[] { return true; }, [](auto) { return true; }}, Clock::RealTime,
                         [&](std::uint32_t sequence, double time, std::vector<std::uint8_t> packet) {
                             received->Put({.objectId = 1,
                                            .sequence = sequence,
                                            .time = static_cast<std::uint64_t>(time * 1000),
                                            .packet = packet});
                         });
    std::vector<float> heard;
    while (Clock::RealTime() - recording < (BURSTS + 1) * BURST_PERIOD) {
        const auto more = speakers.Listen(FRAME_SECONDS).samples;
        heard.insert(heard.end(), more.begin(), more.end());
        capture.Pump();
    }
    double worst = 0;
    for (const double onset : onsets) {
        auto at = static_cast<std::size_t>((recording + onset - listening) * 48000) * 2;
        while (at < heard.size() && std::abs(heard[at]) < HEARD) ++at;
        if (at >= heard.size()) return 1000.0;
        worst = std::max(worst, listening + static_cast<double>(at / 2) / 48000 - (recording + onset));
    }
    return worst * 1000;
});

}  // namespace
}  // namespace selvik::bench
