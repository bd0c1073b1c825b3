#include "platform/http/internal/part_file.h"

#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace selvik {
namespace {

constexpr std::int64_t FLUSH_STEP = 8 << 20;

}  // namespace

// The name is fixed, so that what a killed run left behind is reused rather than piled up.
PartFile::PartFile(std::filesystem::path target)
    : target(std::move(target)),
      part(this->target.string() + ".part"),
      descriptor(open(part.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (descriptor < 0) Fail(errno);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ftruncate(descriptor, 0) != 0) {
        const int error = errno;
        close(descriptor);
        Fail(error);
    }
}

PartFile::~PartFile() {
    if (!isCommitted) unlink(part.c_str());
    close(descriptor);
}

void PartFile::Append(std::string_view bytes) {
    unflushed += std::ssize(bytes);
    while (!bytes.empty()) {
        const auto written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(written);
        else if (errno != EINTR)
            Fail(errno);
    }
    // Other transfers wait during the final sync, so the disk gets a head start.
    if (unflushed >= FLUSH_STEP) {
        sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
        unflushed = 0;
    }
}

void PartFile::Commit() {
    if (fsync(descriptor) != 0 || rename(part.c_str(), target.c_str()) != 0) Fail(errno);
    isCommitted = true;
}

void PartFile::Fail(int error) const {
    throw std::system_error(error, std::generic_category(), "Cannot write " + target.string());
}

}  // namespace selvik
