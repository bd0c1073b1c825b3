#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/pose/avatar_joint_params.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct AvatarFingerBehaviour {
    struct AvatarFingerData {
        JointParam::JointGroupType JointGroupType = JointParam::JointGroupType::Body;
        /// Of the avatar's joint presets.
        int FingerIndex = 0;

        SELVIK_DATA(AvatarFingerData, JointGroupType, FingerIndex)
    };

    AvatarFingerData avatarFingerData;

    SELVIK_DATA(AvatarFingerBehaviour, avatarFingerData)
};

class AvatarFingerMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        avatarCostumeId = track.Settings<AvatarCostumeTrackSettings>().avatarCostumeId;
        avatarCostumeReference.Initialize(avatarCostumeId);
    }

    // First active. The clip applied last is kept across gaps, so that one preset held over a gap is not sent twice.
    void ProcessFrame(const MixFrame& frame) override {
        const auto& body = avatarCostumeReference.AvatarBodyObject;
        if (!body) return;
        const auto* active = FirstActive(frame.inputs);
        if (!active || active->index == lastPlayable) return;
        const auto& data = active->clip->Data<AvatarFingerBehaviour>().avatarFingerData;
        AvatarJointParams::ChangeJointMessage::Instance(avatarCostumeId, data.JointGroupType, data.FingerIndex)
            .PublishObject(body);
        lastPlayable = active->index;
    }

    void OnGraphStop() override {
        if (const auto& body = avatarCostumeReference.AvatarBodyObject)
            AvatarJointParams::ResetJointMessage::Instance(avatarCostumeId).PublishObject(body);
    }

    AvatarCostumeReference avatarCostumeReference;
    int avatarCostumeId = 0;
    /// The index of the clip applied last; -1 before the first.
    int lastPlayable = -1;
};

}  // namespace

const TrackKind& AvatarFingerTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AvatarFingerBehaviour, AvatarFingerMixerBehaviour, AvatarCostumeTrackSettings>("AvatarFingerTrack");
    return KIND;
}

}  // namespace selvik
