#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "devserver/room_id.h"
#include "devserver/service.h"

namespace selvik::devserver {

/// The seeded fans who hold tickets for a live room's slot, in the seats beside the real ones: they comment, send
/// stamps and hearts, now and then a gift, and change their penlights' colour, through the same operations as the app,
/// so the room relays it all like anyone's. They start a few seconds after the room opens.
class ScriptedFans {
public:
    static constexpr std::uint64_t FIRST_MS = 5'000;
    static constexpr std::uint64_t COMMENT_MS = 3'000, STAMP_MS = 8'000, HEART_MS = 2'000, GIFT_MS = 30'000,
                                   PENLIGHT_MS = 10'000;

    /// `now` is milliseconds on the room's shared clock.
    ScriptedFans(Service& service, RoomId roomId, std::uint64_t now);

    /// Paused fans do nothing; a rate above 0 replaces the comments' usual pace.
    void Configure(bool paused, int commentsPerSecond);
    /// Does what has fallen due by `now`: each kind of act at most once, so a clock that jumps brings no burst.
    void Tick(std::uint64_t now);

private:
    struct Act {
        std::uint64_t every;
        std::uint64_t next;
        void (ScriptedFans::*perform)(const Json& fan);
    };

    void Comment(const Json& fan);
    void Stamp(const Json& fan);
    void Hearts(const Json& fan);
    void Gift(const Json& fan);
    void Penlight(const Json& fan);
    /// Logs a refusal, which ends only that act.
    void Perform(const std::string& path, const Json& fan, Json body);

    Service& service;
    std::int64_t slotId;
    std::int64_t eventId = 0;
    std::vector<Json> fans;
    std::vector<Act> acts;
    std::mt19937 random;
    bool paused = false;
    int commentsPerSecond = 0;
};

}  // namespace selvik::devserver
