/*
 * Tests the operator who talks to queued fans one at a time, at two levels. The
 * GreetingHostThreads tests run a whole DevServer: a Seat joins a room over TCP, Settle() drains
 * its messages into the seat's fields, and Until() steps the server's clock between such drains
 * until a condition on those fields holds. The GreetingHost tests drive the class directly on a
 * FakeStage, with a millisecond counter that RunTo() moves, so they can check exact times. A seat
 * sees nothing new until it is settled, so each control call or clock step has to be followed by
 * Settle() or Until() before its effect is checked.
 */
#include "devserver/greeting_host.h"

#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "support/dev_server.h"
#include "support/frames.h"
#include "support/room_wire_client.h"

namespace selvik {
namespace {

using Json = nlohmann::json;
using Transport = RoomWireClient::Transport;
using devserver::GreetingHost;
using testing::ElementsAre;

// The last two rooms share one slot and differ in their kind alone, so the send-off test can sit
// in both the live and its send-off at once.
constexpr std::uint64_t TALK_ROOM = RoomId::Of(sample::SlotId(sample::TALK), RoomId::Kind::Live).Value(),
                        SEND_OFF_LIVE_ROOM =
                            RoomId::Of(sample::SlotId(sample::SEND_OFF_LIVE), RoomId::Kind::Live).Value(),
                        SEND_OFF_ROOM =
                            RoomId::Of(sample::SlotId(sample::SEND_OFF_LIVE), RoomId::Kind::SendOff).Value();
constexpr std::uint32_t OPERATOR = GreetingHost::PLAYER_ID, GUEST = 4242;
/// The six seeded fans come first in every queue.
constexpr std::int32_t SAMPLE_NUMBER = 7;
// Values of room_state. Before the first turn the pair (current_player, room_state) is (-1, 0), so
// 0 needs no name here.
constexpr std::int32_t STARTED = 1, INTERVAL = 2;
// Codes in the first argument of NotifyEvent. Keep() drops calls with other codes, so a test on a
// further event has to add its code there too.
constexpr std::uint8_t KICK = 32, MESSAGE = 33;

/// A fan's bare client in a greeting room, which keeps what the operator has said.
class Seat {
public:
    // The server speaks first, so Welcome is read before Join is sent. If nothing comes, value_or
    // puts a Refused in its place and the expectation fails without reading an empty optional. The
    // parameters start as the room's state on joining; that state is not recorded in `turns`,
    // which lists later changes.
    Seat(DevServer& server, int port, std::uint64_t room, std::uint32_t player) : client(Transport::Tcp, port) {
        EXPECT_TRUE(std::holds_alternative<wire::Welcome>(client.Next().value_or(wire::Refused{})));
        const auto joined = client.Join(room, player, server.RoomTicket(room, player), 8);
        EXPECT_TRUE(std::holds_alternative<wire::Joined>(joined));
        if (const auto* room = std::get_if<wire::Joined>(&joined)) parameters = room->room.Parameter;
    }

    /// Reads until the server has gone once round its loop after everything sent so far.
    void Settle() {
        // The second ping leaves only after the first pong is back, so the server must have come
        // round its loop between the two. With one ping, the pong could arrive before the effects
        // of what was sent just ahead of it. Messages read on the way to a pong go to Keep() in
        // order of arrival.
        for (const double mark : {1.0, 2.0}) {
            client.Send(wire::ClockPing{mark});
            while (true) {
                const auto message = client.Next();
                // This ends Settle() but not the test that called it, so expectations after it
                // still run on whatever was kept so far.
                ASSERT_TRUE(message) << "the room went quiet";
                if (const auto* pong = std::get_if<wire::ClockPong>(&*message); pong && pong->sentAt == mark) break;
                Keep(*message);
            }
        }
    }

    // Empty both for a missing key and for a value of another type, so a parameter sent with the
    // wrong type fails a comparison just as an absent one does.
    std::optional<std::int32_t> Integer(const std::string& key) const {
        const auto found = parameters.find(key);
        if (found == parameters.end() || !found->second.Get<std::int32_t>()) return {};
        return *found->second.Get<std::int32_t>();
    }
    std::optional<bool> Flag(const std::string& key) const {
        const auto found = parameters.find(key);
        if (found == parameters.end() || !found->second.Get<bool>()) return {};
        return *found->second.Get<bool>();
    }
    // An empty optional equals no number, so this is false until both parameters have arrived.
    bool IsTurn(std::int32_t number, std::int32_t state) const {
        return Integer("current_player") == number && Integer("room_state") == state;
    }

