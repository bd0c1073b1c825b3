#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvik {

struct SelvikAssetCatalogItem {
    /// 0 when `filesize` is no number.
    std::int64_t Filesize() const;
    /// `filepath` with its file name unscrambled.
    std::string LocalFilePath() const;
    /// That of `LocalFilePath`, in lower case and with its dot.
    std::string Extension() const;

    std::int64_t id = 0;
    /// Seen from the download folder.
    std::string filepath;
    std::string filesize;
    /// Only ever compared with an earlier one.
    std::string checksum;
    std::string downloadUrl;
};

/// The files of one content title, or of the content that belongs to none. Titles are in their folder form.
/// Main thread only.
class SelvikAssetCatalog {
public:
    using Item = SelvikAssetCatalogItem;

    /// The one that was synced last, whichever title it is of; none before the first.
    static inline std::shared_ptr<const SelvikAssetCatalog> Catalog;
    /// The same, or an empty one.
    static const SelvikAssetCatalog& Current();

    /// Throws `JsonError`, also when a `filepath` could lead out of the download folder.
    static SelvikAssetCatalog Decode(std::string_view jsonText);
    /// Decodes it and makes it `Catalog`.
    static void ParseFromJson(std::string_view jsonText);

    const Item* GetFirstItem() const { return assets.empty() ? nullptr : &assets.front(); }
    std::vector<Item> GetMasterFileItems(const std::string& title) const;
    std::vector<Item> GetCameraParamsItems(const std::string& title) const;
    std::vector<Item> GetSpectrumFileItems(const std::string& title) const;
    // Both throw `std::out_of_range` when there is none.
    const Item& GetVideoItem(const std::string& title, std::string videoPath) const;
    const Item& GetOutgameWelcomeLiveItem() const;
    /// The title's key material of that many bytes, which the catalog carries as the name of an entry.
    std::optional<std::string> GetHash(const std::string& title, std::size_t length) const;

    std::string version;
    std::vector<Item> assets;

private:
    std::vector<Item> ItemsContaining(const std::string& text) const;

    mutable std::map<std::pair<std::string, std::size_t>, std::optional<std::string>> cachedHash;
};

}  // namespace selvik
