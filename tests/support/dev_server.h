#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/room_id.h"
#include "devserver/sample.h"
#include "devserver/server.h"
#include "support/temp_folder.h"

namespace selvik {

namespace sample = devserver::sample;
using devserver::RoomId;

/// A freshly seeded development server inside the test's process. It follows `Clock`, and times its events from the
/// moment it starts, so take the clock over first. A control call that fails throws. docs/devserver.md has the details.
class DevServer {
public:
    using Texts = std::map<std::string, std::string>;

    static constexpr const char* PASSWORD = "sample-password";
    static constexpr int ALWAYS = -1;

    /// Which requests a fault hits. A path that ends in "*" takes everything that begins so.
    struct Target {
        Target(std::string path, int times = 1, int skip = 0) : path(std::move(path)), times(times), skip(skip) {}
        Target(const char* path) : Target(std::string(path)) {}

        std::string path;
        int times;
        int skip;
    };
    struct Request {
        std::string method, path, target;
        /// Names are in lower case.
        Texts headers;
        std::string body;
        /// 0 while there is no whole reply.
        int status;
    };
    struct Reply {
        /// 0 when no whole reply came.
        int status = 0;
        std::string body;
        Texts headers;
    };
    struct Tokens {
        std::string access, refresh, validDuration;
    };
    struct Booking {
        std::string kind, key, title;
        int quantity;
    };
    struct Mail {
        std::string to, subject, link, token;
    };

    DevServer() : DevServer(std::filesystem::path()) {}
    /// With `avatarFile`, that model is one more performer (`--avatar`).
    explicit DevServer(std::filesystem::path avatarFile);

    const std::string& Url() const { return url; }
    const Texts& Settings() const { return server->Settings(); }
    std::filesystem::path SettingsFile() const { return server->SettingsFile(); }
    /// From now on connections are refused. Stalled requests are cut.
    void Stop() { server.reset(); }
    /// Starts again on the same data, and on another port.
    void Restart();

    // Faults. The first one injected that matches a request takes it.

    /// Answers with the status and the service's error body, or with `body`. The request has no effect.
    void Fail(const Target& target, int status, const std::optional<std::string>& body = {});
    /// Holds the request until `Release`. It has no effect if the client gives up first.
    void Stall(const Target& target) { Inject("stall", target); }
    /// Carries the request out, and holds its reply until `Release`.
    void StallReply(const Target& target) { Inject("stall_reply", target); }
    /// Breaks the connection. The request has no effect.
    void Cut(const Target& target) { Inject("cut", target); }
    /// Carries the request out, and breaks the connection half-way through the reply.
    void LoseReply(const Target& target) { Inject("lose_reply", target); }
    /// Puts the text `value` at a JSON pointer of the reply, or removes the member. The pointer "" is the whole body.
    void Malform(const Target& target, const std::string& pointer, const std::optional<std::string>& value);
    /// Changes one byte in the middle of the reply.
    void Corrupt(const Target& target) { Inject("corrupt", target); }
    void SetReplyHeader(const Target& target, const std::string& name, const std::string& value);
    int StalledCount();
    void Release() { Control("release"); }
    /// Also releases.
    void ClearFaults() { Control("clear_faults"); }

    // What the server saw.

    std::vector<Request> Requests(const std::string& path = "*");
    std::vector<std::string> RequestedPaths(const std::string& path = "*");
    int PeakOverlap(const std::string& path = "/v1/*");
    void ClearRequests() { Control("clear_requests"); }
    /// Oldest first. `kind` is "receipt", "ticket", "gift", "offer", "grant", or empty for all.
    std::vector<Booking> Ledger(const std::string& kind = "");
    /// Paid less pending.
    int Coins();
    std::vector<Mail> Outbox();
    /// The user's columns as texts: "nickname", "email", "icon_url", "enabled", "registration_token" and so on.
    Texts Account();

    // The state of the service.

    /// The account that the calls here concern from now on. At first it is the sample account.
    void ActOn(std::string email) { account = std::move(email); }
    /// An account with `PASSWORD`, no coins and no tickets.
    void AddAccount(const std::string& email, const std::string& nickname);
    /// A session without a login request.
    Tokens IssueTokens();
    void ExpireAccessTokens() { Control("expire_access_tokens"); }
    void RevokeTokens() { Control("revoke_tokens"); }
    void AdvanceClock(std::int64_t seconds);
    /// Returns once the rooms' hosts have sent all that is due by the clock's present moment. Throws when they have
    /// not after a few seconds of the machine's time.
    void AwaitRooms();
    /// An empty message ends it.
    void SetMaintenance(const std::string& message);
    void RequireVersion(const std::string& version);
    void ReviseTerms() { Control("revise_terms"); }
    void Announce(const std::string& title, const std::string& article);
    void SetCoins(int coins);
    void DelistProducts(const std::vector<std::string>& productIds);
    void OpenOffer(int eventId = sample::ENDED_LIVE);
    void GiveTicket(int slotId);
    void AddEvents(int count, bool owned = false);
    /// Each line grants one coin.
    void AddHistory(int count);
    /// `changes` is a JSON object of columns (devserver/schema.h), with times in seconds from now.
    void ChangeEvent(int eventId, const std::string& changes) { Change("event", "event_id", eventId, changes); }
    void ChangeSlot(int slotId, const std::string& changes) { Change("slot", "slot_id", slotId, changes); }
    void ChangeEntry(int slotId, const std::string& changes) { Change("entry", "slot_id", slotId, changes); }
    /// Any call under "/control/". JSON in, JSON out.
    std::string Control(const std::string& name, const std::string& arguments = "{}");
    /// What the service hands out with the room `roomId` for `playerId`, which a join must carry.
    std::string RoomTicket(std::uint64_t roomId, std::uint32_t playerId);

    // Acting as a browser or another device. These block, and `address` is a path or a link to this server.

    Reply Get(const std::string& address) const;
    Reply Post(const std::string& address, const std::string& json, const Texts& headers = {}) const;
    Reply SubmitForm(const std::string& address, const Texts& fields = {}) const;
    /// An operation of the REST service, with its version header.
    Reply Call(const std::string& path, const std::string& json = "{}", const std::string& accessToken = "") const;

private:
    void Inject(const char* kind, const Target& target, const std::string& details = "{}");
    void Change(const std::string& table, const char* idName, int id, const std::string& changes);
    std::string PathOf(const std::string& address) const;

    TempFolder folder;
    std::filesystem::path avatarFile;
    std::unique_ptr<devserver::Server> server;
    std::string url;
    std::string account;
};

}  // namespace selvik
