/*
 * Keeps one OpenAL channel a few hundredths of a second ahead of what is heard. The mixer calls
 * `Feed` around each slice: it measures the backlog, tops it up through `QueueBlock`, which reads
 * the clip, remembers it, filters it and fits its channels, and then works out `position`.
 * `cursor`, `backlog` and `remembered` belong together and change under the mixer's lock, while
 * the atomic `position` and `ended` can be read without it.
 */
#include "platform/audio/internal/playback.h"

#include <algorithm>

#include "platform/audio/internal/mixer.h"

namespace selvik {
namespace {

constexpr int BLOCKS_PER_SECOND = 100;
/// One for the mixer's next slice, one for its resampler to look ahead into, and one that is partly played. A clip at
/// the mixer's own rate is not resampled, so it needs one block less, which a voice is heard that much sooner for.
constexpr int LEAD_BLOCKS = 3;
constexpr int UNRESAMPLED_LEAD_BLOCKS = 2;
constexpr int TAP_FRAMES = 4096;

int BlockFrames(const SoundClip& clip) { return clip.Format().rate / BLOCKS_PER_SECOND; }

// A clip at 44100 gets 3 blocks of 441, so 1323 frames; one at 48000 gets 2 of 480, so 960.
int LeadFrames(const SoundClip& clip) {
    const bool resampled = clip.Format().rate != SoundOutput::FORMAT.rate;
    return (resampled ? LEAD_BLOCKS : UNRESAMPLED_LEAD_BLOCKS) * BlockFrames(clip);
}

void MixDown(std::vector<float>& stereo) {
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) stereo[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2;
    stereo.resize(stereo.size() / 2);
}

void Spread(std::vector<float>& mono) {
    mono.resize(2 * mono.size());
    // Runs backwards, since going forwards would overwrite samples before they are copied.
    for (std::size_t i = mono.size(); i-- > 0;) mono[i] = mono[i / 2];
}

}  // namespace

Playback::Playback(std::shared_ptr<const SoundClip> played, std::int64_t firstFrame, const SceneObject& object,
                   const Controls& controls)
    : clip(std::move(played)),
      object(object),
      controls(controls),
      cursor(firstFrame),
      position(firstFrame),
      history(TAP_FRAMES + LEAD_BLOCKS * BlockFrames(*clip)) {
    Mixer::Get().Add(*this);
}

Playback::~Playback() { Mixer::Get().Remove(*this); }

void Playback::Set(const Controls& value) {
    const auto lock = Mixer::Get().Lock();
    controls = value;
}

void Playback::AddRecent(std::span<float> samples) const {
    const auto lock = Mixer::Get().Lock();
    const std::int64_t oldest = std::max<std::int64_t>(remembered - std::ssize(history), 0);
    // The window ends at the frame being heard: with 5000 remembered and 960 of them unheard, 1024
    // samples are frames 3016 to 4039. Frames before the start or no longer in the ring add
    // nothing.
    std::int64_t frame = remembered - backlog - std::ssize(samples);
    for (float& sample : samples) {
        if (frame >= oldest) sample += history[frame % history.size()];
        ++frame;
    }
}

void Playback::Feed() {
    if (ended) return;
    // Placed sound is queued as mono and the rest as stereo, so a change needs a new channel.
    if (channelIsPlaced != controls.place.has_value()) ReleaseChannel();
    channelIsPlaced = controls.place.has_value();
    if (!channel) channel.emplace();

    if (channel->IsValid()) {
        backlog = channel->Backlog();
        const int lead = LeadFrames(*clip);
        while (!controls.paused && backlog + BlockFrames(*clip) <= lead && (controls.loop || cursor < clip->Frames()))
            backlog += QueueBlock();
        channel->Configure(controls.gain, controls.place);
        channel->SetRunning(!controls.paused);
        // `cursor` may have wrapped already: at 200 in a clip of 1000, with 480 unheard, the
        // position is 720.
        position = ((cursor - backlog) % clip->Frames() + clip->Frames()) % clip->Frames();
        if (backlog > 0 || controls.loop || cursor < clip->Frames()) return;
    }
    // Also reached when OpenAL had no source to give: the sound then counts as ended.
    ReleaseChannel();
    ended = true;
}

void Playback::ReleaseChannel() {
    channel.reset();
    // What was queued but not heard is taken back, so that the next channel starts from there and
    // `history` does not count it twice.
    cursor = position;
    remembered -= std::exchange(backlog, 0);
}

int Playback::QueueBlock() {
    const auto [rate, channels] = clip->Format();
    int frames = 0;
    // A looping clip shorter than a block goes round within it: 300 frames fill 480 as 300 and
    // 180.
    while (frames < BlockFrames(*clip) && (controls.loop || cursor < clip->Frames())) {
        cursor %= clip->Frames();
        const auto more = std::min<std::int64_t>(BlockFrames(*clip) - frames, clip->Frames() - cursor);
        block.resize((frames + more) * channels);
        clip->Read(cursor, std::span(block).last(more * channels));
        cursor += more;
        frames += static_cast<int>(more);
    }
    // Comes before the filters, so `AddRecent` gives the clip without filters or gain.
    Remember(block);
    Mixer::Get().ApplyFilters(object, block, channels);

    if (channelIsPlaced && channels == 2) MixDown(block);
    if (!channelIsPlaced && channels == 1) Spread(block);
    channel->Queue(block, {rate, channelIsPlaced ? 1 : 2});
    return frames;
}

void Playback::Remember(std::span<const float> samples) {
    for (std::size_t i = 0; i < samples.size(); i += clip->Format().channels)
        history[remembered++ % history.size()] = samples[i];
}

}  // namespace selvik
