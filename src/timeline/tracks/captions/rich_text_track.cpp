#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/captions/caption_tracks.h"

namespace selvik {
namespace {

// The show's rich-text captions were never wired to a label, so the clips load and leave the venue as it is.
class RichTextMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

}  // namespace

const TrackKind& RichTextTrack() {
    static constexpr auto KIND = TrackKindOf<RichTextBehaviour, RichTextMixerBehaviour>("RichTextTrack", true);
    return KIND;
}

}  // namespace selvik
