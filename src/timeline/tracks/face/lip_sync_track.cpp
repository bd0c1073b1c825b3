#include <cmath>

#include "core/log/live_debug.h"
#include "platform/assets/asset_store.h"
#include "platform/assets/data_node.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/face/lip_info.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/face/face_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct LipSyncPlayableBehaviour {
    /// The song's prepared frames, as the authoring tool saved them.
    std::shared_ptr<TextAsset> lipData;

    SELVIK_DATA(LipSyncPlayableBehaviour, lipData)
};

struct LipSyncSettings {
    int avatarCostumeId = 0;

    SELVIK_DATA(LipSyncSettings, avatarCostumeId)
};

/// A vowel's weight from 0 to 1 as 0 to 100. Prepared data that overshoots holds at the ends: a byte that wrapped
/// would open a closed mouth wide.
std::uint8_t Percent(float weight) {
    const float scaled = std::trunc(weight * 100);
    if (!(scaled > 0)) return 0;
    return scaled >= 100 ? 100 : static_cast<std::uint8_t>(scaled);
}

class LipSyncMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        avatarCostumeReference.Initialize(track.Settings<LipSyncSettings>().avatarCostumeId);
        auto* body = avatarCostumeReference.AvatarBodyObject.Get();
        lipSyncBlender = body ? body->GetComponent<ILipSyncBlender>() : nullptr;
        frames.assign(track.clips.size(), std::nullopt);
    }

    void ProcessFrame(const MixFrame& frame) override {
        for (const auto& input : frame.inputs) {
            if (input.weight <= ACTIVE_WEIGHT) continue;
            const auto& list = Frames(input);
            const double milliseconds = input.localTime * 1000;
            const auto entry =
                std::ranges::find_if(list, [&](const AdxLipSyncData& data) { return data.msec > milliseconds; });
            if (entry == list.end() || !lipSyncBlender) continue;
            lipSyncBlender->SetLipInfo(
                {Percent(entry->A), Percent(entry->I), Percent(entry->U), Percent(entry->E), Percent(entry->O)});
        }
    }

    /// The clip's frames, read when it is first under way. A clip without data, or with data that cannot be read,
    /// has none.
    const std::vector<AdxLipSyncData>& Frames(const ClipInput& input) {
        auto& list = frames[input.index];
        if (list) return *list;
        list.emplace();
        const auto& lipData = input.clip->Data<LipSyncPlayableBehaviour>().lipData;
        if (!lipData) return *list;
        try {
            const auto& text = lipData->text;
            *list = BinaryUtil::Deserialize<AdxLipSyncDataList>(
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})
                        .List;
        } catch (const AssetError& error) {
            LiveDebug::LogError("LipSyncTrack", error.what());
        }
        return *list;
    }

    AvatarCostumeReference avatarCostumeReference;
    Ref<ILipSyncBlender> lipSyncBlender;
    /// By clip.
    std::vector<std::optional<std::vector<AdxLipSyncData>>> frames;
};

}  // namespace

const TrackKind& LipSyncTrack() {
    static constexpr auto KIND =
        TrackKindOf<LipSyncPlayableBehaviour, LipSyncMixerBehaviour, LipSyncSettings>("LipSyncTrack");
    return KIND;
}

}  // namespace selvik
