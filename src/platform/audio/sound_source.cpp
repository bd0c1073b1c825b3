/*
 * Drives playbacks for one component: a main `playback`, which can be paused, looped and moved in
 * time, and any number of one-shots that just run out. `Pause` only sets a flag; `OnLateUpdate`
 * drops what has ended and hands the present volume, place and pause to the rest. `startFrame`
 * holds a time that was set while nothing was under way, until `Play` uses it up.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>

#include "platform/audio/internal/playback.h"
#include "platform/audio/sound_listener.h"
#include "platform/scene/transform.h"

namespace selvik {
namespace {

std::optional<SoundPlace> PlaceOf(const SoundSource& source) {
    if (!source.spatial) return {};
    Vec3 offset = source.GetTransform().Position();
    if (const auto* listener = SoundListener::Current()) {
        const Transform& ears = listener->GetTransform();
        // Turns the offset into the listener's own axes, so that the output need not know the
        // listener.
        offset = glm::inverse(ears.Rotation()) * (offset - ears.Position());
    }
    return SoundPlace{offset, source.minDistance, source.maxDistance};
}

Playback::Controls ControlsOf(const SoundSource& source, float level, bool loop = false, bool paused = false) {
    // Volume 0.8 at level 2 gives 1.6, which is cut to 1.
    return {source.mute ? 0 : Clamp01(source.Volume() * level), loop, paused, PlaceOf(source)};
}

}  // namespace

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::SetClip(std::shared_ptr<SoundClip> value) {
    if (value == clip) return;
    playback.reset();
    startFrame = 0;
    clip = std::move(value);
}

void SoundSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // The flag is cleared first, so a paused source whose sound is gone starts anew unpaused. A
    // source that is already playing starts over.
    const bool resumes = std::exchange(paused, false) && IsUnderWay();
    if (!resumes) StartAt(std::exchange(startFrame, 0));
}

void SoundSource::Pause() { paused = true; }

void SoundSource::Stop() {
    playback.reset();
    oneShots.clear();
    startFrame = 0;
}

bool SoundSource::IsPlaying() const { return IsUnderWay() && !paused; }

bool SoundSource::IsUnderWay() const { return playback && !playback->HasEnded(); }

void SoundSource::PlayOnce(std::shared_ptr<SoundClip> sound, float level) {
    if (!sound || !IsActiveAndEnabled()) return;
    oneShots.push_back({std::make_unique<Playback>(std::move(sound), 0, Owner(), ControlsOf(*this, level)), level});
}

double SoundSource::Time() const {
    return clip ? static_cast<double>(IsUnderWay() ? playback->Position() : startFrame) / clip->Format().rate : 0;
}

void SoundSource::SetTime(double seconds) {
    if (!clip) return;
    // Zero, negative and NaN times all give frame 0, and a time past the end gives the end.
    const auto frame = seconds > 0 ? std::llround(std::min(seconds, clip->Length()) * clip->Format().rate) : 0;
    if (IsUnderWay()) return StartAt(frame);
    startFrame = frame;
}

void SoundSource::StartAt(std::int64_t frame) {
    // The old run leaves the mixer before the new one enters, so the two are not heard together.
    playback.reset();
    playback = std::make_unique<Playback>(clip, frame, Owner(), ControlsOf(*this, 1, loop, paused));
}

void SoundSource::ReadOutput(std::span<float> samples) const {
    std::ranges::fill(samples, 0.0f);
    // A paused main sound adds nothing, while one-shots are not paused and still count.
    if (IsPlaying()) playback->AddRecent(samples);
    for (const auto& shot : oneShots) shot.playback->AddRecent(samples);
}

void SoundSource::OnEnable() {
    if (playOnEnable) Play();
}

void SoundSource::OnLateUpdate() {
    if (!IsUnderWay()) playback.reset();
    std::erase_if(oneShots, [](const OneShot& shot) { return shot.playback->HasEnded(); });
    if (playback) playback->Set(ControlsOf(*this, 1, loop, paused));
    for (const auto& shot : oneShots) shot.playback->Set(ControlsOf(*this, shot.level));
}

}  // namespace selvik
