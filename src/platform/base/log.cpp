/*
 * Brings the lines of all threads to one output: `Write` checks the switches, takes the lock and
 * hands the line to the sink or else to the console. The text helpers turn exceptions and foreign
 * text into something that can be logged.
 */
#include "platform/base/log.h"

#include <atomic>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

constexpr std::size_t MAX_LINE_BYTES = 4096;

struct Output {
    Output() { console.set_pattern("%^%l%$ %v"); }

    std::atomic<bool> enabled = true;
    std::atomic<bool> verbose = false;
    // Guards `sink` and `console`, whose own sink is the single-threaded kind and does no locking.
    std::mutex mutex;
    Log::Sink sink;
    spdlog::logger console{"selvik", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
};

}  // namespace

void Log::Write(Level level, std::string_view text) {
    auto& output = Immortal<Output>();
    // Asked before locking, so a silenced line never waits for another thread.
    if (!output.enabled && !output.verbose) return;
    const std::scoped_lock lock(output.mutex);
    // The sink gets the text uncut and runs under the lock, which is not recursive: it must not
    // log or call `Redirect` itself.
    if (output.sink) return output.sink(level, text);
    // Indexed by `Level`, so both must keep the same order.
    constexpr spdlog::level::level_enum LEVELS[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    // A line may quote what a server or a peer sent: it must not start lines of its own, nor fill the terminal.
    output.console.log(LEVELS[static_cast<int>(level)], OneLine(text, MAX_LINE_BYTES));
}

void Log::SetEnabled(bool enabled) { Immortal<Output>().enabled = enabled; }

void Log::SetVerbose(bool verbose) { Immortal<Output>().verbose = verbose; }

void Log::Redirect(Sink sink) {
    auto& output = Immortal<Output>();
    // Waits for a line in progress, so the old sink is no longer running once this returns.
    const std::scoped_lock lock(output.mutex);
    output.sink = std::move(sink);
}

std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string OneLine(std::string_view text, std::size_t maxBytes) {
    const bool isCut = text.size() > maxBytes;
    if (isCut) {
        text = text.substr(0, maxBytes);
        // Back to the start of a UTF-8 sequence, so that no half character is left.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.remove_suffix(1);
        // Drops the lead byte whose followers have just gone. A three-byte character cut after its
        // second byte disappears whole, and so does a multi-byte one that ends exactly at the cut.
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.remove_suffix(1);
    }
    std::string line(text);
    // Bytes from 0x80 up stay, which keeps UTF-8 intact; the cast stops a signed `char` from
    // making them look smaller than 0x20.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // The dots come on top of the limit, so a cut line can have `maxBytes` + 3 bytes.
    return isCut ? line + "..." : line;
}

}  // namespace selvik
