#pragma once

#include <filesystem>

#include "packer/zip_writer.h"

namespace selvik {

/// Where the build has put the sample titles' files, before packing.
std::filesystem::path SampleContentSource();

/// Puts the sample content's keys into the settings.
void UseContentKeys();

// Both leave a title as if it had just been downloaded: it is the current one, and its catalog and tables are loaded.
/// `files` are those of its source folder (docs/content.md).
void InstallContent(const std::string& title, const packer::FileSet& files);
/// "Corvi" or "Lumen".
void InstallSampleContent(const std::string& title);
/// A title's source folder, named like the title.
void InstallTitle(const std::filesystem::path& folder);

}  // namespace selvik
