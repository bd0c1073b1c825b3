/*
 * Runs the development server in the test's process and talks to it over HTTP, both to steer it
 * and to act as a client. Faults, reports and changes of state become JSON posts under
 * "/control/", which all go through Control; Ask wraps it for callers that want parsed JSON.
 * Control adds the current account to the body and throws on any status but 200. Get, Post,
 * SubmitForm and Call instead hand back whatever came, with status 0 for a failed connection. Each
 * request opens its own client on the present address, so a restart needs no reconnecting.
 */
#include "support/dev_server.h"

#include <chrono>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace selvik {
namespace {

using Json = nlohmann::json;

Json Ask(DevServer& server, const char* name, const Json& arguments = Json::object()) {
    return Json::parse(server.Control(name, arguments.dump()));
}

httplib::Client Connect(const std::string& url) {
    httplib::Client client(url);
    client.set_tcp_nodelay(true);
    // In seconds. It is long because a stalled request is held until the test releases it.
    client.set_read_timeout(200);
    return client;
}

DevServer::Reply ToReply(const httplib::Result& result) {
    // The default reply has status 0, which tells a broken connection from an answer with an error
    // status.
    if (!result) return {};
    // The map keeps one value for a header that the reply repeats.
    return {result->status, result->body, {result->headers.begin(), result->headers.end()}};
}

}  // namespace

DevServer::DevServer(std::filesystem::path avatarFile) : avatarFile(std::move(avatarFile)) { Restart(); }

void DevServer::Restart() {
    // The old server must be gone before the new one opens the same data folder. Without this, the
    // assignment below would construct the second while the first still runs.
    Stop();
    server = std::make_unique<devserver::Server>(devserver::Options{.dataFolder = folder.Path(),
                                                                    .samplePassword = PASSWORD,
                                                                    .hashRounds = 1,
                                                                    .keyBits = 512,
                                                                    .avatarFile = avatarFile});
    // The port changes with each start, and both the clients and PathOf go by this member.
    url = server->Url();
}

void DevServer::Inject(const char* kind, const Target& target, const std::string& details) {
    Json fault = Json::parse(details);
    // The target's members are merged over the details. Fail on a path with times 2, skip 1 and
    // status 503 sends status 503, kind "status", the path, times 2 and skip 1.
    fault.update({{"kind", kind}, {"path", target.path}, {"times", target.times}, {"skip", target.skip}});
    Ask(*this, "inject", fault);
}

void DevServer::Fail(const Target& target, int status, const std::optional<std::string>& body) {
    Json details = {{"status", status}};
    // Left out when not given, since an empty text is a body of its own.
    if (body) details["body"] = *body;
    Inject("status", target, details.dump());
}

void DevServer::Malform(const Target& target, const std::string& pointer, const std::optional<std::string>& value) {
    Json details = {{"pointer", pointer}};
    // A missing "body" stands for removing the member, so an absent value must not be sent as an
    // empty text.
    if (value) details["body"] = *value;
    Inject("malform", target, details.dump());
}

void DevServer::SetReplyHeader(const Target& target, const std::string& name, const std::string& value) {
    Inject("headers", target, Json{{"headers", Texts{{name, value}}}}.dump());
}

int DevServer::StalledCount() { return Ask(*this, "stalled")["count"]; }

std::vector<DevServer::Request> DevServer::Requests(const std::string& path) {
    std::vector<Request> requests;
    // The parsed answer needs a name here: iterating over a member of a temporary would leave the
    // loop with a dangling reference.
    for (const Json report = Ask(*this, "requests", {{"path", path}}); const Json& row : report["requests"])
        requests.push_back({row["method"], row["path"], row["target"], row["headers"], row["body"], row["status"]});
    return requests;
}

std::vector<std::string> DevServer::RequestedPaths(const std::string& path) {
    std::vector<std::string> paths;
    for (const Request& request : Requests(path)) paths.push_back(request.path);
    return paths;
}

int DevServer::PeakOverlap(const std::string& path) { return Ask(*this, "requests", {{"path", path}})["peak_overlap"]; }

std::vector<DevServer::Booking> DevServer::Ledger(const std::string& kind) {
    std::vector<Booking> bookings;
    // The whole ledger is fetched and filtered on this side, in the order in which it came.
    for (const Json ledger = Ask(*this, "ledger"); const Json& row : ledger["bookings"])
        if (kind.empty() || row["kind"] == kind)
            bookings.push_back({row["kind"], row["key"], row["title"], row["quantity"]});
    return bookings;
}

int DevServer::Coins() {
    // Both sums are taken from one answer, so no booking can fall between them.
    const Json ledger = Ask(*this, "ledger");
    return ledger["paid"].get<int>() - ledger["pending"].get<int>();
}

std::vector<DevServer::Mail> DevServer::Outbox() {
    std::vector<Mail> mails;
    for (const Json outbox = Ask(*this, "outbox"); const Json& row : outbox["mails"])
        mails.push_back({row["to"], row["subject"], row["link"], row["token"]});
    return mails;
}

