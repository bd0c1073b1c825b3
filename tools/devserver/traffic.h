#pragma once

#include <condition_variable>
#include <deque>

#include "devserver/service.h"

namespace selvik::devserver {

/// Stands before every route but "/control/": records the requests, and spoils those that a fault was injected for.
class Traffic {
public:
    void AddControls(Service& service);
    Reply Pass(const Request& request, const Handler& answer);

private:
    enum class Kind { None, Status, Stall, StallReply, Cut, LoseReply, Malform, Corrupt };

    struct Fault {
        Kind kind = Kind::None;
        std::string path;
        int skip = 0;
        /// Negative: until the faults are cleared.
        int times = 1;
        int status = 500;
        std::optional<std::string> body;
        std::string pointer;
        Texts headers;
        std::int64_t releasesBefore = 0;
    };

    struct Record {
        Request request;
        /// 0 while there is no whole reply.
        int status = 0;
        std::int64_t arrived = 0;
        std::int64_t finished = std::numeric_limits<std::int64_t>::max();
    };

    static Fault ReadFault(const Call& call);
    Fault TakeFault(const std::string& path);
    Reply Apply(const Fault& fault, const Request& request, const Handler& answer);
    /// False when the request was abandoned before its release.
    bool Hold(const Fault& fault, const Request& request);
    Json Report(const std::string& pattern) const;

    std::mutex mutex;
    std::condition_variable released;
    std::vector<Fault> faults;
    std::deque<std::shared_ptr<Record>> records;
    std::int64_t moment = 0;
    std::int64_t releases = 0;
    int stalled = 0;
};

}  // namespace selvik::devserver
