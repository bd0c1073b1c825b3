/*
 * Reads and replaces whole files, and takes paths apart. A replacement is written beside its
 * target, flushed and then renamed over it. The functions on string views look only at the
 * characters and never at the disk, and the pieces they return point into the caller's text.
 */
#include "platform/base/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace selvik {
namespace {

// `write` may take only some of the bytes, or be interrupted by a signal, so the loop goes on with
// the rest. After a failure `errno` still holds the reason.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken makes the read fall short, which counts as a
    // failure.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return {};
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // In the same folder, because `rename` cannot cross file systems. `mkstemp` fills in the X's
    // and opens the file for its owner alone.
    std::string temporary = path.string() + ".XXXXXX";
    const int file = mkstemp(temporary.data());
    if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    const bool replaced = WriteAll(file, bytes) && fsync(file) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
    // Saved at once, since `close` and `unlink` may overwrite it.
    const int reason = errno;
    close(file);
    if (replaced) return;
    unlink(temporary.c_str());
    throw std::system_error(reason, std::generic_category(), "cannot write " + path.string());
}

bool IsSafeRelativePath(std::string_view path) {
    // The length is given because the NUL would otherwise end the literal.
    if (path.find_first_of(std::string_view("\\\0", 2)) != path.npos) return false;
    while (true) {
        const auto slash = path.find('/');
        const auto component = path.substr(0, slash);
        // An empty component also catches a leading, doubled or trailing slash, as in "/a", "a//b"
        // and "a/".
        if (component.empty() || component == "." || component == "..") return false;
        if (slash == path.npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// Without a slash, `npos + 1` wraps to 0 and the folder is empty.
std::string_view FolderOf(std::string_view path) { return path.substr(0, path.rfind('/') + 1); }
std::string_view FileNameOf(std::string_view path) { return path.substr(FolderOf(path).size()); }

std::string_view ExtensionOf(std::string_view path) {
    const auto name = FileNameOf(path);
    // Without a dot, `npos` is brought down to the name's size, which leaves an empty extension.
    // "a.tar.gz" gives ".gz", and ".profile" is all extension.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path) {
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace selvik
