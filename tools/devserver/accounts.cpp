/*
 * Serves the account operations: signing in, refreshing tokens, changing or deleting an account,
 * and agreeing to the terms. A login checks the credentials and adds a row of token digests to the
 * sessions table; `Authenticate` later matches a request to such a row and finds the user through
 * it. The handlers for signed-in users work on `call.user`, and those that change a profile or
 * setting read the database again for their reply. Bad input ends in a thrown `Refusal`.
 * `AddAccounts` registers the operations, and also controls that put an account into a wanted
 * state.
 */
#include "devserver/accounts.h"

#include "devserver/groups.h"
#include "devserver/ledger.h"
#include "devserver/secrets.h"

namespace selvik::devserver {
namespace {

// The Japanese messages in `HashOfValidPassword` and `ValidName` spell out these two numbers, so
// change them together.
constexpr std::size_t MIN_PASSWORD_LENGTH = 8;
constexpr int MAX_NAME_LENGTH = 20;

// Both ways to lose a session, in `Refresh` and in `Authenticate`, answer 401 through this. Wrong
// credentials give 400 instead, so the two cases stay distinct.
Refusal SignedOut(const char* error) {
    return {401, error, "ログインの有効期限が切れました。もう一度ログインしてください。"};
}

Json Profile(const Call& call, const Json& userId) {
    // Read anew on each call, because `ApplyMask` writes to the database and leaves `call.user` as
    // it was.
    const Json user = call.database.Row("SELECT * FROM users WHERE id = ?", {userId});
    Json profile = call.service.Wire(user, {"selvik_id", "email", "nickname", "nickname_kana", "sns_username"});
    profile["icon_url_large"] = profile["icon_url_small"] = call.service.Absolute(user["icon_url"]);
    return profile;
}

// A refresh token stays good after use, because the client's polls may refresh at the same moment.
Json IssueTokens(const Call& call, const Json& userId) {
    const std::string access = NewToken(), refresh = NewToken();
    // Read at each issue, so a changed knob counts for new tokens only. With 90 the row expires at
    // now + 90 and the reply says "90s".
    const std::int64_t lifetime = call.service.knobs["token_lifetime"];
    // The values go in by position, so they must keep the order of the table's columns. The row
    // holds digests; the tokens themselves go out in the reply. Each call adds a row, so one user
    // can have several sessions side by side.
    call.database.Run("INSERT INTO sessions VALUES (?, ?, ?, ?)",
                      {userId, TokenDigest(access), TokenDigest(refresh), call.service.Now() + lifetime});
    return {{"access_token", access}, {"refresh_token", refresh}, {"valid_duration", fmt::format("{}s", lifetime)}};
}

Json Session(const Call& call, const Json& userId) {
    return {{"token", IssueTokens(call, userId)}, {"user", Profile(call, userId)}};
}

Json UserOfCredentials(const Call& call) {
    Json user = FindUser(call.database, call.Text("email"));
    // An unknown address and a wrong password get the same refusal, so the reply does not tell
    // which of them it was.
    if (user.is_null() || !IsPasswordOf(user["password_hash"], call.Text("password")))
        throw Refusal(400, "wrong credentials", "メールアドレスまたはパスワードが\n正しくありません。");
    return user;
}

Json Refresh(Call& call) {
    // The expiry is left out of the condition on purpose of the flow: a refresh token must still
    // work once its access token has run out. After `UpdatePassword` the digest is NULL, which
    // equals nothing, so older refresh tokens end here with 401.
    const auto userId = call.database.Number("SELECT user_id FROM sessions WHERE refresh_digest = ?",
                                             {TokenDigest(call.Text("refresh_token"))});
    if (userId == 0) throw SignedOut("unknown refresh token");
    return IssueTokens(call, userId);
}

Json SignOut(Call& call) {
    // Goes by user and not by token, so it ends the sessions on all the user's devices.
    call.database.Run("DELETE FROM sessions WHERE user_id = ?", {call.user["id"]});
    return {};
}

Json Delete(Call& call) {
    // Being signed in is not enough; the body must carry the credentials again. Wrong ones already
    // fail with 400 inside `UserOfCredentials`, so 403 means valid credentials of a different
    // account.
    if (UserOfCredentials(call)["id"] != call.user["id"])
        throw Refusal(403, "another user's credentials", "ログイン中のアカウントの情報を入力してください。");
    call.database.Run("DELETE FROM users WHERE id = ?", {call.user["id"]});
    return {};
}

// Access tokens run to their end, because the client goes on with its old one until the next refresh.
Json UpdatePassword(Call& call) {
    // The hash is made before the statement runs, so a refused password leaves the row and the
    // sessions untouched.
    call.database.Run("UPDATE users SET password_hash = ? WHERE id = ?", {HashOfValidPassword(call), call.user["id"]});
    // Must come before `Session`, which adds a row with a fresh refresh digest. In the other order
    // the new token would be wiped along with the old ones.
    call.database.Run("UPDATE sessions SET refresh_digest = NULL WHERE user_id = ?", {call.user["id"]});
    return Session(call, call.user["id"]);
}

/// Stores the members that the mask names. `read` checks one, which is also the name of its column.
void ApplyMask(const Call& call, std::initializer_list<const char*> columns, Json (*read)(const Call&, const char*)) {
    const Json paths = call.Inside("update_mask").body.value("paths", Json());
    if (!paths.is_array() || paths.empty()) throw Refusal::BadField("update_mask", "変更する項目がありません。");
    for (const Json& path : paths) {
        // The statement below gets its column name by formatting, since SQL cannot bind one as a
        // parameter. Taking the name from the fixed list, and not from the request, keeps other
        // text out of the statement.
        const auto column = std::ranges::find_if(columns, [&](const char* name) { return path == name; });
        if (column == columns.end()) throw Refusal::BadField("update_mask", "変更できない項目です。");
        call.database.Run(fmt::format("UPDATE users SET {} = ? WHERE id = ?", *column),
                          {read(call.Inside("update_params"), *column), call.user["id"]});
    }
}

Json UpdateProfile(Call& call) {
    ApplyMask(call, {"nickname", "nickname_kana", "sns_username", "icon_url"},
              [](const Call& values, const char* name) {
                  // Covers "nickname_kana" as well. Both names must pass `ValidName`, so unlike
                  // the other two members they cannot be cleared.
                  if (std::string_view(name).starts_with("nickname")) return Json(ValidName(values, name));
                  // A path without a value clears its member.
                  return Json(values.Has(name) ? values.Text(name) : "");
              });
    return Profile(call, call.user["id"]);
}

Json UpdateNotificationSetting(Call& call) {
    ApplyMask(call, {"enabled", "platform", "registration_token"}, [](const Call& values, const char* name) {
        if (std::string_view(name) == "enabled") return Json(values.Flag(name));
        return Json(std::string_view(name) == "platform" ? values.OneOfOrUnset(name, {"IOS", "ANDROID", "WEB"})
                                                         : values.Text(name));
    });
    return call.database.Row("SELECT enabled FROM users WHERE id = ?", {call.user["id"]});
}

Json LatestInfo(Call& call) {
    RequireStore(call);
    call.OneOfOrUnset("platform", {"IOS", "ANDROID", "WEB"});
    // An aggregate without GROUP BY gives one row even for an empty table, then with a NULL time.
    const Json newest = call.database.Row("SELECT max(publish_time) AS announce_publish_time FROM announces");
    Json info = call.service.Wire(newest, {"announce_publish_time"});
    // Set first so that both members are arrays in the reply even when nothing is added to them.
    info["in_app_messages"] = info["user_pricing_event_ids"] = Json::array();
    info["point_balance"] = Balance(call.database, call.user["id"]);
    info["user"] = Profile(call, call.user["id"]);
    info["notification_setting"]["enabled"] = call.user["enabled"];
    // An offer is open while its amount is NULL. `PayOffer` stores an amount even for a payment of
    // 0, which takes the event off this list.
    for (const Json& offer : call.database.Rows(
             "SELECT event_id FROM offers WHERE user_id = ? AND amount IS NULL ORDER BY event_id", {call.user["id"]}))
        info["user_pricing_event_ids"].push_back(offer["event_id"]);
    return info;
}

Json CheckAgreement(Call& call) {
    // Ordered so that the newest version comes first; the user's agreement counts only if it is
    // for that one.
    const Json terms = call.database.Row("SELECT * FROM terms ORDER BY version DESC");
    Json reply = call.service.Wire(terms, {"change_time"});
    reply["need_agreement"] = call.user["agreed_terms"] != terms["version"];
    return reply;
}

Json Agree(Call& call) {
    call.database.Run("UPDATE users SET agreed_terms = (SELECT max(version) FROM terms) WHERE id = ?",
                      {call.user["id"]});
    return {};
}

void AddControls(Service& service) {
    service.AddControl("account", [](Call& call) {
        // The reply is the whole row, so the hash has to be taken out first.
        call.user.erase("password_hash");
        return call.user;
    });
    service.AddControl("add_account", [](Call& call) {
        const Call account = call.Inside("account");
        // Hashed directly, without the length and confirmation checks of `HashOfValidPassword`;
        // the address and nickname are still checked.
        const std::string hash = HashPassword(account.Text("password"), call.service.options.hashRounds);
        const Json user =
            CreateUser(call.database, NewToken(), ValidEmail(account), hash, ValidName(account, "nickname"), "ふぁん");
        return Profile(call, user["id"]);
    });
    service.AddControl("issue_tokens", [](Call& call) { return IssueTokens(call, call.user["id"]); });
    service.AddControl("revoke_tokens", SignOut);
    service.AddControl("expire_access_tokens", [](Call& call) {
        // `Authenticate` wants an expiry later than now, so 0 ends the access tokens at once. The
        // refresh digests stay, so the client can still refresh.
        call.database.Run("UPDATE sessions SET expiry_time = 0 WHERE user_id = ?", {call.user["id"]});
        return Json();
    });
    service.AddControl("revise_terms", [](Call& call) {
        call.database.Run("INSERT INTO terms (change_time) VALUES (?)", {call.service.Now()});
        return Json();
    });
}

}  // namespace

Json Authenticate(const Call& call) {
    // The end is exclusive: a token with expiry 1000 works at 999 and is refused at 1000.
    Json user = call.database.Row(
        "SELECT users.* FROM users JOIN sessions ON user_id = id WHERE access_digest = ? AND expiry_time > ?",
        {TokenDigest(ValueOrEmpty(call.request.headers, "authorization")), call.service.Now()});
    if (user.is_null()) throw SignedOut("missing, unknown or expired access token");
    return user;
}

Json FindUser(Database& database, const std::string& email) {
    return database.Row("SELECT * FROM users WHERE email = ?", {email});
}

Json CreateUser(Database& database, const std::string& selvikId, const std::string& email,
                const std::string& passwordHash, const std::string& nickname, const std::string& nicknameKana) {
    // Taking the newest version from the terms table lets a new account start out as having
    // agreed. `max` yields a row even without any terms, so the insert still happens.
    database.Run(
        "INSERT INTO users (selvik_id, email, password_hash, nickname, nickname_kana, agreed_terms) "
        "SELECT ?, ?, ?, ?, ?, max(version) FROM terms",
        {selvikId, email, passwordHash, nickname, nicknameKana});
    return FindUser(database, email);
}

std::string ValidEmail(const Call& call) {
    std::string email = call.Text("email");
    const auto at = email.find('@');
    if (at == 0 || std::ranges::count(email, '@') != 1 || email.find('.', at) == std::string::npos ||
        std::ranges::any_of(email, [](unsigned char letter) { return letter <= ' ' || letter > '~'; }))
        throw Refusal::BadField("email", "メールアドレスの形式が正しくありません。");
    return email;
}

std::string ValidName(const Call& call, const char* member) {
    std::string name = call.Text(member);
    // Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. "ふぁん"
    // has 9 bytes and counts as 3.
    const auto length = std::ranges::count_if(name, [](unsigned char byte) { return (byte & 0xC0) != 0x80; });
    if (length == 0 || length > MAX_NAME_LENGTH)
        throw Refusal::BadField(member, "ニックネームとふりがなは1〜20文字で入力してください。");
    return name;
}

std::string HashOfValidPassword(const Call& call) {
    const std::string password = call.Text("password");
    if (password.size() < MIN_PASSWORD_LENGTH)
        throw Refusal::BadField("password", "パスワードは8文字以上で入力してください。");
    if (password != call.Text("password_confirmation"))
        throw Refusal::BadField("password_confirmation", "確認用のパスワードが一致しません。");
    return HashPassword(password, call.service.options.hashRounds);
}

void AddAccounts(Service& service) {
    service.knobs["token_lifetime"] = HOUR;

    service.AddOperation("/v1/user/login", Service::Anyone,
                         [](Call& call) { return Session(call, UserOfCredentials(call)["id"]); });
    // Open to anyone because the access token may have expired by now; the refresh token in the
    // body identifies the user.
    service.AddOperation("/v1/user/refresh_access_token", Service::Anyone, Refresh);
    // Needs a living access token instead of a refresh token.
    service.AddOperation("/v1/user/refresh_access_token_for_web", Service::SignedIn,
                         [](Call& call) { return IssueTokens(call, call.user["id"]); });
    service.AddOperation("/v1/user/logout", Service::SignedIn, SignOut);
    service.AddOperation("/v1/user/delete", Service::SignedIn, Delete);
    service.AddOperation("/v1/user/get", Service::SignedIn, [](Call& call) { return Profile(call, call.user["id"]); });
    service.AddOperation("/v1/user/get_latest_info", Service::SignedIn, LatestInfo);
    service.AddOperation("/v1/user/update", Service::SignedIn, UpdateProfile);
    service.AddOperation("/v1/user/update_password", Service::SignedIn, UpdatePassword);
    service.AddOperation("/v1/user/update_notification_setting", Service::SignedIn, UpdateNotificationSetting);
    service.AddOperation("/v1/user/check_agreement", Service::SignedIn, CheckAgreement);
    service.AddOperation("/v1/user/agree", Service::SignedIn, Agree);
    AddControls(service);
}

}  // namespace selvik::devserver
