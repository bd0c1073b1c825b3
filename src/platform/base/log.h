#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace selvik {

/// The engine's log output. Safe on any thread.
namespace Log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

void SetEnabled(bool enabled);
/// Keeps the output on whatever `SetEnabled` says.
void SetVerbose(bool verbose);
/// Sends the lines to `sink` in place of standard error; an empty sink undoes that.
void Redirect(Sink sink);

}  // namespace Log

/// The message of any error.
std::string ErrorText(const std::exception_ptr& error);

/// A text from outside, fit for one line of the log: control characters become spaces, and beyond `maxBytes` it is
/// cut at a character's start and ends in "...".
std::string OneLine(std::string_view text, std::size_t maxBytes = 200);

/// Runs a callback whose failure must not reach the caller: an error is logged and ends that call alone.
template <class Call>
void Guarded(std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        Log::Error(std::string(where) + ": " + ErrorText(std::current_exception()));
    }
}

}  // namespace selvik
