/*
 * Takes over the current render fog for as long as the graph runs and moves it between the two
 * settings of the active clip. The first frame saves the venue's fog, switches to the track's mode
 * and applies the end setting of the previous clip, and only then do active clips write their
 * blend. Stopping the graph writes the saved fog back. A track without a usable mode never gets
 * initialized, so its frames and its stop leave the fog untouched.
 */
#include "platform/base/log.h"
#include "platform/math/math.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/effects/effect_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct FogBehaviour {
    FogParam startFogParam;
    FogParam endFogParam;

    SELVIK_DATA(FogBehaviour, startFogParam, endFogParam)
};

struct FogTrackSettings {
    // The default counts as unset: OnCreate turns it down with a warning.
    FogMode fogMode = FogMode::None;

    SELVIK_DATA(FogTrackSettings, fogMode)
};

bool IsFogMode(FogMode mode) {
    return mode == FogMode::Linear || mode == FogMode::Exponential || mode == FogMode::ExponentialSquared;
}

/// Near the ends of a clip the fog sits exactly on its start or end setting.
float SnappedProgress(const ClipInput& input) {
    const auto t = static_cast<float>(LocalClipProgress(input));
    // A progress of 0.005 gives 0 and 0.995 gives 1, while 0.5 passes unchanged. There is a small
    // jump at either threshold, from 0 to about 0.01 and from about 0.99 to 1.
    if (t < 0.01f) return 0;
    if (t > 0.99f) return 1;
    return t;
}

class FogMixerBehaviour : public TrackMixer {
    void OnCreate(Director& owner, const TimelineTrack& track) override {
        const auto mode = track.Settings<FogTrackSettings>().fogMode;
        if (!IsFogMode(mode)) {
            // The message says that the fog mode is not set properly and asks for it to be set in
            // the FogTrack's Inspector.
            Log::Warning("FogModeが正常に設定されていません。FogTrackのInspectorで設定お願いします。");
            return;
        }
        Initialize(mode, owner, track);
    }

    void Initialize(FogMode fogMode, Director& owner, const TimelineTrack& track) {
        trackFogMode = fogMode;
        director = &owner;
        clips = &track;
        initialized = true;
    }

    void ProcessFrame(const MixFrame& frame) override {
        if (!initialized) return;
        auto& fog = Fog::Current();
        if (!firstFrameHappened) {
            // The order matters. The venue's fog has to be saved before its mode is overwritten,
            // and the mode has to be in place before the previous clip is applied, because
            // ApplyFogParam chooses the fields to write by the mode of the live fog.
            CreateDefaultFogParam(fog);
            fog.mode = trackFogMode;
            SetPrevFogParam();
            firstFrameHappened = true;
        }
        ForEachLastActiveWins(frame.inputs, [&](const ClipInput& input) {
            const auto& clip = input.clip->Data<FogBehaviour>();
            const auto& from = clip.startFogParam;
            const auto& to = clip.endFogParam;
            const float t = SnappedProgress(input);
            fog.color = Lerp(from.Color, to.Color, t);
            // Only the values that the mode uses are written. In linear mode, a start distance
            // going from 10 to 30 stands at 15 when t is 0.25, and the density keeps what it had.
            if (fog.mode == FogMode::Linear) {
                fog.start = Lerp(from.LinearParam.Start, to.LinearParam.Start, t);
                fog.end = Lerp(from.LinearParam.End, to.LinearParam.End, t);
            } else if (fog.mode == FogMode::Exponential || fog.mode == FogMode::ExponentialSquared) {
                fog.density = Lerp(from.ExponentialParam.Density, to.ExponentialParam.Density, t);
            }
        });
    }

    // Only a fog that was taken on a first frame is given back: a graph that stops before any frame has nothing to
    // restore, and writing the empty defaults would wipe the venue's fog.
    void OnGraphStop() override {
        if (initialized && firstFrameHappened) {
            // All of it, whatever the mode: a fog that was off keeps the distances it had for whoever turns it on.
            auto& fog = Fog::Current();
            fog.mode = defaultFogMode;
            fog.color = defaultFogParam.Color;
            fog.start = defaultFogParam.LinearParam.Start;
            fog.end = defaultFogParam.LinearParam.End;
            fog.density = defaultFogParam.ExponentialParam.Density;
        }
        firstFrameHappened = false;
        initialized = false;
    }

    void CreateDefaultFogParam(const Fog& fog) {
        defaultFogMode = fog.mode;
        defaultFogParam = FogParam(fog.color, LinearParam(fog.start, fog.end), ExponentialParam(fog.density));
    }

    void SetPrevFogParam() {
        const int previous = TimelineUtil::GetPrevClipIndex(*director, *clips);
        // A negative index means that no earlier clip exists. The fog then keeps the venue's
        // colour and values, already under the track's mode, until a clip writes to it.
        if (previous >= 0) ApplyFogParam(clips->clips[previous].Data<FogBehaviour>().endFogParam);
    }

    static void ApplyFogParam(const FogParam& param) {
        auto& fog = Fog::Current();
        fog.color = param.Color;
        if (fog.mode == FogMode::Linear) {
            fog.start = param.LinearParam.Start;
            fog.end = param.LinearParam.End;
        } else if (fog.mode == FogMode::Exponential || fog.mode == FogMode::ExponentialSquared) {
            fog.density = param.ExponentialParam.Density;
        }
    }

    FogParam defaultFogParam;
    FogMode defaultFogMode = FogMode::None;
    // The mode from the track's settings, written to the fog once per run, on the first frame.
    FogMode trackFogMode = FogMode::None;
    bool firstFrameHappened = false;
    bool initialized = false;
    const Director* director = nullptr;
    const TimelineTrack* clips = nullptr;
};

}  // namespace

const TrackKind& FogTrack() {
    static constexpr auto KIND = TrackKindOf<FogBehaviour, FogMixerBehaviour, FogTrackSettings>("FogTrack");
    return KIND;
}

}  // namespace selvik
