#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace selvik {

/// A file that is written piece by piece and takes its name only when whole. Throws `std::system_error`.
class PartFile {
public:
    explicit PartFile(std::filesystem::path target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    void Append(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int error) const;

    std::filesystem::path target;
    std::filesystem::path part;
    int descriptor;
    std::int64_t unflushed = 0;
    bool isCommitted = false;
};

}  // namespace selvik
