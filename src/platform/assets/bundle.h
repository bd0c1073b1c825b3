#pragma once

#include "platform/assets/asset_store.h"

namespace selvik {

/// A zip archive in memory, as a store of assets. What its files name and it lacks comes from the built-in assets.
/// A file is unpacked when it is asked for.
class Bundle {
public:
    static constexpr std::size_t MAX_FILES = 4096;
    /// All files together may unpack to the allowance plus so many times the archive's size, up to the maximum.
    static constexpr std::uint64_t UNPACKED_ALLOWANCE = 32 << 20, MAX_EXPANSION = 100, MAX_UNPACKED = 1 << 30;

    /// Throws `AssetError` for anything but an archive within those bounds.
    explicit Bundle(std::string zip);
    ~Bundle();

    /// In the archive's order.
    const std::vector<std::string>& Files() const { return files; }
    AssetStore& Assets() { return assets; }
    /// How the bundle spells the asset at its top that has this name in any case.
    std::optional<std::string> FindAsset(std::string_view name) const;

private:
    class Archive;

    std::vector<std::string> files;
    std::unique_ptr<Archive> archive;
    AssetStore assets;
};

}  // namespace selvik
