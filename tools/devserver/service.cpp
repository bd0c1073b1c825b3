/*
 * Takes each request to the handler whose pattern fits it best and turns the result or the refusal
 * into a dated reply. Operations and controls share one path behind their routes: the JSON body is
 * checked, then in one database transaction the upkeep runs, the user is found and the operation
 * works, and what it left for later follows once the transaction has ended. `Perform` joins that
 * path from inside the server, with the user already known and no HTTP checks. The readers of
 * `Call` refuse by throwing, which `Answer` turns into a reply.
 */
#include "devserver/service.h"

#include <charconv>
#include <ctime>

#include "devserver/accounts.h"
#include "devserver/sample.h"
#include "platform/base/clock.h"
#include "platform/base/json.h"

namespace selvik::devserver {
namespace {

constexpr std::string_view API_VERSION = "1.10.1";
constexpr std::string_view PAGE_TOKEN_PREFIX = "from:";
constexpr int MAX_PAGE_SIZE = 100;

std::string UtcTime(std::time_t time, const char* pattern) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    // HTTP dates are English whatever the locale of the process.
    static const locale_t PLAIN = newlocale(LC_ALL_MASK, "C", nullptr);
    char text[64];
    // strftime_l gives 0 when the result does not fit in the 64 bytes, so a text that is too long
    // comes back empty.
    return {text, strftime_l(text, sizeof text, pattern, &parts, PLAIN)};
}

Refusal Malformed(int status, const std::string& error) { return {status, error, "リクエストが正しくありません。"}; }

// A missing member and one of the wrong kind get the same refusal. The reference points into
// `body`, so it must not outlive it.
const Json& Member(const Json& body, const char* name, bool (Json::*isOfKind)() const noexcept) {
    if (!body.contains(name) || !(body[name].*isOfKind)())
        throw Refusal::BadField(name, fmt::format("{} の指定が正しくありません。", name));
    return body[name];
}

// A token names the first cursor to show: "from:42" gives 42. An empty one gives the lowest
// integer, so that no row is skipped. A missing prefix, trailing characters as in "from:42x" and a
// number out of range all end in the refusal.
std::int64_t FirstCursor(std::string_view token) {
    std::int64_t cursor = std::numeric_limits<std::int64_t>::min();
    if (token.empty()) return cursor;
    if (token.starts_with(PAGE_TOKEN_PREFIX)) {
        const auto [end, error] = std::from_chars(token.begin() + PAGE_TOKEN_PREFIX.size(), token.end(), cursor);
        if (error == std::errc() && end == token.end()) return cursor;
    }
    throw Refusal::BadField("page_token", "ページの指定が正しくありません。");
}

}  // namespace

// The indent of -1 keeps the text on one line, which settings.yaml needs with its one setting a
// line. The default error handler would throw on broken UTF-8.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
// Shifts by nine hours and formats as if it were UTC: time 0 with "%H:%M" gives "09:00".
std::string JapanTime(std::int64_t time, const char* pattern) { return UtcTime(time + 9 * HOUR, pattern); }

