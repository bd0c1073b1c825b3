/*
 * Enters the show's components, track kinds, bindable kinds and remote calls in the platform's
 * tables, all through one function. Code that looks something up there finds only what has been
 * entered by then, as `SetTracksEnabled` does with its two track kinds, so this has to run before
 * a timeline is prepared. The entries stand together by feature rather than by table, and a
 * feature may need a line in several tables.
 */
#include "timeline/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "timeline/binding/timeline_binding.h"
#include "timeline/event_scene/live_scene_controller.h"
#include "timeline/lights/sync_action_stage_light.h"
#include "timeline/prepare/restore_controllers.h"
#include "timeline/props/physic_prop_receiver.h"
#include "timeline/props/scene_props.h"
#include "timeline/screens/tv_screen_controller.h"
#include "timeline/screens/video_renderer_controller.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/setlist/sync_action_time_line.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/camera/camera_tracks.h"
#include "timeline/tracks/captions/caption_tracks.h"
#include "timeline/tracks/captions/ruby_control.h"
#include "timeline/tracks/effects/effect_tracks.h"
#include "timeline/tracks/face/face_tracks.h"
#include "timeline/tracks/inert_tracks.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/lights/spot_light_group.h"
#include "timeline/tracks/material/material_tracks.h"
#include "timeline/tracks/motion/motion_tracks.h"
#include "timeline/tracks/props/animation_repeater_track.h"
#include "timeline/tracks/props/animation_switcher_track.h"
#include "timeline/tracks/screens/screen_tracks.h"

namespace selvik {

// Runs straight through without a condition, so the set of entries does not depend on the visit or
// on the client's role.
void RegisterShow() {
    ComponentRegistry::Add<RootTimeline, TimelineReceiver, SyncActionTimeLineControl>();
    // Only the component is entered. The action it plays needs no line of its own, since the
    // component's `Initialize` makes it and ties it to the stage-light command.
    ComponentRegistry::Add<SyncActionStageLightControl>();
    ComponentRegistry::Add<TimelineSceneObjectsController, RestoreEffectController>();
    ComponentRegistry::Add<TimelineEffectNameComponent>();
    // The entered row serves as the identity of a kind: `SetTracksEnabled` compares a track's kind
    // with the pointer that `Find` returns, not with a name.
    TrackKinds::Add(TimelineEffectNameTrack());
    TrackKinds::Add(LightTrack());
    TrackKinds::Add(BeatPerMinuteTrack());
    ComponentRegistry::Add<SpotLightGroupCollection>();
    TrackKinds::Add(SpotLightTrack());
    TrackKinds::Add(StageColorTrack());
    TrackKinds::Add(ShaderColorTrack());
    TrackKinds::Add(ShaderGlobalColorTrack());
    TrackKinds::Add(ShaderGlobalFloatTrack());

    // This track and the next have a bindable description besides their kind, and each goes into a
    // table of its own; the video and follow-camera tracks further down are entered in the same
    // way. Whoever removes or renames one of them has two lines to change.
    TrackKinds::Add(AnimationRepeaterTrack::Kind());
    BindableKinds::Add(AnimationRepeaterTrack::Bindable());
    TrackKinds::Add(AnimationSwitcherTrack::Kind());
    BindableKinds::Add(AnimationSwitcherTrack::Bindable());
    TrackKinds::Add(SelvikActivationPlayableAssetTrack());
    TrackKinds::Add(EmptyBehaviourTrack());
    TrackKinds::Add(PostitTrack());
    TrackKinds::Add(RichTextTrack());
    ComponentRegistry::Add<RubyControl>();
    TrackKinds::Add(MaterialTrack());
    TrackKinds::Add(MaterialTextureAnimationTrack());
    TrackKinds::Add(ScreenImageTrack());
    TrackKinds::Add(VideoPlayableTrack());
    BindableKinds::Add(VideoPlayableTrackFields());
    TrackKinds::Add(ExpressionTrack());
    TrackKinds::Add(EyeTargetTrack());
    TrackKinds::Add(LipSyncTrack());
    TrackKinds::Add(BlendShapeTrack());
    TrackKinds::Add(EyelidBlendShapeTrack());
    TrackKinds::Add(MouthBlendShapeTrack());
    // Entered through `BaseAnimationTrack` and not directly through `TrackKinds` like its
    // neighbours, so it should not be brought into line with them.
    BaseAnimationTrack::Add(UserCameraTrack());
    TrackKinds::Add(FollowCameraTrack());
    BindableKinds::Add(FollowCameraBindable());

    ComponentRegistry::Add<TvScreenController, ImageSlotController, VideoRendererController>();
    // The presenter is attached in code by `ScenePropRenderer::Create`, not found on the prop's
    // model.
    ComponentRegistry::Add<ScenePropReceiver, ScenePropRenderer, ScenePropAnimationPresenter, PhysicPropReceiver>();
    // The string is the name under which the call is entered, and the template argument is the
    // method that answers it. They are separate: renaming the method leaves the string as it was,
    // and the string has to remain the one the sender uses. The method's parameters are those of
    // the call, so a change to them must be made on the sending side too. The seven names differ
    // from one another across both receivers.
    RemoteCalls::Add<&ScenePropReceiver::ReceiveScenePropIds>("ReceiveScenePropIds", RpcMarker::Operatable);
    RemoteCalls::Add<&ScenePropReceiver::ReceivePosition>("ReceivePosition", RpcMarker::Operatable);
    RemoteCalls::Add<&ScenePropReceiver::ReceiveRotation>("ReceiveRotation", RpcMarker::Operatable);
    RemoteCalls::Add<&ScenePropReceiver::ReceiveAnimation>("ReceiveAnimation", RpcMarker::Operatable);
    RemoteCalls::Add<&PhysicPropReceiver::ReceivePhysicPropIds>("ReceivePhysicPropIds", RpcMarker::Operatable);
    RemoteCalls::Add<&PhysicPropReceiver::ReceiveTransform>("ReceiveTransform", RpcMarker::Operatable);
    RemoteCalls::Add<&PhysicPropReceiver::ReceiveHitSoundPlay>("ReceiveHitSoundPlay", RpcMarker::Operatable);

    // The tracks that take over a performer.
    AddAvatarTracks();
    // From here on, each track needs its kind alone, with no bindable or component beside it.
    TrackKinds::Add(FadeTrack());
    TrackKinds::Add(FogTrack());
    TrackKinds::Add(ParticleSystemTrack());
    TrackKinds::Add(LoadSpectrumTrack());
    TrackKinds::Add(MetaBallShadowTrack());
    TrackKinds::Add(AudienceTrack());
    TrackKinds::Add(SpringBoneTrack());
    TrackKinds::Add(WindVolumeTrack());
    // The event scene, "InGameCommon".
    ComponentRegistry::Add<LiveSceneController>();
}

}  // namespace selvik
