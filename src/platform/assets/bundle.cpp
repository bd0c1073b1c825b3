/*
 * Opens a zip archive held in memory and serves its files to an asset store. The constructor
 * checks the whole list of files against the limits before anything is unpacked; after that, each
 * read unpacks one file and verifies it. Names that are not safe relative paths are left out of
 * the index, so they cannot be read.
 */
#include "platform/assets/bundle.h"

#include <fmt/format.h>
#include <zip.h>

#include "platform/base/files.h"
#include "platform/text/unicode.h"

namespace selvik {

class Bundle::Archive {
public:
    Archive(std::string zipBytes, std::vector<std::string>& names) : bytes(std::move(zipBytes)) {
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
        // The library would take no bytes at all for a new archive.
        if (source && !bytes.empty()) zip.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
        if (!zip) {
            // The archive owns the source only once it has opened; until then it has to be freed
            // here.
            zip_source_free(source);
            throw AssetError("the bundle is not a zip archive");
        }
        const zip_uint64_t count = zip_get_num_entries(zip.get(), 0);
        if (count > MAX_FILES) throw AssetError(fmt::format("the bundle has more than {} files", MAX_FILES));

        // An archive of 1 MiB may unpack to 32 + 100 = 132 MiB; for one of 10 MiB the sum is 1032
        // MiB, so the maximum of 1024 MiB applies.
        auto room = std::min(UNPACKED_ALLOWANCE + MAX_EXPANSION * bytes.size(), MAX_UNPACKED);
        for (zip_uint64_t index = 0; index < count; ++index) {
            zip_stat_t facts;
            if (zip_stat_index(zip.get(), index, ZIP_FL_ENC_RAW, &facts) != 0 || !facts.name)
                throw AssetError("the bundle's list of files is damaged");
            // Comparing before subtracting keeps the unsigned room from wrapping round.
            if (facts.size > room) throw AssetError("the bundle unpacks to too many bytes");
            room -= facts.size;
            // Of entries with the same name the first counts. Skipped entries have still used up
            // room.
            if (IsSafeRelativePath(facts.name) && entries.try_emplace(facts.name, index, facts.size).second)
                names.emplace_back(facts.name);
        }
    }

    std::optional<std::string> Read(const std::string& name) const {
        const auto found = entries.find(name);
        if (found == entries.end()) return {};
        const auto [index, size] = found->second;
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), index, 0), zip_fclose);
        std::string content(size, '\0');
        // Reading on to the end has the checksum verified, and shows a size that was understated.
        char beyond = 0;
        if (!file || zip_fread(file.get(), content.data(), size) != std::ssize(content) ||
            zip_fread(file.get(), &beyond, 1) != 0)
            throw AssetError(name + ": the bundle's copy is damaged");
        return content;
    }

private:
    // The zip library reads from this buffer without copying it, so it is declared before the
    // handle and outlives it.
    const std::string bytes;
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip{nullptr, zip_discard};
    /// Index and size, by name.
    std::map<std::string, std::pair<zip_uint64_t, zip_uint64_t>> entries;
};

// The archive fills the list of files while it is constructed, so that list must be declared, and
// thus initialized, before it.
Bundle::Bundle(std::string zip)
    : archive(std::make_unique<Archive>(std::move(zip), files)),
      assets([this](const std::string& file) { return archive->Read(file); }, &AssetStore::BuiltIn()) {}

// Defined here, where Archive is a complete type, as its unique_ptr needs.
Bundle::~Bundle() = default;

std::optional<std::string> Bundle::FindAsset(std::string_view name) const {
    const auto wanted = Unicode::ToLower(name);
    for (const auto& file : files)
        if (const auto asset = WithoutExtension(file); Unicode::ToLower(asset) == wanted) return std::string(asset);
    return {};
}

}  // namespace selvik