    RoomWireClient client;
    // The room's state as this seat knows it: the parameters given on joining, with each later
    // change laid over them.
    RoomParameters parameters;
    /// Each change of the turn or its phase, as (current_player, room_state).
    std::vector<std::pair<std::int32_t, std::int32_t>> turns;
    std::vector<wire::Sound> sounds;
    /// The room events' codes and contents.
    std::vector<std::pair<std::uint8_t, RoomValue>> events;
    // By object id, so a second Instantiate with the same id replaces the first.
    std::map<std::uint32_t, wire::Instantiate> objects;
    std::vector<wire::PlayerJoined> players;

private:
    void Keep(const wire::Message& message) {
        if (const auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
            // Merged before the turn is read, because a change may carry just one of the two keys.
            // With (2, 1) held, a change of room_state to 2 alone is recorded as (2, 2). A key
            // that is missing or no integer shows up as -9.
            for (const auto& [key, value] : changed->changes) parameters[key] = value;
            if (changed->changes.contains("current_player") || changed->changes.contains("room_state"))
                turns.emplace_back(Integer("current_player").value_or(-9), Integer("room_state").value_or(-9));
        } else if (const auto* sound = std::get_if<wire::Sound>(&message)) {
            // Not the show's song.
            if (sound->sender != 1) sounds.push_back(*sound);
        } else if (const auto* call = std::get_if<wire::Call>(&message); call && call->method == "NotifyEvent") {
            // Null when the first argument is of another type, hence the check before it is
            // compared.
            const auto* code = call->arguments.at(0).Get<std::uint8_t>();
            if (code && (*code == KICK || *code == MESSAGE)) {
                EXPECT_EQ(call->sender, OPERATOR);
                EXPECT_EQ(call->objectId, 1000u);
                events.emplace_back(*code, call->arguments.at(1));
            }
        } else if (const auto* object = std::get_if<wire::Instantiate>(&message)) {
            objects[object->objectId] = *object;
        } else if (const auto* joined = std::get_if<wire::PlayerJoined>(&message)) {
            players.push_back(*joined);
        }
    }
};

class GreetingHostThreads : public testing::Test {
protected:
    // The members are initialised before this body runs, so the server is already up. Each test
    // starts with the guest named and the sample fan holding a ticket for the talk.
    GreetingHostThreads() {
        server.Control("set", Json{{"room_guests", {GUEST}}}.dump());
        server.GiveTicket(sample::SlotId(sample::TALK));
    }

