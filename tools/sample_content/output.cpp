/*
 * Writes bytes to disk as one binary file, replacing what was there.
 */
#include "sample_content/output.h"

#include <fstream>
#include <stdexcept>

namespace sample_content {

void Save(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing here brings late write errors into the check.
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace sample_content
