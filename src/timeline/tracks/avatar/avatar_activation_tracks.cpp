/*
 * Two track kinds share one mixer, which turns the presence of clips into a visibility switch on
 * an avatar's status presenter. The presenter is looked up once, by costume id, when the mixer is
 * created. Starting the graph holds off the room's own switching and stopping it lets that back
 * in; in between, each frame compares the wanted state with the last one. The template argument
 * alone decides whether the avatar or her shadows are switched.
 */
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

/// The engine's activation clips: a span of time and nothing more.
struct AvatarActivationClip {
    SELVIK_DATA(AvatarActivationClip)
};

/// Visible while any clip is under way. `Show` is the presenter's switch for the avatar or for her shadows.
template <void (AvatarStatusPresenter::*Show)(bool)>
class AvatarActivationMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        const AvatarCostumeReference reference(track.Settings<AvatarCostumeTrackSettings>().avatarCostumeId);
        // If this stays empty, the start, the frames and the stop all do nothing.
        if (reference.AvatarBodyObject) presenter = reference.AvatarStatusPresenter;
    }

    void OnGraphStart() override {
        if (presenter) presenter->SetEnableRPC(false);
    }

    void ProcessFrame(const MixFrame& frame) override {
        if (!presenter) return;
        const bool visible = AnyActive(frame.inputs);
        // Three frames with a clip under way and then one without give two calls: true on the
        // first, false on the fourth.
        if (visibleCache.Take(visible)) (presenter.Get()->*Show)(visible);
    }

    void OnGraphStop() override {
        if (presenter) presenter->SetEnableRPC(true);
    }

    Ref<AvatarStatusPresenter> presenter;
    ChangedFlag visibleCache;
};

}  // namespace

const TrackKind& AvatarActivationTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AvatarActivationClip, AvatarActivationMixerBehaviour<&AvatarStatusPresenter::SetAvatarVisible>,
                    AvatarCostumeTrackSettings>("AvatarActivationTrack", false, BindingOn<DummyClass>);
    return KIND;
}

const TrackKind& ShadowActivationTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AvatarActivationClip, AvatarActivationMixerBehaviour<&AvatarStatusPresenter::SetShadowVisible>,
                    AvatarCostumeTrackSettings>("ShadowActivationTrack", false, BindingOn<DummyClass>);
    return KIND;
}

}  // namespace selvik