    /// Steps the clock a little at a time until `seat` sees `condition`, within 100 s of the clock. The room catches
    /// up after each step, so that no phase goes by unseen.
    static testing::AssertionResult Until(Seat& seat, const std::function<bool()>& condition) {
        // 400 steps of 0.25 s make the 100 s. The step sits in the loop's increment, so the
        // condition is tried before the clock first moves and one that already holds costs no
        // time. Only `seat` is settled; a test with a second seat settles that one itself.
        for (int step = 0; step < 400; StepSeconds(0.25), ++step) {
            seat.Settle();
            if (condition()) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "not so within 100 s";
    }

    // Asks as the sample account, so the answer depends on that account's tickets and entries.
    Json Status(int eventId) {
        const auto reply = server.Call("/v1/event/get_event_status", Json{{"event_id", eventId}}.dump(), token);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return Json::parse(reply.body);
    }
    // Settings left out keep their value: the first test later sends a talktime of 30 without an
    // interval, and the status then counts 30 + 2 s a place. Refused settings make Control throw.
    Json Greeting(Json settings) { return Json::parse(server.Control("greeting", settings.dump())); }
    /// Frames that the operator has heard from the sample fan in `room`.
    std::int64_t Heard(std::uint64_t room) {
        // Held in a named value because a range-for over a subscript of the parsed temporary
        // would, before C++23, loop over something already destroyed.
        const Json heard = Json::parse(server.Control("greeting_heard"))["heard"];
        for (const auto& entry : heard)
            if (entry["room_id"] == room && entry["player_id"] == sample) return entry["frames"];
        return 0;
    }
    /// The voice that the service makes for the sample fan, as the greeting client asks for it.
    wire::Instantiate OwnVoice(Seat& seat, int eventId) {
        // The request goes over HTTP but the object arrives as a room message, so the seat is
        // settled before its objects are searched by owner. If none is found, the failure is
        // recorded and an empty object returned.
        const Json order = {{"event_id", eventId},
                            {"type", "SENDOFF"},
                            {"prefab_name", "Prefabs/VoiceObject/GreetingVoiceChatMobileObject"}};
        const auto reply = server.Call("/v1/event/instantiate", order.dump(), token);
        EXPECT_EQ(reply.status, 200) << reply.body;
        seat.Settle();
        for (const auto& [id, object] : seat.objects)
            if (object.owner == sample) return object;
        ADD_FAILURE() << "no voice came";
        return {};
    }
    // The mark is both the sequence number and the first byte of the packet, so an echo can be
    // matched to the frame it answers. An empty `to` addresses everyone.
    void Speak(Seat& seat, std::uint32_t voice, std::uint8_t mark, std::vector<std::uint32_t> to = {OPERATOR}) {
        seat.client.Send(wire::Sound{.objectId = voice, .sequence = mark, .packet = {mark, 1, 2}, .players = to});
    }

    // Declared first because the initialisers of the three members below call it.
    DevServer server;
    std::string token = server.IssueTokens().access;
    int port = Json::parse(server.Control("set"))["room_port"];
    // A player's id in a room is the account's id plus 100.
    std::uint32_t sample = 100 + std::stoi(server.Account()["id"]);
};

TEST_F(GreetingHostThreads, RunsTheTalkQueueTurnByTurnAndPassesOverThoseAway) {
    Greeting({{"talktime", 4}, {"interval", 2}});
    Seat fan(server, port, TALK_ROOM, sample);
    ASSERT_TRUE(Until(fan, [&] { return fan.IsTurn(SAMPLE_NUMBER, STARTED); }));
    // The operator joined with the role that receives the fans' voices.
    ASSERT_FALSE(fan.players.empty());
    EXPECT_EQ(fan.players.back().player.Id, OPERATOR);
    EXPECT_EQ(fan.players.back().player.Parameters.at("rl"), RoomValue(9));
    EXPECT_EQ(fan.Integer("talktime"), 4);
    EXPECT_EQ(fan.Integer("interval"), 2);
    EXPECT_EQ(fan.Integer("talk_remaining_time"), 4);
    EXPECT_EQ(fan.Flag("pausing"), false);
    // The six fans before are away, so the queue went straight past them.
    EXPECT_THAT(fan.turns, ElementsAre(std::pair{-1, 0}, std::pair{1, STARTED}, std::pair{2, STARTED},
                                       std::pair{3, STARTED}, std::pair{4, STARTED}, std::pair{5, STARTED},
                                       std::pair{6, STARTED}, std::pair{SAMPLE_NUMBER, STARTED}));
    // The waiting fans' status follows: each place takes the talk and the interval.
    const Json talk = Status(sample::TALK)["talk_status"];
    EXPECT_EQ(talk["current_number"], SAMPLE_NUMBER);
    EXPECT_EQ(talk["interval"], 6);

    // A pause holds the talk's clock, and the turn goes on from where it stood.
    Greeting({{"paused", true}});
    ASSERT_TRUE(Until(fan, [&] { return fan.Flag("pausing") == true; }));
    // Longer than the 4 s talk and the 2 s interval together, so a clock that ran on would have
    // left this turn.
    StepSeconds(10);
    fan.Settle();
    EXPECT_TRUE(fan.IsTurn(SAMPLE_NUMBER, STARTED));
    // Resumes and changes the length in one call, to show that the turn under way keeps its
    // remainder of at most 4 s although the room already announces 30.
    Greeting({{"paused", false}, {"talktime", 30}});
    ASSERT_TRUE(Until(fan, [&] { return fan.Flag("pausing") == false; }));
    EXPECT_EQ(fan.Flag("keep_remaining_time"), true);
    EXPECT_LE(fan.Integer("talk_remaining_time").value_or(0), 4);
    EXPECT_GT(fan.Integer("talk_remaining_time").value_or(0), 0);
    // The new length holds from the next turn; this one ends as it was.
    EXPECT_EQ(fan.Integer("talktime"), 30);
    ASSERT_TRUE(Until(fan, [&] { return fan.IsTurn(SAMPLE_NUMBER, INTERVAL); }));
    // After the last number the queue begins again.
    ASSERT_TRUE(Until(fan, [&] { return fan.IsTurn(1, STARTED); }));
    EXPECT_EQ(Status(sample::TALK)["talk_status"]["interval"], 32);
}

TEST_F(GreetingHostThreads, AnswersTheFanWhoseTurnItIsAndNoOneElse) {
    // Long enough for the turn to last through all the steps below that move the clock.
    Greeting({{"talktime", 60}});
    Seat fan(server, port, TALK_ROOM, sample), guest(server, port, TALK_ROOM, GUEST);
    // A talk has one room, while the client asks for the send-off's.
    const auto voice = OwnVoice(fan, sample::TALK);
    std::uint32_t operatorVoice = 0;
    for (const auto& [id, object] : fan.objects)
        if (object.owner == OPERATOR) {
            operatorVoice = id;
            EXPECT_EQ(object.modelPath, GreetingHost::VOICE_TEMPLATE);
        }
    ASSERT_NE(operatorVoice, 0u);

    // Heard before the turn, but not answered.
    for (std::uint8_t mark = 0; mark < 5; ++mark) Speak(fan, voice.objectId, mark);
    fan.Settle();
    EXPECT_EQ(Heard(TALK_ROOM), 5);

    ASSERT_TRUE(Until(fan, [&] { return fan.IsTurn(SAMPLE_NUMBER, STARTED); }));
    for (std::uint8_t mark = 10; mark < 20; ++mark) Speak(fan, voice.objectId, mark);
    fan.Settle();
    EXPECT_EQ(Heard(TALK_ROOM), 15);
    ASSERT_TRUE(Until(fan, [&] { return fan.sounds.size() >= 10; }));
    for (std::uint8_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& echo = fan.sounds[i];
        EXPECT_EQ(echo.sender, OPERATOR);
        EXPECT_EQ(echo.objectId, operatorVoice);
        EXPECT_EQ(echo.players, std::vector<std::uint32_t>{sample});
        EXPECT_EQ(echo.packet, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(10 + i), 1, 2}));
    }

