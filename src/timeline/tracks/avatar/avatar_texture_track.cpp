#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "timeline/tracks/avatar/avatar_tracks.h"

namespace selvik {
namespace {

struct AvatarTextureBehaviour {
    std::vector<AvatarTextureSetting> avatarTextures;

    SELVIK_DATA(AvatarTextureBehaviour, avatarTextures)
};

/// Would swap the textures of a bound costume reference, which no track binding can hold: content that carries the
/// track plays on with the avatar's textures as they are.
class AvatarTextureMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

}  // namespace

const TrackKind& AvatarTextureTrack::Kind() {
    static constexpr auto KIND = TrackKindOf<AvatarTextureBehaviour, AvatarTextureMixerBehaviour>("AvatarTextureTrack");
    return KIND;
}

}  // namespace selvik
