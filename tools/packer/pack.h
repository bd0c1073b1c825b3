#pragma once

#include <filesystem>

#include "core/content/catalog.h"

namespace selvik::packer {

/// Packs one title's folder, as docs/content.md describes it, with the keys of `Settings::Current()`. Writes
/// `out`/catalog.json and, beside it, each file under its `filepath`, whose address is `baseUrl`/`filepath`.
/// Throws an error that names the file.
SelvikAssetCatalog Pack(const std::filesystem::path& source, const std::filesystem::path& out,
                        const std::string& baseUrl);

}  // namespace selvik::packer
