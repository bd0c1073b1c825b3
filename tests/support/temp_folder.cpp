/*
 * Makes a uniquely named folder in the system's temporary directory and deletes it at the end.
 */
#include "support/temp_folder.h"

#include <cerrno>
#include <cstdlib>

namespace selvik {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "selvik-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps file errors from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace selvik