    // A voice for another fan goes nowhere, and is listed.
    Speak(fan, voice.objectId, 30, {GUEST});
    Speak(fan, voice.objectId, 31, {});
    // The speaker is settled first, so the server has dealt with both frames before the guest's
    // pings go out. An empty list for the guest then means that nothing was passed on, not that it
    // was still to come.
    fan.Settle();
    guest.Settle();
    EXPECT_TRUE(guest.sounds.empty());
    // The 15 from before plus the one to everyone; the frame for the guest does not count. That
    // frame is also the one entry in the dropped list.
    EXPECT_EQ(Heard(TALK_ROOM), 16) << "the one to everyone reaches the operator";
    std::vector<std::string> dropped;
    const Json listed = Json::parse(server.Control("room_dropped"))["dropped"];
    for (const auto& entry : listed) dropped.push_back(entry["what"]);
    EXPECT_THAT(dropped, ElementsAre("Sound"));
}

TEST_F(GreetingHostThreads, KicksOneFanAndSendsTheOperatorsMessageToEveryone) {
    Greeting({{"talktime", 60}, {"interval", 3}});
    // Both seats are taken before the message goes out, because a seat keeps events that arrive
    // after it joined.
    Seat fan(server, port, TALK_ROOM, sample), guest(server, port, TALK_ROOM, GUEST);
    server.Control("greeting_message", R"({"text": "まもなく再開します"})");
    fan.Settle();
    guest.Settle();
    for (const Seat* seat : {&fan, &guest})
        EXPECT_THAT(seat->events, ElementsAre(std::pair{MESSAGE, RoomValue(std::string("まもなく再開します"))}));

    ASSERT_TRUE(Until(fan, [&] { return fan.IsTurn(SAMPLE_NUMBER, STARTED); }));
    server.Control("greeting_kick", Json{{"player_id", sample}}.dump());
    fan.Settle();
    guest.Settle();
    EXPECT_EQ(fan.events.size(), 2u);
    EXPECT_EQ(fan.events.back().first, KICK);
    EXPECT_EQ(guest.events.size(), 1u) << "the kick went to the kicked fan alone";
    // A kicked fan's turn ends at once.
    EXPECT_TRUE(fan.IsTurn(SAMPLE_NUMBER, INTERVAL));
}

TEST_F(GreetingHostThreads, OpensTheSendOffOnceTheLiveHasEnded) {
    server.GiveTicket(sample::SlotId(sample::SEND_OFF_LIVE));
    // The status carries this key only while there is a send-off to tell the fan about, so its
    // presence is what the test watches.
    const auto sendOff = [&] { return Status(sample::SEND_OFF_LIVE).contains("sendoff_status"); };
    Seat early(server, port, SEND_OFF_ROOM, sample);
    // In an open queue the first turn starts after 2 s, so 5 s would be enough to show a send-off
    // that began too early.
    StepSeconds(5);
    early.Settle();
    EXPECT_EQ(early.Integer("current_player"), -1) << "the send-off began before its live ended";
    EXPECT_FALSE(sendOff());

    // The live ends when its show reaches the end of the set list.
    Seat live(server, port, SEND_OFF_LIVE_ROOM, sample);
    // 100 000 s, which takes the show past the end of its set list. Settling the live seat then
    // gives the server a round to act on it before the status is asked.
    server.Control("room_show", R"({"at_ms": 100000000})");
    live.Settle();
    ASSERT_TRUE(sendOff());
    const Json status = Status(sample::SEND_OFF_LIVE);
    EXPECT_EQ(status["sendoff_room"]["room_id"], std::to_string(SEND_OFF_ROOM));
    EXPECT_EQ(status["sendoff_room"]["number"], SAMPLE_NUMBER);
    ASSERT_TRUE(Until(early, [&] { return early.IsTurn(SAMPLE_NUMBER, STARTED); }));
    EXPECT_EQ(Status(sample::SEND_OFF_LIVE)["sendoff_status"]["current_number"], SAMPLE_NUMBER);

    // One who lost the draw is told nothing of it.
    server.ChangeEntry(sample::SlotId(sample::SEND_OFF_LIVE), R"({"wins_sendoff": 0})");
    EXPECT_FALSE(sendOff());
}

TEST_F(GreetingHostThreads, EndsOnlyALiveThatHasASendOff) {
    // Event 1 has no send-off and is refused. The call without an event ends the live that has
    // one.
    EXPECT_THROW(server.Control("end_live", R"({"event_id": 1})"), std::exception);
    EXPECT_GT(Json::parse(server.Control("end_live"))["sendoff_start_time"].get<std::int64_t>(), 0);
    server.GiveTicket(sample::SlotId(sample::SEND_OFF_LIVE));
    EXPECT_TRUE(Status(sample::SEND_OFF_LIVE).contains("sendoff_status"));
    // A talk of no length, a negative interval and a number given as text.
    for (const char* wrong : {R"({"talktime": 0})", R"({"interval": -1})", R"({"talktime": "20"})"})
        EXPECT_THROW(server.Control("greeting", wrong), std::exception) << wrong;
}

/// The operator's stage without a room: the queue, who is there, and what the operator said.
class FakeStage : public devserver::GreetingRoom {
public:
    // A fixed id, so a test can tell that the answers go out on the voice the host was given.
    std::uint32_t Spawn(wire::Instantiate object) override {
        objects.push_back(object);
        return 77;
    }
    // The first change to either key has to bring both as integers, since both are dereferenced
    // here; the host's opening (-1, 0) does.
    void SetRoomParameters(RoomParameters changes) override {
        for (const auto& [key, value] : changes) parameters[key] = value;
        if (changes.contains("current_player") || changes.contains("room_state"))
            turns.emplace_back(*parameters["current_player"].Get<std::int32_t>(),
                               *parameters["room_state"].Get<std::int32_t>());
    }
    void Send(wire::Sound sound) override { sounds.push_back(std::move(sound)); }
    bool IsPresent(std::uint32_t playerId) const override { return present.contains(playerId); }
    std::vector<devserver::Turn> Queue() override { return queue; }
    bool IsOpen() override { return open; }
    // Keeps the latest call alone, as the current number and the seconds that each place takes.
    void Publish(std::int32_t currentNumber, std::int32_t secondsAPlace) override {
        published = {currentNumber, secondsAPlace};
    }

