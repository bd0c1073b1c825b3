/*
 * Keeps what a greeting's states share and works out two parts of it on demand. MyData searches
 * the queue and greetingParam loads the venue's asset; each stores its result in a member and
 * hands out a reference to it. The serial number has to be set before it is read.
 */
#include "live/greeting/greeting_audience_data_container.h"

#include "core/content/path_define.h"
#include "core/log/live_debug.h"
#include "core/visit/in_game_option.h"
#include "platform/room/zrk_network.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

int GreetingAudienceDataContainer::MySerialNumber() const {
    if (serialNumber) return *serialNumber;
    LiveDebug::LogError("グリーティング",
                        "自分の順番セットする前に値を使おうとしています！セットするタイミングを見直す必要がある...");
    return -1;
}

void GreetingAudienceDataContainer::ReplaceAll(std::vector<GreetingAudienceData> entries) {
    audiences = std::move(entries);
}

const GreetingAudienceData& GreetingAudienceDataContainer::MyData() {
    // A found entry is kept from then on, also across ReplaceAll. An empty one is not, so the
    // search runs again on each call until the queue holds this player.
    if (!cachedMyData.IsEmpty()) return cachedMyData;
    const auto me = ZrkNetworkCore::LocalPlayerId();
    const auto found = std::ranges::find_if(audiences, [me](const auto& entry) { return entry.playerID == me; });
    cachedMyData = found != audiences.end() ? *found : GreetingAudienceData{};
    return cachedMyData;
}

const GreetingParam& GreetingAudienceDataContainer::greetingParam() {
    if (param) return *param;
    const auto* option = InGameOptionObject::Option();
    if (option && option->CurrentScene)
        param = AssetLoadManager::LoadSelvikAssetFromAssetBundle<GreetingParam>(
            PathDefine::ScriptableObjectsGreetingParams + "/" + option->CurrentScene->fileName +
            CommonConstants::GREETING_PARAM_SUFFIX);
    // The fallback is stored like a loaded asset, so the load is tried, and its failure logged,
    // only once.
    if (!param) {
        LiveDebug::LogError("グリーティング", "The venue has no greeting places; everyone stands at the origin");
        param = std::make_shared<GreetingParam>();
    }
    return *param;
}

}  // namespace selvik
