/*
 * Builds catalog addresses, fetches catalogs and publishes them as the global one. A title becomes
 * an address in GetCatalogURL, and both sync functions end in FetchCatalog, which itself leaves
 * the global catalog alone. Failed requests and malformed JSON come back as error text in the
 * result, not as exceptions.
 */
#include <fmt/format.h>

#include "core/app/application_util.h"
#include "core/content/ip_define.h"
#include "core/download/asset_download_manager.h"
#include "platform/base/json.h"
#include "platform/device/settings.h"
#include "platform/http/fetch.h"
#include "platform/text/unicode.h"

namespace selvik::AssetDownloadManager {

std::string CatalogURL(std::string_view application, std::string_view branch) {
    return fmt::format("{}/catalog/{}/{}/{}", Settings::Current().catalogBaseUrl, application, branch,
                       CoreShareUtil::GetLiveVersion());
}

std::string GetCatalogURL(std::string_view title) {
    // Lower case covers the platform name as well as the title, and the joined name is escaped
    // afterwards as a single path component.
    const auto application = Unicode::ToLower(fmt::format("{}-{}", title, CoreShareUtil::GetPlatformName()));
    return CatalogURL(PercentEncode(application), "selvik%2fpublic");
}

Task<StepResult<>> SyncSelvikAssetsCatalog(std::string title) {
    co_await NextFrame();
    // Refused before an address is built, so such a title causes no request.
    if (!IPDefine::IsValidIPName(title)) co_return {"not a content title: " + title};
    co_return co_await SyncSelvikAssetsCatalogWithURL(GetCatalogURL(title));
}

Task<StepResult<>> SyncSelvikAssetsCatalogWithURL(std::string catalogUrl) {
    const auto fetched = co_await FetchCatalog(catalogUrl);
    // After a failure the previous catalog stays in place. A success swaps the shared pointer, so
    // code that still holds the old catalog can go on reading it.
    if (fetched.Success()) SelvikAssetCatalog::Catalog = fetched.content;
    co_return {fetched.error};
}

Task<StepResult<std::shared_ptr<const SelvikAssetCatalog>>> FetchCatalog(std::string catalogUrl) {
    const auto reply = co_await GetHttp(catalogUrl);
    if (reply.Failed()) co_return {fmt::format("url: {}\nerror: {}", catalogUrl, reply.ErrorText())};
    try {
        co_return {.content = std::make_shared<SelvikAssetCatalog>(SelvikAssetCatalog::Decode(reply.body))};
    } catch (const JsonError&) {
        co_return {"カタログJSONのパースに失敗しました"};
    }
}

}  // namespace selvik::AssetDownloadManager
