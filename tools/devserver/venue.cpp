#include <numeric>

#include "devserver/events.h"
#include "devserver/groups.h"
#include "devserver/ledger.h"
#include "devserver/room_id.h"
#include "devserver/secrets.h"
#include "platform/base/base64.h"
#include "platform/base/files.h"

namespace selvik::devserver {
namespace {

constexpr std::array GIFT_PRICES = {50, 100, 300, 500, 1000, 3000};
constexpr int RANKING_LENGTH = 10;
/// Of the crowd's colour table.
constexpr std::int64_t PENLIGHT_COLORS = 5;
// The ids below it are left to the host, the operator and the performers.
constexpr int FIRST_PLAYER_ID = 100;
/// The fixed identities of the clients' receivers: of the audience's comments, stamps, gifts and hearts, and of the
/// crowd's penlight colours.
constexpr std::uint32_t INTERACTION_RECEIVER = 1010, PENLIGHT_RECEIVER = 1003;
/// The templates of which a fan may own an object: every client runs what the owner of one sends it.
constexpr std::string_view FAN_TEMPLATES[] = {"Prefabs/VoiceObject/GreetingVoiceChatMobileObject"};

std::int64_t PlayerId(const Json& userId) { return FIRST_PLAYER_ID + userId.get<std::int64_t>(); }

/// The caller's ticket for the body's event, and for its slot when it names one.
Json RequireTicket(const Call& call) {
    const Json slotId = call.Has("event_schedule_id") ? Json(call.Integer("event_schedule_id")) : Json();
    Json ticket = call.database.Row(
        "SELECT * FROM tickets WHERE user_id = ? AND event_id = ? AND slot_id = coalesce(?, slot_id) ORDER BY slot_id",
        {call.user["id"], RequireEvent(call)["id"], slotId});
    if (ticket.is_null()) throw Refusal(403, "no ticket", "このイベントのチケットをお持ちではありません。");
    return ticket;
}

/// The live room of the caller's ticket.
RoomId LiveRoom(const Json& ticket) { return RoomId::Of(ticket["slot_id"].get<std::int64_t>(), RoomId::Kind::Live); }

/// Once the call has been committed, the room sends every client in it, the sender too, the call `method` to one
/// of their receivers.
void Relay(Call& call, RoomId roomId, std::string method, std::vector<RoomValue> arguments,
           std::uint32_t receiver = INTERACTION_RECEIVER, RpcMarker marker = RpcMarker::Plain) {
    call.committed.push_back([&service = call.service, roomId = roomId.Value(),
                              message = wire::Call{.objectId = receiver,
                                                   .method = std::move(method),
                                                   .marker = marker,
                                                   .target = RPCTarget::AllInSession,
                                                   .arguments = std::move(arguments)}] {
        if (service.tellRoom) service.tellRoom(roomId, message);
    });
}

/// The top givers of the event, rank 1 first: their icons and ids.
std::pair<std::vector<std::string>, std::vector<std::string>> GiftRanking(const Call& call, const Json& eventId) {
    std::pair<std::vector<std::string>, std::vector<std::string>> ranking;
    for (const Json& giver : call.database.Rows("SELECT selvik_id, icon_url FROM comments JOIN users ON users.id = "
                                                "user_id WHERE event_id = ? AND price > 0 "
                                                "GROUP BY user_id ORDER BY sum(price) DESC, min(comments.id) LIMIT ?",
                                                {eventId, RANKING_LENGTH})) {
        ranking.first.push_back(call.service.Absolute(giver["icon_url"].is_string() ? giver["icon_url"] : Json("")));
        ranking.second.push_back(giver["selvik_id"]);
    }
    return ranking;
}

Json RoomAddress(const Call& call) { return {{"ip_addr", LOOPBACK}, {"port", call.service.knobs["room_port"]}}; }

Json Seat(const Call& call, RoomId roomId) {
    Json seat = RoomAddress(call);
    const auto player = PlayerId(call.user["id"]);
    seat["room_id"] = std::to_string(roomId.Value());
    seat["player_id"] = player;
    // The join carries it, so that nobody else can take the fan's place in the room.
    seat["room_ticket"] = RoomTicket(call.service.roomTicketKey, roomId.Value(), static_cast<std::uint32_t>(player));
    return seat;
}

Json Status(Call& call) {
    const Json event = RequireEvent(call), ticket = RequireTicket(call);
    const auto room = [&](RoomId::Kind kind) {
        Json seat = Seat(call, RoomId::Of(ticket["slot_id"].get<std::int64_t>(), kind));
        seat["number"] = seat["display_number"] = ticket["number"];
        seat["content_code"] = event["content_code"];
        seat["debug_room"] = ticket["debug_room"];
        return seat;
    };
    const Json queue = call.service.Wire(ticket, {"current_number", "interval", "message"});

    Json status = {{"event", WireEventOfSlot(call, event, ticket["slot_id"])}, {"room", room(RoomId::Kind::Live)}};
    if (event["type"] == "TALK") status["talk_status"] = queue;
    // A client that sees a short send-off queue skips the show, so the queue is withheld until it is scheduled.
    if (!event["sendoff_start_time"].is_null() && ticket["wins_sendoff"]) {
        status["sendoff_status"] = queue;
        status["sendoff_room"] = room(RoomId::Kind::SendOff);
    }
    return status;
}

Json Enter(Call& call) {
    RequireTicket(call);
    const Json event = RequireEvent(call);
    if (event["open_time"] > call.service.Now()) throw Refusal(400, "not open", "開場までしばらくお待ちください。");
    Json reply = {{"heart", std::min<std::int64_t>(event["hearts"].get<std::int64_t>(),
                                                   std::numeric_limits<std::int32_t>::max())},
                  {"gift_prices", GIFT_PRICES}};
    const auto [icons, ids] = GiftRanking(call, event["id"]);
    reply["icon_urls"] = icons;
    reply["uuids"] = ids;
    return reply;
}

Json ListAudiences(Call& call) {
    Json audiences = Json::array();
    for (const Json& row : call.database.Rows("SELECT *, sns_username AS twitter_name FROM tickets "
                                              "JOIN users ON users.id = user_id WHERE slot_id = ? ORDER BY number",
                                              {RequireTicket(call)["slot_id"]})) {
        Json audience =
            call.service.Wire(row, {"number", "icon_url", "nickname", "nickname_kana", "twitter_name", "penlight"});
        audience["player_id"] = PlayerId(row["user_id"]);
        audiences.push_back(audience);
    }
    return {{"audiences", audiences}};
}

std::string RoomType(const Call& call) { return call.OneOf("type", {"FOR_EVENT", "SENDOFF"}); }

/// Of the colours of the crowd's table, the share that the room's audience holds up, in thousandths.
std::vector<std::int32_t> PenlightWeights(const Call& call, const Json& slotId) {
    std::vector<std::int32_t> counts(PENLIGHT_COLORS, 0);
    for (const Json& row : call.database.Rows("SELECT penlight, count(*) AS fans FROM tickets WHERE slot_id = ? "
                                              "GROUP BY penlight",
                                              {slotId})) {
        const auto colour = row["penlight"].get<std::int64_t>() - 1;
        if (colour >= 0 && colour < PENLIGHT_COLORS) counts[colour] += row["fans"].get<std::int32_t>();
    }
    const std::int64_t total = std::max<std::int64_t>(1, std::accumulate(counts.begin(), counts.end(), 0));
    for (auto& count : counts) count = static_cast<std::int32_t>(count * 1000 / total);
    return counts;
}

Json SetAudienceParams(Call& call) {
    const Json ticket = RequireTicket(call);
    const std::int64_t penlight = call.Integer("penlight");
    if (penlight < 1 || penlight > PENLIGHT_COLORS)
        throw Refusal::BadField("penlight", "ペンライトの色が正しくありません。");
    call.database.Run("UPDATE entries SET penlight = ? WHERE id = ?", {penlight, ticket["entry_id"]});
    Relay(call, LiveRoom(ticket), "recvPenlightParam", {PenlightWeights(call, ticket["slot_id"])}, PENLIGHT_RECEIVER,
          RpcMarker::Operatable);
    return {{"event_id", ticket["event_id"]}, {"type", RoomType(call)}, {"penlight", penlight}};
}

/// Where the client puts its object: the position, rotation and data of an encoded `Instantiate` message, in base64.
/// Without bytes, at the origin and unturned.
wire::Instantiate Placement(const Call& call) {
    wire::Instantiate placement{.rotation = Quat(1, 0, 0, 0)};
    const std::string text = call.Has("param") ? call.Text("param") : "";
    if (text.empty()) return placement;
    const auto bytes = DecodeBase64(text);
    const auto refuse = [] { return Refusal::BadField("param", "オブジェクトの情報が正しくありません。"); };
    if (!bytes) throw refuse();
    try {
        const auto message = wire::Decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        const auto* encoded = std::get_if<wire::Instantiate>(&message);
        if (!encoded) throw refuse();
        placement.position = encoded->position;
        placement.rotation = encoded->rotation;
        placement.data = encoded->data;
    } catch (const wire::WireError&) {
        throw refuse();
    }
    return placement;
}

/// Makes the caller's object in its room, owned by its player: a fan never makes room objects itself.
Json Instantiate(Call& call) {
    const Json ticket = RequireTicket(call);
    const std::string type = RoomType(call), prefab = call.Text("prefab_name");
    // The name reaches every client as a template path.
    if (!IsSafeRelativePath(prefab)) throw Refusal::BadField("prefab_name", "オブジェクトの名前が正しくありません。");
    if (std::ranges::count(FAN_TEMPLATES, prefab) == 0)
        throw Refusal::BadField("prefab_name", "このオブジェクトは作成できません。");
    wire::Instantiate object = Placement(call);
    object.owner = static_cast<std::uint32_t>(PlayerId(call.user["id"]));
    object.type = InstantiateType::Resources;
    object.modelPath = prefab;
    // A talk's greeting is in its own room, while the client asks for the send-off's in both kinds of greeting.
    const bool isSendOff = type == "SENDOFF" && RequireEvent(call)["type"] != "TALK";
    const std::uint64_t roomId =
        RoomId::Of(ticket["slot_id"].get<std::int64_t>(), isSendOff ? RoomId::Kind::SendOff : RoomId::Kind::Live)
            .Value();
    const Json row = {ticket["entry_id"], type, prefab, call.Has("param") ? call.Text("param") : ""};
    // The rooms take the transaction themselves, so they are asked once it has ended.
    call.afterwards = [&service = call.service, roomId, object, row] {
        service.makeRoomObject(roomId, object);
        service.database.Transact([&] {
            service.database.Run("INSERT INTO room_objects VALUES (?, ?, ?, ?)", {row[0], row[1], row[2], row[3]});
        });
        return Json::object();
    };
    return {};
}

Json AddComment(const Call& call, std::int64_t price, const Json& token) {
    return call.database.Row(
        "INSERT INTO comments (user_id, event_id, body, price, token) VALUES (?, ?, ?, ?, ?) RETURNING *",
        {call.user["id"], RequireTicket(call)["event_id"], call.Text("body"), price, token});
}

Json WireComment(const Call& call, const Json& comment) {
    Json wire = call.service.Wire(call.user, {"nickname", "icon_url", "selvik_id"});
    wire.update({{"id", Dump(comment["id"])}, {"body", comment["body"]}, {"price", comment["price"]}});
    return wire;
}

Json CreateComment(Call& call) {
    if (call.Text("body").empty()) throw Refusal::BadField("body", "コメントを入力してください。");
    const Json comment = WireComment(call, AddComment(call, 0, nullptr));
    Relay(call, LiveRoom(RequireTicket(call)), "ReceiveComment",
          {comment["body"].get<std::string>(), comment["nickname"].get<std::string>(),
           comment["selvik_id"].get<std::string>()});
    return {{"comment", comment}};
}

// A token that was charged before gets its first comment back.
Json CreateGift(Call& call) {
    const std::string token = call.Has("token") && !call.Text("token").empty() ? call.Text("token") : NewToken();
    Json comment =
        call.database.Row("SELECT * FROM comments WHERE user_id = ? AND token = ?", {call.user["id"], token});
    if (comment.is_null()) {
        const std::int64_t price = call.Integer("price");
        if (std::ranges::count(GIFT_PRICES, price) == 0) throw Refusal::BadField("price", "選択できない金額です。");
        comment = AddComment(call, price, token);
        RequireCoins(call.database, call.user["id"], price);
        Book(call.service, call.user["id"], {"gift", Dump(comment["id"]), "ギフトコメント", -price});
        // A resent gift was relayed the first time.
        const Json wire = WireComment(call, comment);
        const auto room = LiveRoom(RequireTicket(call));
        Relay(call, room, "ReceiveGiftComment",
              {wire["body"].get<std::string>(), static_cast<std::int32_t>(price), wire["nickname"].get<std::string>(),
               wire.value("icon_url", std::string()), wire["selvik_id"].get<std::string>()});
        auto [icons, ids] = GiftRanking(call, comment["event_id"]);
        Relay(call, room, "ReceiveGiftCommentRanking", {std::move(icons), std::move(ids)});
    }
    return {{"comment", WireComment(call, comment)}, {"balance", Balance(call.database, call.user["id"])}};
}

Json CreateHeart(Call& call) {
    const std::int64_t quantity = call.Integer("quantity");
    if (quantity < 1 || quantity > (std::int64_t{1} << 40))
        throw Refusal::BadField("quantity", "ハートの数が正しくありません。");
    const Json ticket = RequireTicket(call);
    call.database.Run("UPDATE events SET hearts = hearts + ? WHERE id = ?", {quantity, ticket["event_id"]});
    const std::int64_t total = call.database.Number("SELECT hearts FROM events WHERE id = ?", {ticket["event_id"]});
    // The room's total is a 32-bit number, which a client reads as the most it can show when it overflows.
    Relay(call, LiveRoom(ticket), "ReceiveHeart",
          {static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()))});
    return {{"received", quantity}};
}

