#pragma once

#include <filesystem>

namespace selvik::devserver {

/// Throws `std::runtime_error` with the reason when `model` is no VRM humanoid that the client can load.
void CheckGuestModel(const std::filesystem::path& model);

/// Lays out the content that the server hands out in `folder`: `source/` with every title of `sample`'s, each given
/// `model` as one more performer's costume, and `packed/` with what the packer makes of them. Throws
/// `std::runtime_error` naming what failed.
void StageGuest(const std::filesystem::path& sample, const std::filesystem::path& model,
                const std::filesystem::path& folder);

}  // namespace selvik::devserver
