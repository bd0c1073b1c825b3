#include "platform/audio/sound_source.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {
namespace {

/// How far the source may drift from the director before it is put back.
constexpr double DRIFT = 0.1;

struct AudioTrackClip {
    std::shared_ptr<SoundClip> clip;

    SELVIK_DATA(AudioTrackClip, clip)
};

/// The first clip under way plays, at its weight as volume; the source is silent between clips.
class AudioMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* source = BoundAs<SoundSource>(frame.bound);
        const auto input = std::ranges::find_if(frame.inputs, [](const ClipInput& each) {
            return each.weight > 0 && each.clip->Data<AudioTrackClip>().clip;
        });
        if (!source || input == frame.inputs.end()) return Silence();
        const auto& clip = input->clip->Data<AudioTrackClip>().clip;
        if (playing != source || source->Clip() != clip) {
            Silence();
            source->SetClip(clip);
            playing = source;
        }
        source->SetVolume(input->weight);
        if (!source->IsPlaying()) {
            // A sound that has played out stays quiet for the rest of its clip, rather than start anew every frame.
            if (source->loop || input->localTime < clip->Length()) {
                source->SetTime(input->localTime);
                source->Play();
            }
        } else if (std::abs(source->Time() - input->localTime) > DRIFT) {
            source->SetTime(input->localTime);
        }
    }

    void OnGraphStop() override { Silence(); }

    void Silence() {
        if (auto* source = playing.Get()) source->Stop();
        playing = nullptr;
    }

    Ref<SoundSource> playing;
};

}  // namespace

const TrackKind& AudioTrack() {
    static constexpr auto KIND = TrackKindOf<AudioTrackClip, AudioMixer>("AudioTrack", false, BindingOn<SoundSource>);
    return KIND;
}

}  // namespace selvik
