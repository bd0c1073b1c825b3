#pragma once

#include <atomic>
#include <set>
#include <string>
#include <string_view>

namespace selvik {

/// Which components, track kinds, remote calls and room events a run has reached, so that a test can tell what no
/// content and no peer ever uses. Off unless a test turns it on; off, a note costs one load of a flag.
namespace Reach {

enum class Kind : std::uint8_t { Component, Track, RemoteCall, RoomEvent };

/// Forgets what was noted and notes from now on.
void Start();
void Stop();

namespace detail {
inline std::atomic<bool> on{false};
void Record(Kind kind, std::string_view key);
}  // namespace detail

/// `key` says which one: a component's `type_info::name`, a track kind's name, `RemoteCallKey`, a room event's code.
inline void Note(Kind kind, std::string_view key) {
    if (detail::on.load(std::memory_order_relaxed)) detail::Record(kind, key);
}
/// Whether notes are taken: a caller whose key costs more to make than the note asks first.
inline bool Noting() { return detail::on.load(std::memory_order_relaxed); }
/// Of a handler: its component's `type_info::name`, its name and its marker.
std::string RemoteCallKey(const char* component, std::string_view name, int marker);
std::set<std::string> Seen(Kind kind);

}  // namespace Reach
}  // namespace selvik
