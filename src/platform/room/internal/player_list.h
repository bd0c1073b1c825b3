/*
 * Keeps a vector in order of arrival and a map from each id to its index there, so a lookup needs
 * no scan. Adding appends to the vector; removing shifts the later players down and rewrites their
 * indexes.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/room/room_types.h"

namespace selvik {

/// The players of a room in the order in which they came, found by id.
class PlayerList {
public:
    const std::vector<ZrkNetworkPlayer>& Ordered() const { return ordered; }
    std::size_t Size() const { return ordered.size(); }

    // The pointer holds only until the list next changes, which may move the players.
    ZrkNetworkPlayer* Find(std::uint32_t id) {
        const auto found = at.find(id);
        return found == at.end() ? nullptr : &ordered[found->second];
    }
    const ZrkNetworkPlayer* Find(std::uint32_t id) const {
        const auto found = at.find(id);
        return found == at.end() ? nullptr : &ordered[found->second];
    }
    // The id must not be listed yet, as emplace keeps the old index of a known one.
    void Add(ZrkNetworkPlayer player) {
        at.emplace(player.Id, ordered.size());
        ordered.push_back(std::move(player));
    }
    std::optional<ZrkNetworkPlayer> Remove(std::uint32_t id) {
        const auto found = at.find(id);
        if (found == at.end()) return std::nullopt;
        const auto index = found->second;
        at.erase(found);
        auto player = std::move(ordered[index]);
        ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(index));
        // With ids 7, 9, 4, removing 9 leaves 7, 4, and the index of 4 goes from 2 to 1.
        for (auto i = index; i < ordered.size(); ++i) at[ordered[i].Id] = i;
        return player;
    }
    void Clear() {
        ordered.clear();
        at.clear();
    }

private:
    std::vector<ZrkNetworkPlayer> ordered;
    std::unordered_map<std::uint32_t, std::size_t> at;
};

}  // namespace selvik
