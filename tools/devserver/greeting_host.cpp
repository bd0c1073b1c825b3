/*
 * Runs a greeting room where fans take turns to talk, with no performer present. Tick moves the
 * phases on when phaseEnd is reached: NextTurn picks the fan, StartInterval follows the talk, and
 * the room's parameters tell the clients. Hear queues a fan's voice to be played back to that fan
 * a little later, and Tick sends it. During a pause phaseEnd is not valid and pausedLeft holds the
 * time instead, so the two must be exchanged whenever the pause begins or ends.
 */
#include "devserver/greeting_host.h"

#include <algorithm>
#include <limits>

namespace selvik::devserver {
namespace {

// The greeting parameters of the room, which the fans' clients read.
constexpr const char* TALK_TIME = "talktime";
constexpr const char* INTERVAL = "interval";
constexpr const char* CURRENT_PLAYER = "current_player";
constexpr const char* ROOM_STATE = "room_state";
constexpr const char* PAUSING = "pausing";
constexpr const char* KEEP_REMAINING_TIME = "keep_remaining_time";
constexpr const char* TALK_REMAINING_TIME = "talk_remaining_time";
constexpr const char* OPERATOR_ANNOUNCE = "operator_announce";
constexpr const char* DARK_MODE = "dm";
/// A fan whose client sends without end cannot fill the server with its voice.
constexpr std::size_t MAX_ECHOES = 500;

RoomValue StateValue(GreetingHost::State state) { return static_cast<std::int32_t>(state); }

}  // namespace

GreetingHost::GreetingHost(GreetingRoom& stage, GreetingSettings settings, std::uint64_t now)
    : stage(stage), settings(settings), phaseEnd(now + LEAD_MS) {
    // Where the performers stand, at the height of a voice.
    voice = stage.Spawn({.type = InstantiateType::Resources,
                         .modelPath = VOICE_TEMPLATE,
                         .position = {0, 1.5f, 0},
                         .rotation = Quat()});
    // No turn has begun yet, which the parameters show as player -1, while Publish gets 0 for the
    // same state.
    stage.SetRoomParameters({{TALK_TIME, settings.talkSeconds},
                             {INTERVAL, settings.intervalSeconds},
                             {CURRENT_PLAYER, -1},
                             {ROOM_STATE, StateValue(State::Waiting)},
                             {PAUSING, settings.paused},
                             {KEEP_REMAINING_TIME, false},
                             {TALK_REMAINING_TIME, settings.talkSeconds},
                             {OPERATOR_ANNOUNCE, ""},
                             {DARK_MODE, false}});
    stage.Publish(0, settings.talkSeconds + settings.intervalSeconds);
    // A room that opens paused still has its whole lead time to go when it is resumed.
    if (settings.paused) pausedLeft = LEAD_MS;
}

std::uint64_t GreetingHost::NextDue() const {
    // A paused phase has no due time, but echoes are still sent during a pause. They are queued
    // with the same delay, so the front one is the earliest as long as the clock does not go back.
    auto due = settings.paused ? std::numeric_limits<std::uint64_t>::max() : phaseEnd;
    if (!echoes.empty()) due = std::min(due, echoes.front().due);
    return due;
}

void GreetingHost::Tick(std::uint64_t now) {
    // Comes before the check for a pause, so that voice already heard is still answered.
    for (; !echoes.empty() && echoes.front().due <= now; echoes.pop_front()) {
        Echo& echo = echoes.front();
        stage.Send(wire::Sound{.objectId = voice,
                               .sequence = echo.sequence,
                               .time = echo.time,
                               .packet = std::move(echo.packet),
                               .players = {echo.to},
                               .sender = PLAYER_ID});
    }
    if (settings.paused || now < phaseEnd) return;
    switch (phase) {
        case Phase::Waiting:
            if (stage.IsOpen())
                NextTurn(now);
            else
                phaseEnd = now + RECHECK_MS;
            break;
        case Phase::Talking:
            StartInterval(now);
            break;
        // An absent fan's turn goes straight to the next one, without an interval.
        case Phase::Passing:
        case Phase::Interval:
            NextTurn(now);
            break;
    }
}

void GreetingHost::NextTurn(std::uint64_t now) {
    const auto queue = stage.Queue();
    if (queue.empty()) {
        phase = Phase::Waiting;
        phaseEnd = now + RECHECK_MS;
        return;
    }
    // Relies on a queue in ascending order of number. With turns 1, 2 and 5, the one after 2 is 5,
    // and after 5 it starts over with 1. Comparing numbers still works when the current fan has
    // left the queue.
    const auto after =
        std::ranges::find_if(queue, [&](const Turn& turn) { return !current || turn.number > current->number; });
    current = after == queue.end() ? queue.front() : *after;
    const bool present = stage.IsPresent(current->playerId);
    phase = present ? Phase::Talking : Phase::Passing;
    // An absent fan holds up the queue for PASS_MS only, not for the whole talk.
    phaseEnd = now + (present ? static_cast<std::uint64_t>(settings.talkSeconds) * 1000 : PASS_MS);
    stage.SetRoomParameters({{CURRENT_PLAYER, current->number},
                             {ROOM_STATE, StateValue(State::Started)},
                             {TALK_REMAINING_TIME, settings.talkSeconds},
                             {PAUSING, false},
                             {KEEP_REMAINING_TIME, false}});
    stage.Publish(current->number, settings.talkSeconds + settings.intervalSeconds);
}

void GreetingHost::StartInterval(std::uint64_t now) {
    phase = Phase::Interval;
    phaseEnd = now + static_cast<std::uint64_t>(settings.intervalSeconds) * 1000;
    stage.SetRoomParameters({{ROOM_STATE, StateValue(State::Interval)}});
}

std::int32_t GreetingHost::RemainingSeconds(std::uint64_t now) const {
    const std::uint64_t left = settings.paused ? pausedLeft : phaseEnd > now ? phaseEnd - now : 0;
    // Rounds up, so that 1 ms left still shows as 1 second, 1001 ms as 2, and only 0 as 0.
    return static_cast<std::int32_t>((left + 999) / 1000);
}

// Settings equal to the present ones send nothing to the room.
void GreetingHost::Configure(GreetingSettings changed, std::uint64_t now) {
    const bool lengths =
        changed.talkSeconds != settings.talkSeconds || changed.intervalSeconds != settings.intervalSeconds;
    if (changed.paused && !settings.paused) {
        // Saved before the flag is set, because RemainingSeconds reads pausedLeft once the room is
        // paused. With 12,400 ms left the clients are told 13 seconds.
        pausedLeft = phaseEnd > now ? phaseEnd - now : 0;
        settings.paused = true;
        RoomParameters changes{{PAUSING, true}};
        if (phase == Phase::Talking) changes[TALK_REMAINING_TIME] = RemainingSeconds(now);
        stage.SetRoomParameters(std::move(changes));
    } else if (!changed.paused && settings.paused) {
        RoomParameters changes{{PAUSING, false}, {KEEP_REMAINING_TIME, true}};
        // Computed while the room still counts as paused, since phaseEnd is out of date until it
        // is set below. Resumed at 50,000 with 12,400 ms left, the phase ends at 62,400.
        if (phase == Phase::Talking) changes[TALK_REMAINING_TIME] = RemainingSeconds(now);
        settings.paused = false;
        phaseEnd = now + pausedLeft;
        stage.SetRoomParameters(std::move(changes));
    }
    // The running phase keeps its end; new lengths apply from the next turn or interval.
    settings.talkSeconds = changed.talkSeconds;
    settings.intervalSeconds = changed.intervalSeconds;
    if (!lengths) return;
    stage.SetRoomParameters({{TALK_TIME, settings.talkSeconds}, {INTERVAL, settings.intervalSeconds}});
    stage.Publish(current ? current->number : 0, settings.talkSeconds + settings.intervalSeconds);
}

void GreetingHost::Hear(const wire::Sound& sound, std::uint64_t now) {
    // Only the fan whose turn it is gets an answer.
    if (phase != Phase::Talking || !current || sound.sender != current->playerId || echoes.size() >= MAX_ECHOES) return;
    // The answer keeps the numbers and times of what it answers, gaps and all, so that the fan's client makes up for
    // a frame lost on the way as it would for one of the performer's own. A frame that overtook another is still
    // answered in its place; a fan whose numbers start again (later, yet lower), or who was not the last one
    // answered, is answered from after the last number given out.
    constexpr std::int64_t FAR = 1000, OVERTAKEN = 16;
    // A lower number with a later time means that the client has started counting anew, while a
    // lower number with an earlier time is just a frame that was overtaken.
    const bool again = sound.sequence < lastHeard && sound.time > lastHeardTime;
    if (!echoOffset || sound.sender != echoedFan || again || sound.sequence > lastHeard + FAR)
        echoOffset = std::int64_t{echoSequence} + OVERTAKEN - sound.sequence;
    // Far too late to be played.
    if (sound.sequence + *echoOffset < 0) return;
    // An overtaken frame must not move these back, or the frames after it would be judged against
    // an old number.
    if (sound.sender != echoedFan || again || sound.sequence >= lastHeard) {
        lastHeard = sound.sequence;
        lastHeardTime = sound.time;
    }
    echoedFan = sound.sender;
    // With echoSequence at 40, a first frame numbered 100 gets the offset 40 + 16 - 100 = -44 and
    // is answered as 56, and a late 98 as 54. The spare 16 numbers are for such late frames. The
    // sum cannot be negative here, which the cast would turn into a huge number.
    const auto sequence = static_cast<std::uint32_t>(sound.sequence + *echoOffset);
    // Stays one past the highest number given out, so a late frame does not lower it.
    echoSequence = std::max(echoSequence, sequence + 1);
    // Adding the same delay to the sender's own times keeps the spacing of the frames. Without a
    // time, the server's clock is used.
    echoes.push_back({.due = now + ECHO_MS,
                      .to = sound.sender,
                      .sequence = sequence,
                      .time = sound.time > 0 ? sound.time + ECHO_MS : now + ECHO_MS,
                      .packet = sound.packet});
}

void GreetingHost::Dismiss(std::uint32_t playerId, std::uint64_t now) {
    // Dropped in any phase, so nothing more is sent to a fan who has been dismissed.
    std::erase_if(echoes, [&](const Echo& echo) { return echo.to == playerId; });
    if (phase != Phase::Talking || !current || current->playerId != playerId) return;
    StartInterval(now);
    // StartInterval has just set phaseEnd, but a resume counts from pausedLeft, which still holds
    // the rest of the talk. With an interval of 5 seconds it becomes 5000.
    if (settings.paused) pausedLeft = phaseEnd - now;
}

}  // namespace selvik::devserver