Json CreateStamp(Call& call) {
    const Json ticket = RequireTicket(call);
    const std::int64_t code = call.Integer("stamp_code");
    if (code < 0 || code > std::numeric_limits<std::int32_t>::max())
        throw Refusal::BadField("stamp_code", "スタンプが正しくありません。");
    Relay(call, LiveRoom(ticket), "ReceiveStamp",
          {static_cast<std::int32_t>(code), call.user["nickname"].get<std::string>(),
           call.user["selvik_id"].get<std::string>()});
    return {{"stamp_code", code}, {"user_uuid", call.user["selvik_id"]}, {"nickname", call.user["nickname"]}};
}

Json CreateSpecialMessage(Call& call) {
    call.database.Run("UPDATE users SET special_message = ? WHERE id = ?", {call.Text("body"), call.user["id"]});
    return {{"body", call.Text("body")}};
}

}  // namespace

void AddVenue(Service& service) {
    service.AddOperation("/v1/event/get_event_status", Service::SignedIn, Status);
    service.AddOperation("/v1/event/enter", Service::SignedIn, Enter);
    service.AddOperation("/v1/event/list_audiences", Service::SignedIn, ListAudiences);
    service.AddOperation("/v1/event/set_audience_params", Service::SignedIn, SetAudienceParams);
    service.AddOperation("/v1/event/instantiate", Service::SignedIn, Instantiate);
    service.AddOperation("/v1/interaction/create_comment", Service::SignedIn, CreateComment);
    service.AddOperation("/v1/interaction/create_gift_comment", Service::SignedIn, CreateGift);
    service.AddOperation("/v1/interaction/create_heart", Service::SignedIn, CreateHeart);
    service.AddOperation("/v1/interaction/create_stamp", Service::SignedIn, CreateStamp);
    service.AddOperation("/v1/special/create_message", Service::SignedIn, CreateSpecialMessage);
    service.AddOperation("/v1/special/get_message", Service::SignedIn,
                         [](Call& call) { return Json{{"body", call.user["special_message"]}}; });
    service.AddOperation("/v1/network/get_check_servers", Service::SignedIn,
                         [](Call& call) { return Json{{"check_servers", Json::array({RoomAddress(call)})}}; });
    service.AddOperation("/v1/network/get_streaming_check_servers", Service::SignedIn, [](Call& call) {
        return Json{{"streaming_check_servers", Json::array({Seat(call, RoomId::Check())})}};
    });
}

}  // namespace selvik::devserver
