#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "devserver/room_constants.h"
#include "platform/room/wire.h"

namespace selvik::devserver {

/// One place of a greeting's queue: the ticket's number and its fan's player.
struct Turn {
    std::int32_t number = 0;
    std::uint32_t playerId = 0;
};

/// How the scripted operator runs its queues. The control call "greeting" changes it for every greeting room.
struct GreetingSettings {
    std::int32_t talkSeconds = 20, intervalSeconds = 5;
    bool paused = false;
};

/// The greeting room as its operator sees it.
class GreetingRoom {
public:
    virtual ~GreetingRoom() = default;
    /// Gives `object` its id, owned by the operator, and shows it to the room.
    virtual std::uint32_t Spawn(wire::Instantiate object) = 0;
    /// Changes the room's parameters, as an operator does.
    virtual void SetRoomParameters(RoomParameters changes) = 0;
    /// A sound from the operator's voice, to its listed players.
    virtual void Send(wire::Sound sound) = 0;
    virtual bool IsPresent(std::uint32_t playerId) const = 0;
    /// The tickets of the room's slot, by number.
    virtual std::vector<Turn> Queue() = 0;
    /// Whether the queue may run: a send-off opens once its live has ended.
    virtual bool IsOpen() = 0;
    /// What the event status tells the fans who wait: the number served now, and the seconds that each place takes.
    virtual void Publish(std::int32_t currentNumber, std::int32_t secondsAPlace) = 0;
};

/// The performer who greets the queue, one fan at a time, as the member with the greeting avatar's role. It sets the
/// greeting parameters of the room: each number in turn is Started for the talk's length, then the Interval, then
/// the next; a number whose fan is not in the room is passed over at once, and after the last number the queue starts
/// again from the first. It owns a voice object, and answers the fan whose turn it is by playing back what it heard
/// from them a moment later, to them alone.
class GreetingHost {
public:
    static constexpr std::uint32_t PLAYER_ID = 2;
    /// The greeting avatar's role, which receives the fans' voices.
    static constexpr std::int32_t ROLE = room::GREETING_AVATAR_ROLE;
    static constexpr const char* VOICE_TEMPLATE = "Prefabs/VoiceObject/GreetingVoiceChatOperatorObject";
    /// From the operator's arrival to the first turn, so that the client has set itself up by then.
    static constexpr std::uint64_t LEAD_MS = 2'000;
    /// Of a number whose fan is away: long enough for the others to see the queue move.
    static constexpr std::uint64_t PASS_MS = 1'000;
    /// How long a fan's voice takes to come back.
    static constexpr std::uint64_t ECHO_MS = 400;
    /// How often a closed or empty queue is looked at again.
    static constexpr std::uint64_t RECHECK_MS = 1'000;
    /// "room_state".
    enum class State : std::int32_t { Waiting = 0, Started = 1, Interval = 2, End = 3 };

    /// `now` is milliseconds on the room's shared clock.
    GreetingHost(GreetingRoom& stage, GreetingSettings settings, std::uint64_t now);
    GreetingHost(const GreetingHost&) = delete;
    GreetingHost& operator=(const GreetingHost&) = delete;

    /// Moves the queue on, and plays back what has fallen due.
    void Tick(std::uint64_t now);
    std::uint64_t NextDue() const;
    /// A new talk length or interval holds from the next turn; a pause stops the talk's clock where it is.
    void Configure(GreetingSettings settings, std::uint64_t now);
    /// A fan's voice frame, sent to the operator.
    void Hear(const wire::Sound& sound, std::uint64_t now);
    /// The player is gone or has been sent away: a turn of theirs ends now.
    void Dismiss(std::uint32_t playerId, std::uint64_t now);

private:
    enum class Phase { Waiting, Talking, Passing, Interval };
    struct Echo {
        std::uint64_t due = 0;
        std::uint32_t to = 0;
        std::uint32_t sequence = 0;
        std::uint64_t time = 0;
        std::vector<std::uint8_t> packet;
    };

    /// The next number after the current one, from the first again after the last.
    void NextTurn(std::uint64_t now);
    void StartInterval(std::uint64_t now);
    std::int32_t RemainingSeconds(std::uint64_t now) const;

    GreetingRoom& stage;
    GreetingSettings settings;
    std::uint32_t voice = 0;
    Phase phase = Phase::Waiting;
    /// When the phase ends; while paused, how much of it was left.
    std::uint64_t phaseEnd = 0, pausedLeft = 0;
    std::optional<Turn> current;
    std::deque<Echo> echoes;
    std::uint32_t echoSequence = 0;
    /// From the number of a fan's frame to that of its answer, for the fan whose voice is answered now.
    std::optional<std::int64_t> echoOffset;
    std::uint32_t echoedFan = 0, lastHeard = 0;
    std::uint64_t lastHeardTime = 0;
};

}  // namespace selvik::devserver
