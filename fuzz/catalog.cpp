/*
 * Decodes the input as an asset catalog and aborts if an entry's path would leave the cache folder
 * or a hash has another length than was asked for.
 */
#include "core/content/catalog.h"

#include <cstdlib>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/device/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    Settings::Current().contentNameKey = "abcdefghijklmnop";
    Settings::Current().contentDigitShifts = "0123456789012345";
    try {
        const auto catalog = SelvikAssetCatalog::Decode({reinterpret_cast<const char*>(data), size});
        for (const auto& item : catalog.assets) {
            // Joining with an absolute path drops the folder, and normalizing resolves dots:
            // "../x" becomes "/x", which fails the prefix test.
            const auto stored = std::filesystem::path("/cache") / item.filepath;
            if (!stored.lexically_normal().native().starts_with("/cache/") || !IsSafeRelativePath(item.LocalFilePath()))
                std::abort();
            item.Filesize();
            item.Extension();
        }
        if (const auto hash = catalog.GetHash("Corvi", 14); hash && hash->size() != 14) std::abort();
    } catch (const JsonError&) {
    }
    return 0;
}
