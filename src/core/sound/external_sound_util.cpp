/*
 * Finds sounds in the `ExternalSounds` table by file name or type and loads their clips through
 * `AssetLoadManager`.
 */
#include "core/sound/external_sound_util.h"

#include <random>

#include "core/content/asset_load_manager.h"
#include "core/master/event_records.h"

namespace selvik {
namespace {

std::shared_ptr<SoundClip> LoadClip(const ExternalSounds& record) {
    return AssetLoadManager::LoadSelvikAssetFromAssetBundle<SoundClip>(PathDefine::ExternalSounds + "/" +
                                                                       record.fileName);
}

}  // namespace

std::shared_ptr<SoundClip> ExternalSoundUtil::GetAudioClip(std::string_view name) {
    for (const auto& record : ExternalSounds::Records())
        if (record->fileName == name) return LoadClip(*record);
    return nullptr;
}

SoundElement ExternalSoundUtil::GetRandomSoundElement(ExternalSoundType type, float volume) {
    auto records = ExternalSounds::Records();
    std::erase_if(records, [&](const auto& record) { return record->type != static_cast<int>(type); });
    // Has to come before the draw, since `records.size() - 1` would wrap around for an empty list.
    if (records.empty()) return {};
    std::random_device random;
    // Both bounds are inclusive, so three records give an index from 0 to 2, each equally likely.
    return {LoadClip(*records[std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(random)]), volume};
}

void ExternalSoundUtil::CacheSounds() {
    // The clips are not held here; only the loading itself matters.
    for (const auto& record : ExternalSounds::Records()) LoadClip(*record);
}

}  // namespace selvik
