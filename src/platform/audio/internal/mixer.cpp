/*
 * Pulls sound out of `SoundOutput` and keeps the registered playbacks fed meanwhile. `Mix` is the
 * one path for both drivers: the SDL callback on the audio thread, or `MixOneFrame` when there is
 * no card. It holds the mutex throughout, the same one that is taken to change the lists, the
 * recorder or a playback's controls. `Open` has to make the output before channels can exist, and
 * `Close` ends the callback, then the channels, then the output.
 */
#include "platform/audio/internal/mixer.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "platform/audio/internal/playback.h"
#include "platform/audio/sound_filter.h"
#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

constexpr int SLICE_FRAMES = SoundOutput::FORMAT.rate / 100;
constexpr std::size_t SLICE_SAMPLES = std::size_t{SLICE_FRAMES} * SoundOutput::FORMAT.channels;

}  // namespace

Mixer& Mixer::Get() { return Immortal<Mixer>(); }

Mixer::Mixer() {
    Frame::On(Frame::Phase::JoinJobs, [this] { OnFrame(); });
    Frame::On(Frame::Phase::Quit, [this] { Close(); });
    // The audio thread must be gone before OpenAL is unloaded, also in a program that leaves without shutting down.
    std::atexit([] { Get().Close(); });
}

void Mixer::Add(Playback& playback) {
    const auto lock = Lock();
    playbacks.push_back(&playback);
}

void Mixer::Remove(Playback& playback) {
    const auto lock = Lock();
    playback.ReleaseChannel();
    std::erase(playbacks, &playback);
}

void Mixer::Add(SoundFilter& filter) {
    const auto lock = Lock();
    filters.push_back(&filter);
}

void Mixer::Remove(SoundFilter& filter) {
    const auto lock = Lock();
    std::erase(filters, &filter);
}

void Mixer::ApplyFilters(const SceneObject& object, std::span<float> samples, int channels) {
    for (SoundFilter* filter : filters)
        if (&filter->Owner() == &object) Guarded("Sound filter", [&] { filter->Filter(samples, channels); });
}

void Mixer::SetRecorder(std::function<void(std::span<const float>)> value) {
    const auto lock = Lock();
    recorder = std::move(value);
}

void Mixer::OnFrame() {
    if (playbacks.empty() && !recorder) return;
    if (!output) Open();
    if (card == 0) MixOneFrame();
}

void Mixer::Open() {
    output.emplace();
    // `card` stays 0, which is what makes `OnFrame` mix by itself.
    if (Clock::IsTakenOver()) return;
    const SDL_AudioSpec wanted{
        .freq = SoundOutput::FORMAT.rate,
        .format = AUDIO_F32SYS,
        .channels = SoundOutput::FORMAT.channels,
        .samples = SLICE_FRAMES,
        .callback =
            [](void* self, Uint8* bytes, int size) {
                static_cast<Mixer*>(self)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
            },
        .userdata = this,
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) card = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (card == 0) return Log::Warning(std::string("There will be no sound: ") + SDL_GetError());
    SDL_PauseAudioDevice(card, 0);
}

void Mixer::MixOneFrame() {
    // The rounding error is carried over: at 144 frames a second 333.33 are due, and 333, 334 and
    // 333 are mixed, which adds up to 1000.
    unmixedFrames += double{Clock::Delta()} * SoundOutput::FORMAT.rate;
    const double frames = std::max(std::round(unmixedFrames), 0.0);
    unmixedFrames -= frames;
    std::vector<float> samples(static_cast<std::size_t>(frames) * SoundOutput::FORMAT.channels);
    Mix(samples);
}

void Mixer::Mix(std::span<float> samples) {
    const auto lock = Lock();
    FeedAll();
    // 800 frames are rendered as 480 and 320. Playbacks are fed in between, because they queue
    // only two or three hundredths of a second ahead and would run dry in a longer stretch.
    for (std::size_t done = 0; done < samples.size(); done += SLICE_SAMPLES) {
        output->Render(samples.subspan(done, std::min(SLICE_SAMPLES, samples.size() - done)));
        FeedAll();
    }
    // Runs with the lock held, so a recorder that adds or removes a playback would deadlock.
    if (recorder) recorder(samples);
}

void Mixer::FeedAll() {
    for (Playback* playback : playbacks) Guarded("Sound", [&] { playback->Feed(); });
}

void Mixer::Close() {
    // Closing waits for a running callback, which takes the lock itself, so the lock must not be
    // held here.
    if (card != 0) SDL_CloseAudioDevice(std::exchange(card, 0));
    for (Playback* playback : playbacks) playback->ReleaseChannel();
    output.reset();
}

}  // namespace selvik
