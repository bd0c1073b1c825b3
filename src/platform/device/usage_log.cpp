/*
 * Turns each event into a line of JSON and hands it to one background thread, which appends it to
 * the file. `Add` queues lines and counts them in `recorded`, `Run` takes them off and counts them
 * in `written`, and `Flush` waits for the second count to reach what the first was when it began.
 * One mutex guards the queue and both counts.
 */
#include "platform/device/usage_log.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/base/immortal.h"
#include "platform/base/iso8601.h"
#include "platform/device/data_folder.h"
#include "platform/scene/frame.h"

namespace selvik::UsageLog {
namespace {

using Json = nlohmann::ordered_json;

struct Identity {
    std::string userId;
};

void SetAsideWhenFull(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Runs before a line is added, so a file can pass the limit by part of one line. A missing
    // file sets `error` and is left alone.
    if (!error && size >= MAX_FILE_BYTES) std::filesystem::rename(file, file.string() + ".old", error);
}

/// Appends the lines in the order of recording, on a thread of its own.
class Writer {
public:
    Writer() {
        // The thread never ends, so this object must never be destroyed.
        std::thread([this] { Run(); }).detach();
        // Whatever the app recorded last reaches the file before it ends.
        Frame::On(Frame::Phase::Quit, [this] { Flush(); });
    }

    void Add(std::filesystem::path file, std::string line) {
        {
            const std::scoped_lock lock(mutex);
            lines.emplace_back(std::move(file), std::move(line));
            ++recorded;
        }
        // Both `Run` and `Flush` wait on this, so waking just one might miss the writer.
        changed.notify_all();
    }

    void Flush() {
        std::unique_lock lock(mutex);
        // Fixed here, so that later events do not prolong the wait.
        const auto wanted = recorded;
        changed.wait(lock, [&] { return written >= wanted; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return !lines.empty(); });
            auto [file, line] = std::move(lines.front());
            lines.pop_front();
            lock.unlock();
            SetAsideWhenFull(file);
            std::ofstream(file, std::ios::app) << line;
            lock.lock();
            // Counted even if the write failed, or `Flush` would never return.
            ++written;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::filesystem::path, std::string>> lines;
    std::uint64_t recorded = 0;
    std::uint64_t written = 0;
};

}  // namespace

std::filesystem::path File() { return DataFolder::Path() / "analytics.jsonl"; }

void SetUserId(std::string userId) { Immortal<Identity>().userId = std::move(userId); }

void Record(std::string_view event, std::initializer_list<Parameter> parameters) {
    Json line = {{"time", FormatIso8601(Clock::UtcNow())}, {"user_id", Immortal<Identity>().userId}, {"event", event}};
    auto& values = line["parameters"] = Json::object();
    for (const auto& parameter : parameters)
        values[std::string(parameter.name)] =
            std::visit([](const auto& value) { return Json(value); }, parameter.value);

    // `replace` puts a substitute for invalid UTF-8, where `dump` would otherwise throw.
    Immortal<Writer>().Add(File(), line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
}

void Flush() { Immortal<Writer>().Flush(); }

}  // namespace selvik::UsageLog
