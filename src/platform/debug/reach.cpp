/*
 * Collects the distinct keys that a run has reached, one set for each kind, all behind one mutex.
 * Start empties the sets before it raises the flag that lets notes through. Stop only lowers the
 * flag, so the results can still be read afterwards.
 */
#include "platform/debug/reach.h"

#include <array>
#include <mutex>

#include "platform/base/immortal.h"

namespace selvik::Reach {

namespace {

struct Notes {
    std::mutex mutex;
    // Indexed by the value of `Kind`, so the 4 must grow with that enumeration. The transparent
    // comparison lets a string_view be looked up as it is.
    std::array<std::set<std::string, std::less<>>, 4> seen;
};

Notes& TheNotes() { return Immortal<Notes>(); }

}  // namespace

void Start() {
    auto& notes = TheNotes();
    const std::scoped_lock lock(notes.mutex);
    for (auto& kind : notes.seen) kind.clear();
    detail::on = true;
}

// A thread that saw the flag just before may still add its note after this returns.
void Stop() { detail::on = false; }

void detail::Record(Kind kind, std::string_view key) {
    auto& notes = TheNotes();
    const std::scoped_lock lock(notes.mutex);
    auto& seen = notes.seen[static_cast<std::size_t>(kind)];
    // Looking first spares making a string for a key that is already there.
    if (!seen.contains(key)) seen.emplace(key);
}

std::string RemoteCallKey(const char* component, std::string_view name, int marker) {
    return std::string(component) + "/" + std::string(name) + "/" + std::to_string(marker);
}

std::set<std::string> Seen(Kind kind) {
    auto& notes = TheNotes();
    const std::scoped_lock lock(notes.mutex);
    const auto& seen = notes.seen[static_cast<std::size_t>(kind)];
    // Copied while the lock is held, so the caller can read its set freely.
    return {seen.begin(), seen.end()};
}

}  // namespace selvik::Reach