    // Number and player id. Number 3 is missing and 101 is not in `present`, so one queue covers
    // both a gap in the numbers and a fan who is away.
    std::vector<devserver::Turn> queue = {{1, 101}, {2, 102}, {4, 104}};
    std::set<std::uint32_t> present = {102, 104};
    bool open = true;
    std::vector<wire::Instantiate> objects;
    RoomParameters parameters;
    std::vector<std::pair<std::int32_t, std::int32_t>> turns;
    std::vector<wire::Sound> sounds;
    std::pair<std::int32_t, std::int32_t> published;
};

/// Runs the operator's clock on to `until`, as often as it asks.
void RunTo(GreetingHost& host, std::uint64_t& now, std::uint64_t until) {
    // Each pass moves the clock by at least 1 ms, even if the due time is already past, and no
    // further than `until`, so the host also gets a tick at exactly that time. The cap on ticks
    // bounds the loop when the host asks for very many of them.
    for (int ticks = 0; now < until && ticks < 10'000; ++ticks) {
        now = std::min(until, std::max(now + 1, host.NextDue()));
        host.Tick(now);
    }
}

TEST(GreetingHost, TakesEachPresentFanInTurnAndHoldsTheClockThroughAPause) {
    FakeStage stage;
    std::uint64_t now = 0;
    // The host keeps using the stage after this call, so the stage is declared first and outlives
    // it. The voice is spawned in the constructor, before any tick.
    GreetingHost host(stage, {.talkSeconds = 10, .intervalSeconds = 4}, now);
    ASSERT_EQ(stage.objects.size(), 1u);
    EXPECT_EQ(stage.objects[0].modelPath, GreetingHost::VOICE_TEMPLATE);

    // Number 1 is away: a second, then 2 talks for 10 s, its interval, and 4.
    RunTo(host, now, 2'000 + 1'000 + 10'000 + 4'000);
    EXPECT_THAT(stage.turns, ElementsAre(std::pair{-1, 0}, std::pair{1, STARTED}, std::pair{2, STARTED},
                                         std::pair{2, INTERVAL}, std::pair{4, STARTED}));
    EXPECT_EQ(stage.published, (std::pair{4, 14}));

    // 3 s in, a pause of a minute; the 7 s left run out after it.
    RunTo(host, now, now + 3'000);
    // Configure takes the whole settings, unlike the control call: a field left out falls back to
    // its default. That is why the lengths are repeated, and why the later call without `paused`
    // resumes the talk.
    host.Configure({.talkSeconds = 10, .intervalSeconds = 4, .paused = true}, now);
    EXPECT_EQ(stage.parameters["talk_remaining_time"], RoomValue(7));
    RunTo(host, now, now + 60'000);
    EXPECT_EQ(stage.turns.back(), (std::pair{4, STARTED}));
    host.Configure({.talkSeconds = 10, .intervalSeconds = 4}, now);
    EXPECT_EQ(stage.parameters["keep_remaining_time"], RoomValue(true));
    // 100 ms short of the 7 s that were left, and then 100 ms past them, so the end of the turn is
    // pinned from both sides.
    RunTo(host, now, now + 6'900);
    EXPECT_EQ(stage.turns.back(), (std::pair{4, STARTED}));
    RunTo(host, now, now + 200);
    EXPECT_EQ(stage.turns.back(), (std::pair{4, INTERVAL}));

    // After the last number the queue starts again; a fan who leaves ends their turn at once.
    RunTo(host, now, now + 4'000 + 1'000);
    EXPECT_EQ(stage.turns.back(), (std::pair{2, STARTED}));
    // The change shows without a tick in between.
    host.Dismiss(102, now);
    EXPECT_EQ(stage.turns.back(), (std::pair{2, INTERVAL}));
}

TEST(GreetingHost, AnswersOnlyTheTalkingFanAMomentLater) {
    FakeStage stage;
    std::uint64_t now = 0;
    GreetingHost host(stage, {.talkSeconds = 10, .intervalSeconds = 4}, now);
    const auto speak = [&](std::uint32_t from, std::uint8_t mark) {
        host.Hear(wire::Sound{.objectId = 5, .packet = {mark}, .players = {GreetingHost::PLAYER_ID}, .sender = from},
                  now);
    };
    // Spoken at time 0, before any turn. Mark 3 below comes from a fan who is present but whose
    // turn it is not. Mark 2 alone should come back.
    speak(102, 1);
    // Number 2 starts at 3 s, so this is half a second into that turn.
    RunTo(host, now, 3'500);
    ASSERT_EQ(stage.turns.back(), (std::pair{2, STARTED}));
    speak(102, 2);
    speak(104, 3);
    // One millisecond before the answer is due and then exactly on it, which fixes the delay.
    RunTo(host, now, now + GreetingHost::ECHO_MS - 1);
    EXPECT_TRUE(stage.sounds.empty()) << "too soon";
    RunTo(host, now, now + 1);
    ASSERT_EQ(stage.sounds.size(), 1u);
    EXPECT_EQ(stage.sounds[0].packet, std::vector<std::uint8_t>{2});
    EXPECT_EQ(stage.sounds[0].players, std::vector<std::uint32_t>{102});
    EXPECT_EQ(stage.sounds[0].objectId, 77u);
    EXPECT_EQ(stage.sounds[0].sender, GreetingHost::PLAYER_ID);

    // Nothing is answered to a fan who has gone.
    speak(102, 4);
    // The frame was taken while 102 still had the turn, so its answer is already waiting; ending
    // the turn has to discard it.
    host.Dismiss(102, now);
    RunTo(host, now, now + 1'000);
    EXPECT_EQ(stage.sounds.size(), 1u);
}

TEST(GreetingHost, AnswersWithTheGapsThatLossLeftAndTheTimesOfWhatItHeard) {
    FakeStage stage;
    std::uint64_t now = 0;
    GreetingHost host(stage, {.talkSeconds = 10, .intervalSeconds = 4}, now);
    RunTo(host, now, 3'500);
    ASSERT_EQ(stage.turns.back(), (std::pair{2, STARTED}));
    // Frames 7 and 9 were lost on the way and 6 overtook 5; then the fan's microphone opens again and counts from 0.
    const std::pair<std::uint32_t, std::uint64_t> HEARD[] = {{6, 1'060},  {5, 1'050}, {8, 1'080},
                                                             {10, 1'100}, {0, 1'300}, {1, 1'310}};
    for (const auto& [sequence, time] : HEARD)
        host.Hear(wire::Sound{.objectId = 5,
                              .sequence = sequence,
                              .time = time,
                              .packet = {1},
                              .players = {GreetingHost::PLAYER_ID},
                              .sender = 102},
                  now);
    RunTo(host, now, now + GreetingHost::ECHO_MS);
    std::vector<std::uint32_t> numbers;
    std::vector<std::uint64_t> times;
    for (const auto& sound : stage.sounds) {
        numbers.push_back(sound.sequence);
        times.push_back(sound.time);
    }
    // A copy, not a reference: the loop below sets the first element to 0, and a reference would
    // then subtract 0 from the rest.
    const auto first = numbers.front();
    for (auto& number : numbers) number -= first;
    // Counted from frame 6, frames 5, 8 and 10 are -1, 2 and 4, with -1 wrapped round as unsigned.
    // Where the fan's count restarts at 0, the answers do not go back: the next number after 4
    // would be 5, and 16 more are skipped, giving 21 and 22.
    EXPECT_THAT(numbers, ElementsAre(0, static_cast<std::uint32_t>(-1), 2, 4, 5 + 16, 6 + 16));
    // Each is the heard time plus 400 ms, so the 200 ms of silence between 1'100 and 1'300 is
    // still there.
    EXPECT_THAT(times, ElementsAre(1'460, 1'450, 1'480, 1'500, 1'700, 1'710));
}

TEST(GreetingHost, WaitsWhileTheQueueIsClosedOrEmpty) {
    FakeStage stage;
    stage.open = false;
    std::uint64_t now = 0;
    GreetingHost host(stage, {}, now);
    RunTo(host, now, 30'000);
    EXPECT_THAT(stage.turns, ElementsAre(std::pair{-1, 0}));
    stage.open = true;
    // Open but with nobody in it, which must look the same as closed: the opening (-1, 0) and no
    // turn.
    stage.queue.clear();
    RunTo(host, now, now + 30'000);
    EXPECT_THAT(stage.turns, ElementsAre(std::pair{-1, 0}));
    // 103 is not present, but an absent fan is given a short turn too, so the start still shows.
    // The new queue must be noticed within one RECHECK_MS.
    stage.queue = {{3, 103}};
    RunTo(host, now, now + GreetingHost::RECHECK_MS);
    EXPECT_EQ(stage.turns.back(), (std::pair{3, STARTED}));
}

}  // namespace
}  // namespace selvik
