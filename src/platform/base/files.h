#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace selvik {

// Bytes of any kind travel as std::string and std::string_view.

/// The whole file, or nothing when it is not a readable regular file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file in one step, making its folder when needed: after a crash it holds the old or the new bytes.
/// Only the user can read it. Throws `std::system_error`.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// True for a path that cannot leave the folder that it is joined to: not empty or absolute, with no empty, "." or
/// ".." component, no backslash and no NUL.
bool IsSafeRelativePath(std::string_view path);

// The pieces of a path that is written with "/".
/// Up to and including the last "/".
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
/// From the last "." of the file's name on; empty when it has none.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace selvik
