#pragma once

#include <filesystem>
#include <string_view>

namespace sample_content {

/// Where the generators write.
struct Output {
    /// Comes with the client, which finds it through `AssetStore::BuiltIn`.
    std::filesystem::path builtIn;
    /// Served by the development server.
    std::filesystem::path sample;

    /// What is written here joins the files of content/TITLE before that title is packed.
    std::filesystem::path Title(std::string_view title) const { return sample / "content" / title; }
};

/// Makes the file's folder when needed. Throws when it cannot write.
void Save(const std::filesystem::path& file, std::string_view bytes);

}  // namespace sample_content
