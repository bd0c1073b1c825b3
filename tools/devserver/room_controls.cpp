/*
 * Lets the service's operations and test controls steer the rooms from other threads. Handlers
 * check their input and leave it in queues and settings guarded by the mutex; ApplyControls then
 * takes the queues and acts on the rooms and connections. The lock is mostly held just long enough
 * to swap a queue out, so a slow action does not hold up the handlers. Creating an object is the
 * one request that waits for its outcome, through a promise in its Order. Where a room id is given
 * for a message or parameters, 0 stands for all rooms.
 */
#include <spdlog/spdlog.h>

#include "devserver/events.h"
#include "devserver/room_constants.h"
#include "devserver/rooms.h"
#include "devserver/sample.h"

namespace selvik::devserver {
namespace {

/// Of a fan, who needs one voice at a time and a new one after reconnecting.
constexpr std::ptrdiff_t MAX_OBJECTS_PER_PLAYER = 8;
/// Of a room, so that no client can make the server hold without end.
constexpr std::size_t MAX_ROOM_OBJECTS = 1024;
/// How long a fan's request for an object waits on the rooms' thread.
constexpr auto ORDER_PATIENCE = std::chrono::seconds(5);

}  // namespace

// Registers everything before it starts the thread, so that Serve finds the service pointer and
// the hooks in place.
void RoomServer::Rooms::Start(Service& service) {
    this->service = &service;
    service.knobs["room_port"] = port;
    // Player ids that may join any room as audience, beside those that the service issued.
    service.knobs["room_guests"] = Json::array();
    service.AddControl("room_cut", [this](Call& call) {
        const std::lock_guard lock(mutex);
        // A negative id cuts off all connections, which is what a call without a player gets.
        cuts.push_back(call.Has("player_id") ? call.Integer("player_id") : -1);
        return Json{};
    });
    // What the service hands out with a room, for a test's own client.
    service.AddControl("room_ticket", [this](Call& call) {
        const auto room = call.Integer("room_id"), player = call.Integer("player_id");
        // Both numbers are checked while still signed, because the casts below would turn a
        // negative or oversized one into some other valid id.
        if (room < 0 || player < 0 || player > std::numeric_limits<std::uint32_t>::max())
            throw Refusal::BadField("player_id", "プレイヤーIDが正しくありません。");
        return Json{{"room_ticket", RoomTicket(this->service->roomTicketKey, static_cast<std::uint64_t>(room),
                                               static_cast<std::uint32_t>(player))}};
    });
    service.AddControl("room_refuse", [this](Call& call) {
        // Read back through load and set without the mutex, unlike the queued requests.
        refusing = call.Flag("refuse");
        return Json{{"refuse", refusing.load()}};
    });
    service.AddControl("room_show", [this](Call& call) {
        ShowChange change;
        if (call.Has("at_ms")) change.atMs = call.Integer("at_ms");
        if (call.Has("gap_ms")) change.gapMs = call.Integer("gap_ms");
        // An absent value counts as 0 here and passes; ApplyControls later leaves that part of the
        // show alone.
        if (change.atMs.value_or(0) < 0 || change.gapMs.value_or(0) < 0)
            throw Refusal::BadField("at_ms", "0 以上のミリ秒で指定してください。");
        const std::lock_guard lock(mutex);
        showChanges.push_back(change);
        return Json{};
    });
    // Whether the rooms' thread has caught up with the clock: their hosts have sent all that is due by now.
    service.AddControl("room_served", [this](Call&) { return Json{{"caught_up", servedMs.load() >= Now()}}; });
    service.AddControl("room_heartbeats", [this](Call& call) {
        heartbeatsPaused = call.Flag("paused");
        return Json{{"paused", heartbeatsPaused.load()}};
    });
    // Runs on the thread of the fan's request and blocks it until ApplyControls has handled the
    // order. The result is the id of the new object.
    service.makeRoomObject = [this](std::uint64_t roomId, wire::Instantiate object) {
        std::future<std::uint32_t> made;
        {
            const std::lock_guard lock(mutex);
            // The future is taken while the lock is held, because the order may be swapped out of
            // the queue as soon as it is released.
            made = orders.emplace_back(Order{roomId, std::move(object), {}}).made.get_future();
        }
        // Waits without the lock, since ApplyControls needs it to collect the order.
        if (made.wait_for(ORDER_PATIENCE) != std::future_status::ready)
            throw Refusal(503, "the rooms did not answer", "しばらくしてからもう一度お試しください。");
        // Rethrows a Refusal that Make raised on the other side, so the fan gets its status, such
        // as 409 or 429, as if it had been thrown here.
        return made.get();
    };
    service.tellRoom = [this](std::uint64_t roomId, wire::Message message) {
        const std::lock_guard lock(mutex);
        told.emplace_back(roomId, std::move(message));
    };
    // The operators' levers: any of the room's parameters, in one room or in every open one.
    service.AddControl("room_params", [this](Call& call) {
        // 0 is read by ApplyControls as all rooms, so leaving the id out reaches each open one.
        const std::uint64_t roomId = call.Has("room_id") ? static_cast<std::uint64_t>(call.Integer("room_id")) : 0;
        if (!call.body.contains("parameters") || !call.body["parameters"].is_object())
            throw Refusal::BadField("parameters", "パラメータを指定してください。");
        // Collected in full before anything is queued, so one value of a wrong type refuses the
        // whole call. Fractions, nulls, lists and objects are such types.
        RoomParameters changes;
        for (const auto& [key, value] : call.body["parameters"].items()) {
            if (value.is_boolean())
                changes[key] = value.get<bool>();
            else if (value.is_number_integer())
                changes[key] = value.get<std::int32_t>();
            else if (value.is_string())
                changes[key] = value.get<std::string>();
            else
                throw Refusal::BadField("parameters", "真偽値、整数、文字列のいずれかで指定してください。");
        }
        const std::lock_guard lock(mutex);
        told.emplace_back(roomId, wire::RoomParametersChanged{std::move(changes)});
        return Json{};
    });
    // These are lasting settings rather than a queue. A call without either value changes nothing
    // and reports the current ones.
    service.AddControl("room_fans", [this](Call& call) {
        const std::lock_guard lock(mutex);
        if (call.Has("paused")) fansPaused = call.Flag("paused");
        if (call.Has("comments_per_second")) {
            const auto rate = call.Integer("comments_per_second");
            if (rate < 0 || rate > 1000) throw Refusal::BadField("comments_per_second", "0 から 1000 までです。");
            fansRate = static_cast<int>(rate);
        }
        return Json{{"paused", fansPaused}, {"comments_per_second", fansRate}};
    });
    service.AddControl("room_dropped", [this](Call&) {
        const std::lock_guard lock(mutex);
        // Copies the list while it is locked and does not clear it, so repeated calls see the same
        // entries again.
        return Json{{"dropped", Json(std::vector<Json>(dropped.begin(), dropped.end()))}};
    });
    AddGreetingControls(service);
    thread = std::thread([this] { Serve(); });
}

void RoomServer::Rooms::AddGreetingControls(Service& service) {
    service.AddControl("greeting", [this](Call& call) {
        // Checks the range before narrowing to 32 bits. The lower bound differs by setting: a talk
        // lasts at least 1 second, while the interval may be 0.
        const auto seconds = [&](const char* name, std::int64_t least) {
            const auto value = call.Integer(name);
            if (value < least || value > HOUR)
                throw Refusal::BadField(name, fmt::format("{} から {} 秒までです。", least, HOUR));
            return static_cast<std::int32_t>(value);
        };
        const std::lock_guard lock(mutex);
        // Edits a copy, so that a refused value leaves the settings untouched: a talktime of 30
        // sent with an interval of -1 changes neither.
        GreetingSettings changed = greetingSettings;
        if (call.Has("paused")) changed.paused = call.Flag("paused");
        if (call.Has("talktime")) changed.talkSeconds = seconds("talktime", 1);
        if (call.Has("interval")) changed.intervalSeconds = seconds("interval", 0);
        greetingSettings = changed;
        greetingChanged = true;
        return Json{
            {"paused", changed.paused}, {"talktime", changed.talkSeconds}, {"interval", changed.intervalSeconds}};
    });
    service.AddControl("greeting_kick", [this](Call& call) {
        const auto player = call.Integer("player_id");
        // Unlike a cut, a kick has no value that means everyone, so 0 and negative ids are
        // refused.
        if (player <= 0 || player > std::numeric_limits<std::uint32_t>::max())
            throw Refusal::BadField("player_id", "プレイヤーIDが正しくありません。");
        const std::lock_guard lock(mutex);
        kicks.push_back(static_cast<std::uint32_t>(player));
        return Json{};
    });
    service.AddControl("greeting_message", [this](Call& call) {
        const std::string text = call.Text("text");
        if (text.empty()) throw Refusal::BadField("text", "メッセージを入力してください。");
        const std::uint64_t roomId = call.Has("room_id") ? static_cast<std::uint64_t>(call.Integer("room_id")) : 0;
        const std::lock_guard lock(mutex);
        greetingMessages.emplace_back(roomId, text);
        return Json{};
    });
    service.AddControl("greeting_heard", [this](Call&) {
        Json list = Json::array();
        // The entries are keyed by room and player together, so a player heard in two rooms
        // appears twice.
        const std::lock_guard lock(mutex);
        for (const auto& [where, voice] : heard)
            list.push_back({{"room_id", where.first},
                            {"player_id", where.second},
                            {"frames", voice.frames},
                            {"last_ms", voice.lastMs}});
        return Json{{"heard", list}};
    });
    // The sample send-off opens when its live ends, which its show does at the end of the set list.
    service.AddControl("end_live", [](Call& call) {
        // Writes the default into the request itself, so that RequireEvent finds it just as if the
        // caller had sent it.
        if (!call.Has("event_id")) call.body["event_id"] = sample::SEND_OFF_LIVE;
        const Json event = RequireEvent(call);
        if (!event["have_sendoff"].get<bool>())
            throw Refusal::BadField("event_id", "お見送り会のあるイベントではありません。");
        EndLive(call.service, event["id"].get<std::int64_t>());
        // Read back after EndLive, so the reply shows the start time as the database now holds it.
        return Json{{"sendoff_start_time",
                     call.database.Number("SELECT sendoff_start_time FROM events WHERE id = ?", {event["id"]})}};
    });
}

// Takes each queue by swapping it with an empty local one, which both collects the requests and
// clears them in one short lock. Requests that arrive during the work wait for the next call.
void RoomServer::Rooms::ApplyControls() {
    std::vector<std::int64_t> due;
    {
        const std::lock_guard lock(mutex);
        due.swap(cuts);
    }
    for (const auto player : due)
        for (auto& [id, connection] : connections)
            if (player < 0 || (connection.roomId != 0 && connection.playerId == player)) Drop(connection);
    std::vector<ShowChange> changes;
    {
        const std::lock_guard lock(mutex);
        changes.swap(showChanges);
    }
    for (const auto& change : changes)
        for (auto& [id, room] : rooms) {
            // Rooms without a host have no show to move.
            if (!room.host) continue;
            if (change.gapMs) room.host->SetGap(static_cast<std::uint64_t>(*change.gapMs));
            if (change.atMs) room.host->MoveTo(Now(), static_cast<std::uint64_t>(*change.atMs));
        }
    std::vector<std::pair<std::uint64_t, wire::Message>> tell;
    {
        const std::lock_guard lock(mutex);
        tell.swap(told);
        // Passed on at each call rather than only after a change, so a room whose fans appear
        // later gets the current settings too. The lock is needed because the handlers write both
        // values.
        for (auto& [id, room] : rooms)
            if (room.fans) room.fans->Configure(fansPaused, fansRate);
    }
    for (auto& [roomId, message] : tell)
        for (auto& [id, room] : rooms)
            if (roomId == 0 || id == roomId) Tell(room, message);
    ApplyGreetingControls();
    std::vector<Order> ordered;
    {
        const std::lock_guard lock(mutex);
        ordered.swap(orders);
    }
    // The try block is the loop's whole body, so a refused order is handed back to its own waiting
    // request and the remaining ones are still made.
    for (auto& order : ordered) try {
            order.made.set_value(Make(order));
        } catch (const Refusal&) {
            order.made.set_exception(std::current_exception());
        }
}

// Acts only on rooms with a greeting. A message for some other kind of room, or one with id 0,
// therefore reaches no room without one.
void RoomServer::Rooms::ApplyGreetingControls() {
    std::optional<GreetingSettings> settings;
    std::vector<std::uint32_t> kicked;
    std::vector<std::pair<std::uint64_t, std::string>> messages;
    {
        const std::lock_guard lock(mutex);
        // Reads and clears the flag in one step. The optional stays empty when nothing changed,
        // and the running greetings are then not configured again.
        if (std::exchange(greetingChanged, false)) settings = greetingSettings;
        kicked.swap(kicks);
        messages.swap(greetingMessages);
    }
    for (auto& [id, room] : rooms) {
        if (!room.greeting) continue;
        if (settings) room.greeting->Configure(*settings, Now());
        // The room can address one player, so the kick goes to that player alone.
        for (const auto player : kicked)
            if (room.greetingRoom->IsPresent(player)) {
                // The event goes out before the dismissal, while the player still counts as
                // present in the greeting.
                Notify(room, room::KICK_EVENT, RoomValue(), {player});
                room.greeting->Dismiss(player, Now());
            }
        for (const auto& [roomId, text] : messages)
            if (roomId == 0 || roomId == id) Notify(room, room::GREETING_MESSAGE_EVENT, RoomValue(text));
    }
}

// Sends an event in the greeting host's name. An empty list of players addresses the whole
// session, otherwise only the listed ones get it.
void RoomServer::Rooms::Notify(Room& room, std::uint8_t code, RoomValue content, std::vector<std::uint32_t> players) {
    // Initializers in braces run from left to right, so the target is chosen from the list before
    // the next one moves it away. Swapping the two would send a kick to everybody.
    Relay(room, wire::Call{.objectId = ShowHost::EVENT_RECEIVER,
                           .method = "NotifyEvent",
                           .marker = RpcMarker::Operatable,
                           .target = players.empty() ? RPCTarget::AllInSession : RPCTarget::Players,
                           .players = std::move(players),
                           .arguments = {RoomValue(code), std::move(content)},
                           .time = Now(),
                           .sender = GreetingHost::PLAYER_ID});
}

// Checks the order when it is carried out rather than when it is queued, as the player may have
// left in the meantime. Throws a Refusal that ApplyControls passes back to the waiting request.
std::uint32_t RoomServer::Rooms::Make(Order& order) {
    const auto found = rooms.find(order.roomId);
    const auto owner = order.object.owner;
    // The show host's id is refused even when it is among the members, so no request can create
    // objects in its name.
    if (found == rooms.end() || !found->second.members.contains(owner) || owner == ShowHost::PLAYER_ID)
        throw Refusal(409, "the player is not in the room", "ルームに接続されていません。");
    Room& room = found->second;
    // Both limits count objects that exist now: a player with 7 may make one more, and one with 8
    // is refused. The room's total is tested first, which spares the count by owner when it is
    // full.
    if (room.objects.size() >= MAX_ROOM_OBJECTS ||
        std::ranges::count(room.objects | std::views::values, owner, &wire::Instantiate::owner) >=
            MAX_OBJECTS_PER_PLAYER)
        throw Refusal(429, "too many objects", "しばらくしてからもう一度お試しください。");
    return Spawn(room, owner, std::move(order.object));
}

}  // namespace selvik::devserver
