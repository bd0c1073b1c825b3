#pragma once

#include <filesystem>
#include <string>

namespace selvik::packer {

/// Loads one file of a title's folder with the client's own loader, and says what it holds. Files that it names are
/// looked for beside it, and then among the built-in assets. The components must be registered. Throws the reason.
std::string Check(const std::filesystem::path& file);

}  // namespace selvik::packer
