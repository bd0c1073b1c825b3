/*
 * Passes each request to its handler while recording it and, where an injected fault matches its
 * path, spoiling the exchange. Controls queue faults, release held requests and report what
 * arrived; `Pass` takes the first fitting fault, applies it around the handler and notes the
 * outcome. The faults, the records and the counters are shared under one mutex, which is free
 * while a handler runs or a request is held, so that the controls still work then.
 */
#include "devserver/traffic.h"

namespace selvik::devserver {
namespace {

constexpr std::size_t MAX_RECORDS = 10'000;

Reply CutReply() { return {.isCut = true}; }

/// Puts `value` at `pointer` in a JSON text, or removes the member there when there is no value.
std::string Replace(const std::string& text, const std::string& pointer, const std::optional<std::string>& value) {
    // An empty pointer means the whole text, which is replaced without being parsed, so the reply
    // need not be JSON.
    if (pointer.empty()) return value.value_or("");
    Json document = Json::parse(text);
    const Json::json_pointer place(pointer);
    if (!value) {
        // Throws when the parent does not exist; `Pass` turns that into a 500 that says so.
        document.at(place.parent_pointer()).erase(place.back());
        return Dump(document);
    }
    // Spliced in as text, so that the value need not be JSON.
    const Json mark = "\x01malformed\x01";
    document[place] = mark;
    std::string result = Dump(document);
    // The search is for the mark as dumped, with its quotes and escapes, so the quotes go too:
    // `{"a":1}` with "/a" and the value `nul` becomes `{"a":nul}`.
    return result.replace(result.find(Dump(mark)), Dump(mark).size(), *value);
}

}  // namespace

void Traffic::AddControls(Service& service) {
    // Wraps each operation in the lock, so an operation must not lock `mutex` itself.
    const auto add = [&](const char* name, std::function<Json(Call&)> operation) {
        service.AddControl(name, [this, operation = std::move(operation)](Call& call) {
            const std::scoped_lock lock(mutex);
            return operation(call);
        });
    };
    // Counting up frees every request held at this moment. A fault taken later remembers the new
    // count and waits for the next release.
    const auto release = [this](Call&) {
        ++releases;
        released.notify_all();
        return Json();
    };
    add("inject", [this](Call& call) {
        faults.push_back(ReadFault(call));
        return Json();
    });
    add("release", release);
    // Also releases, since requests already held carry their own copy of the fault and would go on
    // waiting.
    add("clear_faults", [this, release](Call& call) {
        faults.clear();
        return release(call);
    });
    add("stalled", [this](Call&) { return Json{{"count", stalled}}; });
    add("requests", [this](Call& call) { return Report(call.Has("path") ? call.Text("path") : "*"); });
    add("clear_requests", [this](Call&) {
        records.clear();
        return Json();
    });
}

Traffic::Fault Traffic::ReadFault(const Call& call) {
    static const std::map<std::string, Kind> KINDS = {{"status", Kind::Status},          {"stall", Kind::Stall},
                                                      {"stall_reply", Kind::StallReply}, {"cut", Kind::Cut},
                                                      {"lose_reply", Kind::LoseReply},   {"malform", Kind::Malform},
                                                      {"corrupt", Kind::Corrupt},        {"headers", Kind::None}};
    const auto kind = KINDS.find(call.Text("kind"));
    if (kind == KINDS.end()) throw Refusal::NotFound("kind of fault");
    Fault fault{.kind = kind->second,
                .path = call.Text("path"),
                .skip = call.body.value("skip", 0),
                .times = call.body.value("times", 1),
                .status = call.body.value("status", 500),
                .pointer = call.body.value("pointer", ""),
                .headers = call.body.value("headers", Texts())};
    // Left without a value when absent, which `Malform` takes as "remove the member" and `Status`
    // as "use the standard refusal".
    if (call.Has("body")) fault.body = call.Text("body");
    return fault;
}

Reply Traffic::Pass(const Request& request, const Handler& answer) {
    const auto record = std::make_shared<Record>(request);
    std::unique_lock lock(mutex);
    // `moment` counts events rather than time. Each arrival and each finish gets its own number,
    // which gives them a strict order.
    record->arrived = ++moment;
    records.push_back(record);
    if (records.size() > MAX_RECORDS) records.pop_front();
    const Fault fault = TakeFault(request.path);
    // Unlocked before the fault is applied, because `Hold` locks the same mutex and a release has
    // to get through meanwhile.
    lock.unlock();

    Reply reply;
    try {
        reply = Apply(fault, request, answer);
    } catch (const Json::exception& error) {
        reply = Refusal(500, fmt::format("the fault does not fit the reply: {}", error.what()), "").ToReply();
    }
    for (const auto& [name, value] : fault.headers) reply.headers[name] = value;

    lock.lock();
    // The shared pointer keeps the record valid even if newer requests have pushed it out of
    // `records` by now.
    record->finished = ++moment;
    record->status = reply.isCut ? 0 : reply.status;
    return reply;
}

Traffic::Fault Traffic::TakeFault(const std::string& path) {
    for (Fault& fault : faults) {
        if (fault.times == 0 || !Matches(fault.path, path)) continue;
        // A skipped match counts down and leaves the request to the faults behind it. With skip 2
        // and times 1, the first two matching requests that get here pass by and the third is hit.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        // A negative `times` is never counted down, so such a fault hits without limit.
        if (fault.times > 0) --fault.times;
        // Noted under the lock that took the fault, so that a release arriving before `Hold`
        // starts waiting is not missed.
        fault.releasesBefore = releases;
        return fault;
    }
    return {};
}

Reply Traffic::Apply(const Fault& fault, const Request& request, const Handler& answer) {
    if (fault.kind == Kind::Status) {
        if (fault.body)
            return {fault.status, fault.body->starts_with('<') ? "text/html" : "application/json", *fault.body};
        return Refusal(fault.status, "injected fault", "ただいま処理を受け付けられません。").ToReply();
    }
    // The handler has not run at this point, so a request that is cut, or abandoned while stalled,
    // has no effect on the service.
    if (fault.kind == Kind::Cut || (fault.kind == Kind::Stall && !Hold(fault, request))) return CutReply();

    // From here on the handler has done its work. `StallReply` and `LoseReply` thus leave a client
    // without an answer to a request that did take effect.
    Reply reply = answer(request);
    if (fault.kind == Kind::StallReply && !Hold(fault, request)) return CutReply();
    if (fault.kind == Kind::LoseReply) reply.isCut = true;
    if (fault.kind == Kind::Malform) reply.body = Replace(reply.body, fault.pointer, fault.body);
    // Flips four bits of the middle byte and keeps the length: in a body of 5 bytes, the one at
    // index 2.
    if (fault.kind == Kind::Corrupt && !reply.body.empty()) reply.body[reply.body.size() / 2] ^= 0x55;
    return reply;
}

bool Traffic::Hold(const Fault& fault, const Request& request) {
    std::unique_lock lock(mutex);
    ++stalled;
    // Waits in steps of 5 ms because nothing notifies `released` when a client gives up;
    // `isAbandoned` has to be polled.
    while (releases == fault.releasesBefore && !request.isAbandoned())
        released.wait_for(lock, std::chrono::milliseconds(5));
    --stalled;
    return !request.isAbandoned();
}

Json Traffic::Report(const std::string& pattern) const {
    Json requests = Json::array();
    std::multiset<std::int64_t> runningUntil;
    std::size_t peak = 0;
    for (const auto& record : records) {
        const Request& request = record->request;
        if (!Matches(pattern, request.path)) continue;
        requests.push_back({{"method", request.method},
                            {"path", request.path},
                            {"target", request.target},
                            {"headers", request.headers},
                            {"body", request.body},
                            {"status", record->status}});
        // Drops the requests that finished before this one arrived; those left overlap with it.
        // With A running from 1 to 3, B from 2 to 5 and C from 4 to 6, C's arrival drops A, and
        // the peak is 2. This relies on `records` being in order of arrival.
        runningUntil.erase(runningUntil.begin(), runningUntil.lower_bound(record->arrived));
        runningUntil.insert(record->finished);
        peak = std::max(peak, runningUntil.size());
    }
    return {{"requests", requests}, {"peak_overlap", peak}};
}

}  // namespace selvik::devserver
