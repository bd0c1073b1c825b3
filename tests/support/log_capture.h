#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace selvik {

/// Collects the log's lines for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        Log::Redirect([this](Log::Level, std::string_view text) {
            const std::scoped_lock lock(mutex);
            lines.emplace_back(text);
        });
    }
    ~LogCapture() { Log::Redirect(nullptr); }

    std::vector<std::string> Lines() const {
        const std::scoped_lock lock(mutex);
        return lines;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace selvik