bool Matches(std::string_view pattern, std::string_view path) {
    return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

std::string Call::Text(const char* name) const { return Member(body, name, &Json::is_string); }
std::int64_t Call::Integer(const char* name) const { return Member(body, name, &Json::is_number_integer); }
bool Call::Flag(const char* name) const { return Member(body, name, &Json::is_boolean); }

// The new call has its own empty `afterwards` and `committed`. `Run` and `Perform` look at the
// outer call's, so an operation must set them there.
Call Call::Inside(const char* name) const {
    return {service, database, request, Member(body, name, &Json::is_object), user};
}

std::string Call::OneOf(const char* name, std::initializer_list<std::string_view> choices) const {
    std::string text = Text(name);
    if (std::ranges::count(choices, text) == 0) throw Refusal::BadField(name, text + " は指定できません。");
    return text;
}

// Only an absent member counts as unset. An empty string that is sent goes through `OneOf`, and is
// refused unless it is one of the choices.
std::string Call::OneOfOrUnset(const char* name, std::initializer_list<std::string_view> choices) const {
    return Has(name) ? OneOf(name, choices) : "";
}

Json Call::Page(const char* listName, const std::vector<Json>& rows,
                const std::function<Json(const Json&)>& item) const {
    const std::int64_t size = Integer("page_size");
    if (size < 1 || size > MAX_PAGE_SIZE) throw Refusal::BadField("page_size", "件数の指定が正しくありません。");
    const std::int64_t first = FirstCursor(Text("page_token"));

    Json page = {{listName, Json::array()}, {"next_page_token", ""}};
    for (const Json& row : rows) {
        const std::int64_t cursor = row["cursor"];
        if (cursor < first) continue;
        // The page is full and a further row exists: with a size of 2 and cursors 5, 8 and 9, rows
        // 5 and 8 go out and the token is "from:9". When the rows run out just as the page fills,
        // this is not reached and the token stays empty, which marks the last page.
        if (std::ssize(page[listName]) == size) {
            page["next_page_token"] = fmt::format("{}{}", PAGE_TOKEN_PREFIX, cursor);
            break;
        }
        page[listName].push_back(item(row));
    }
    return page;
}

// `options` is declared before `database`, so the member is ready here, while the parameter of the
// same name has already been moved from.
Service::Service(Options options) : options(std::move(options)), database(this->options.dataFolder / "service.sqlite") {
    AddControl("advance_clock", [this](Call& call) {
        clockOffset += call.Integer("seconds");
        return Json{{"now", Now()}};
    });
    AddControl("set", [this](Call& call) {
        // `AddControl` reads "email" to choose the user; left in, it would be checked as a knob.
        call.body.erase("email");
        // All entries are checked before the update, so one bad name or kind changes nothing.
        // Whole numbers and fractions both have the type name "number" and may replace each other.
        for (const auto& [name, value] : call.body.items())
            if (!knobs.contains(name) || std::string_view(knobs[name].type_name()) != value.type_name())
                throw Refusal::NotFound(fmt::format("{} knob: {}", value.type_name(), name));
        knobs.update(call.body);
        return knobs;
    });
}

void Service::AddRoute(const std::string& method, const std::string& path, Handler handler) {
    routes[method + ' ' + path] = std::move(handler);
}

void Service::AddOperation(const std::string& path, Access access, Operation operation) {
    // Copied before the move below takes the original. `Perform` runs this copy, without the
    // route's checks of version and access.
    operations[path] = operation;
    AddRoute("POST", path, [this, access, operation = std::move(operation)](const Request& request) {
        if (ValueOrEmpty(request.headers, "selvik-user-api-version") != API_VERSION)
            throw Refusal(400, "unsupported selvik-user-api-version", "アプリを最新のバージョンに更新してください。");
        return Run(
            request, [&](const Call& call) { return access == SignedIn ? Authenticate(call) : Json(); }, operation);
    });
}

void Service::AddControl(const std::string& name, Operation operation) {
    AddRoute("POST", "/control/" + name, [this, operation = std::move(operation)](const Request& request) {
        const auto findUser = [this](const Call& call) {
            if (!call.Has("email")) return database.Row("SELECT * FROM users WHERE selvik_id = ?", {sample::SELVIK_ID});
            Json user = FindUser(database, call.Text("email"));
            if (user.is_null()) throw Refusal::NotFound("user");
            return user;
        };
        return Run(request, findUser, operation);
    });
}

Reply Service::Run(const Request& request, const std::function<Json(const Call&)>& findUser,
                   const Operation& operation) {
    Call call{*this, database, request, Json::object()};
    if (!request.body.empty()) {
        if (!ValueOrEmpty(request.headers, "content-type").starts_with("application/json"))
            throw Malformed(415, "the body must be application/json");
        try {
            // Bounded in depth, as the client's own reader is, since copying and writing a value recurse.
            call.body = ParseJson(request.body);
        } catch (const JsonError& error) {
            throw Malformed(400, error.what());
        }
        if (!call.body.is_object()) throw Malformed(400, "the body must be a JSON object");
    }
    Json result;
    // Upkeep comes first, so that both the user's row and the operation see what has fallen due.
    database.Transact([&] {
        for (const auto& upkeep : upkeeps) upkeep();
        call.user = findUser(call);
        result = operation(call);
    });
    result = Finish(call, std::move(result));
    return {.body = result.is_null() ? "{}" : Dump(result)};
}

Json Service::Finish(Call& call, Json result) {
    for (const auto& tell : call.committed) tell();
    if (call.afterwards) result = call.afterwards();
    return result;
}

Json Service::Perform(const std::string& path, const Json& user, Json body) {
    const auto found = operations.find(path);
    if (found == operations.end()) throw Refusal::NotFound("operation");
    // `Call` keeps a reference to its request, so the empty one has to outlive the call.
    static const Request NO_REQUEST{};
    Call call{*this, database, NO_REQUEST, std::move(body), user};
    Json result;
    database.Transact([&] {
        for (const auto& upkeep : upkeeps) upkeep();
        result = found->second(call);
    });
    return Finish(call, std::move(result));
}

Reply Service::Route(const Request& request) const {
    const std::string key = (request.method == "HEAD" ? "GET" : request.method) + ' ' + request.path;
    const std::pair<const std::string, Handler>* best = nullptr;
    // The longest fitting pattern wins, and among equals the later in the map's order. For the key
    // "GET /ab", the patterns "GET /a*" and "GET /ab" both have 7 characters; '*' sorts before
    // 'b', so the exact one comes later and `>=` picks it.
    for (const auto& route : routes)
        if (Matches(route.first, key) && (!best || route.first.size() >= best->first.size())) best = &route;
    if (!best) throw Refusal::NotFound("route");
    return best->second(request);
}

Reply Service::Answer(const Request& request) {
    Reply reply;
    try {
        reply = Route(request);
    } catch (const Refusal& refusal) {
        reply = refusal.ToReply();
    } catch (const std::exception& error) {
        reply = Refusal(500, error.what(), "サーバーでエラーが発生しました。").ToReply();
    }
    // Set after the handlers, so that refusals carry it too, and taken from `Now`, so that it
    // follows an advanced clock.
    reply.headers["Date"] = UtcTime(Now(), "%a, %d %b %Y %H:%M:%S GMT");
    return reply;
}

std::int64_t Service::Now() const {
    return std::chrono::floor<std::chrono::seconds>(Clock::UtcNow()).time_since_epoch().count() + clockOffset;
}

Json Service::Wire(const Json& row, std::initializer_list<const char*> columns) const {
    Json wire = Json::object();
    for (const std::string name : columns) {
        // `at` throws for a column that the row lacks, while a null one is merely left out.
        const Json& value = row.at(name);
        if (value.is_null()) continue;
        // The ending of the name alone decides the form: 0 in "start_time" becomes
        // "1970-01-01T00:00:00Z".
        if (name.ends_with("_time"))
            wire[name] = UtcTime(value.get<std::int64_t>(), "%Y-%m-%dT%H:%M:%SZ");
        else
            wire[name] = name.ends_with("_url") ? Json(Absolute(value)) : value;
    }
    return wire;
}

}  // namespace selvik::devserver
