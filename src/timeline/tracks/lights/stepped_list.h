#pragma once

#include <span>

namespace selvik {

/// The entry in force `time` seconds into a clip whose entries each hold for their own `Speed` seconds, the list
/// starting over after its last. An entry whose `Speed` is 0 or less holds to the end once reached, and at exactly
/// its `Speed` an entry still holds. Nothing for an empty list.
template <class Entry>
const Entry* SteppedEntry(std::span<const Entry> entries, double time) {
    if (entries.empty()) return nullptr;
    if (entries.size() == 1) return &entries[0];
    double rest = time;
    for (std::size_t index = 0;; index = (index + 1) % entries.size()) {
        const double speed = entries[index].Speed;
        if (speed <= 0 || rest <= speed) return &entries[index];
        rest -= speed;
    }
}

}  // namespace selvik
