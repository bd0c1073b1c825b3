#pragma once

#include <atomic>

#include <fmt/format.h>

#include "devserver/database.h"
#include "devserver/http.h"
#include "devserver/refusal.h"
#include "devserver/secrets.h"
#include "devserver/server.h"
#include "platform/room/wire.h"

namespace selvik::devserver {

class Service;

constexpr std::int64_t MINUTE = 60, HOUR = 60 * MINUTE, DAY = 24 * HOUR;

/// JSON text. Bytes that are not UTF-8 are replaced.
std::string Dump(const Json& value);
/// Seconds since 1970 in Japanese time, by a strftime pattern.
std::string JapanTime(std::int64_t time, const char* pattern);

/// One call with a JSON body, inside its transaction. The readers refuse a member that is missing or of another kind.
struct Call {
    bool Has(const char* name) const { return body.contains(name); }
    std::string Text(const char* name) const;
    std::int64_t Integer(const char* name) const;
    bool Flag(const char* name) const;
    std::string OneOf(const char* name, std::initializer_list<std::string_view> choices) const;
    /// For an enumeration, which the client leaves out while it is unset: empty then.
    std::string OneOfOrUnset(const char* name, std::initializer_list<std::string_view> choices) const;
    /// The same call, reading from a nested object.
    Call Inside(const char* name) const;

    /// The reply to a paged request. `rows` ascend by their "cursor" column, so that new rows never shift a page.
    Json Page(const char* listName, const std::vector<Json>& rows, const std::function<Json(const Json&)>& item) const;

    Service& service;
    Database& database;
    const Request& request;
    Json body;
    /// The caller's row of `users`.
    Json user;
    /// Set by an operation that must wait on something that itself takes the transaction, such as the rooms: runs
    /// once the transaction has ended, and gives the reply.
    std::function<Json()> afterwards;
    /// Run in order once the transaction has been committed, before `afterwards`: what the rooms are told of it.
    std::vector<std::function<void()>> committed;
};

/// The routes, and the state that they share. Routes, settings and knobs are added before the server listens.
class Service {
public:
    enum Access { Anyone, SignedIn };
    using Operation = std::function<Json(Call&)>;

    explicit Service(Options options);

    /// A path that ends in "*" takes everything that begins so; the longest one wins. The handler runs on the
    /// connection's thread, outside any transaction.
    void AddRoute(const std::string& method, const std::string& path, Handler handler);
    /// An operation of the REST service. The headers, the body and the token are checked first.
    void AddOperation(const std::string& path, Access access, Operation operation);
    /// "/control/NAME". The user is the one with the body's "email", else the sample account.
    void AddControl(const std::string& name, Operation operation);
    /// Runs at the start of every operation and control call, to apply what has fallen due on the clock.
    void AddUpkeep(std::function<void()> upkeep) { upkeeps.push_back(std::move(upkeep)); }

    Reply Answer(const Request& request);
    /// Runs the operation at `path` as `user` would call it, without HTTP: in its own transaction, then what it has
    /// committed and what it does afterwards. Throws `Refusal`. From any thread outside a transaction.
    Json Perform(const std::string& path, const Json& user, Json body);

    /// Seconds since 1970: `Clock::UtcNow`, plus what "/control/advance_clock" has added.
    std::int64_t Now() const;
    /// Those of a row's columns that are not null, with "..._time" in ISO 8601 and "..._url" absolute.
    Json Wire(const Json& row, std::initializer_list<const char*> columns) const;
    std::string Absolute(const std::string& address) const {
        return address.starts_with('/') ? url + address : address;
    }

    const Options options;
    Database database;
    int port = 0;
    std::string url;
    /// Holds `source/`, every title whole, and `packed/`, what the packer made of each.
    std::filesystem::path contentFolder;
    /// What settings.yaml will hold.
    Texts settings;
    /// Values that "/control/set" can change. Guarded by the database's transaction.
    Json knobs = Json::object();
    /// Makes `object` in the live room `roomId`, owned by `object.owner`, and gives its id. Set by the rooms before the
    /// server listens; callable from any thread outside a transaction. Throws `Refusal`.
    std::function<std::uint32_t(std::uint64_t roomId, wire::Instantiate object)> makeRoomObject;
    /// Hands a `Call` from the room itself, or a `RoomParametersChanged`, to the room `roomId` when it is open, and to
    /// every open room when `roomId` is 0. Set by the rooms; callable from any thread, and never waits.
    std::function<void(std::uint64_t roomId, wire::Message message)> tellRoom;
    /// Signs the room tickets that the service hands out with each room, which the rooms check at a join. New with
    /// every start of the server, as no ticket needs to outlive it.
    const std::string roomTicketKey = NewToken();

private:
    Reply Route(const Request& request) const;
    Reply Run(const Request& request, const std::function<Json(const Call&)>& findUser, const Operation& operation);
    static Json Finish(Call& call, Json result);

    std::map<std::string, Handler> routes;
    std::map<std::string, Operation> operations;
    std::vector<std::function<void()>> upkeeps;
    std::atomic<std::int64_t> clockOffset = 0;
};

/// Whether `path` is `pattern`, or begins with what stands before the pattern's closing "*".
bool Matches(std::string_view pattern, std::string_view path);

}  // namespace selvik::devserver
