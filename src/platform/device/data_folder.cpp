/*
 * Holds the one data folder of the process, stored only after it has been found usable.
 */
#include "platform/device/data_folder.h"

#include <cerrno>

#include <unistd.h>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct Chosen {
    std::filesystem::path path;
};

}  // namespace

void DataFolder::Set(const std::filesystem::path& folder) {
    // True only when a folder was made, so one that already existed keeps its permissions.
    if (create_directories(folder)) permissions(folder, std::filesystem::perms::owner_all);
    if (access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        throw std::system_error(errno, std::generic_category(), folder.string());
    // The canonical path is absolute, so a later change of working directory does not affect it.
    Immortal<Chosen>().path = canonical(folder);
}

const std::filesystem::path& DataFolder::Path() {
    const auto& path = Immortal<Chosen>().path;
    if (path.empty()) throw std::logic_error("there is no data folder yet; call DataFolder::Set first");
    return path;
}

}  // namespace selvik