DevServer::Texts DevServer::Account() {
    Texts columns;
    for (const Json user = Ask(*this, "account"); const auto& [name, value] : user.items())
        columns[name] = value.is_string() ? value.get<std::string>() : value.dump();
    return columns;
}

void DevServer::AddAccount(const std::string& email, const std::string& nickname) {
    Ask(*this, "add_account", {{"account", {{"email", email}, {"password", PASSWORD}, {"nickname", nickname}}}});
}

DevServer::Tokens DevServer::IssueTokens() {
    const Json tokens = Ask(*this, "issue_tokens");
    return {tokens["access_token"], tokens["refresh_token"], tokens["valid_duration"]};
}

void DevServer::AdvanceClock(std::int64_t seconds) { Ask(*this, "advance_clock", {{"seconds", seconds}}); }
void DevServer::AwaitRooms() {
    // Measured on the machine's clock, because the server follows the test's `Clock`, which need
    // not move while this waits. The limit is looked at after a negative answer, so a late
    // positive one still counts.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Ask(*this, "room_served")["caught_up"].get<bool>())
        if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the rooms fell behind the clock");
}
void DevServer::SetMaintenance(const std::string& message) { Ask(*this, "set", {{"maintenance", message}}); }
void DevServer::RequireVersion(const std::string& version) { Ask(*this, "set", {{"required_version", version}}); }
void DevServer::SetCoins(int coins) { Ask(*this, "set_coins", {{"coins", coins}}); }
void DevServer::OpenOffer(int eventId) { Ask(*this, "open_offer", {{"event_id", eventId}}); }
void DevServer::GiveTicket(int slotId) { Ask(*this, "give_ticket", {{"slot_id", slotId}}); }
void DevServer::AddEvents(int count, bool owned) { Ask(*this, "add_events", {{"count", count}, {"owned", owned}}); }
void DevServer::AddHistory(int count) { Ask(*this, "add_history", {{"count", count}}); }

void DevServer::Announce(const std::string& title, const std::string& article) {
    Ask(*this, "announce", {{"title", title}, {"article", article}});
}

void DevServer::DelistProducts(const std::vector<std::string>& productIds) {
    Ask(*this, "set", {{"delisted_products", productIds}});
}

void DevServer::Change(const std::string& table, const char* idName, int id, const std::string& changes) {
    // The changes are parsed so that they nest as an object and not as a quoted text; malformed
    // JSON throws before anything is sent. ChangeSlot for slot 7 posts to "change_slot" with
    // slot_id 7 and the changes beside it.
    Control("change_" + table, Json{{idName, id}, {"changes", Json::parse(changes)}}.dump());
}

std::string DevServer::Control(const std::string& name, const std::string& arguments) {
    Json body = Json::parse(arguments);
    // emplace does not overwrite, so an "email" among the arguments wins over the account. With no
    // account set, the field is left out.
    if (!account.empty()) body.emplace("email", account);
    const Reply reply = Post("/control/" + name, body.dump());
    // This also catches status 0, so a control call after Stop throws too.
    if (reply.status != 200)
        throw std::runtime_error(fmt::format("/control/{}: {} {}", name, reply.status, reply.body));
    return reply.body;
}

std::string DevServer::PathOf(const std::string& address) const {
    // Cuts this server's own prefix off a link, as from a mail, and leaves a bare path as it is. A
    // link from before a Restart bears the old port and is therefore not cut.
    return address.starts_with(url) ? address.substr(url.size()) : address;
}

DevServer::Reply DevServer::Get(const std::string& address) const { return ToReply(Connect(url).Get(PathOf(address))); }

DevServer::Reply DevServer::Post(const std::string& address, const std::string& json, const Texts& headers) const {
    return ToReply(
        Connect(url).Post(PathOf(address), httplib::Headers(headers.begin(), headers.end()), json, "application/json"));
}

DevServer::Reply DevServer::SubmitForm(const std::string& address, const Texts& fields) const {
    // Passing Params makes the client send the fields form-encoded, as a browser does, rather than
    // as JSON.
    return ToReply(Connect(url).Post(PathOf(address), httplib::Params(fields.begin(), fields.end())));
}

DevServer::Reply DevServer::Call(const std::string& path, const std::string& json,
                                 const std::string& accessToken) const {
    Texts headers = {{"selvik-user-api-version", "1.10.1"}};
    // The token is the header's whole value, without a scheme before it. An empty token means a
    // call without the header.
    if (!accessToken.empty()) headers["Authorization"] = accessToken;
    return Post(path, json, headers);
}

std::string DevServer::RoomTicket(std::uint64_t roomId, std::uint32_t playerId) {
    // Goes through Control, so the current account's email is sent along. The doubled braces are
    // literal ones to the formatter.
    const auto reply = Control("room_ticket", fmt::format(R"({{"room_id": {}, "player_id": {}}})", roomId, playerId));
    return nlohmann::json::parse(reply)["room_ticket"];
}

}  // namespace selvik
