#pragma once

#include <functional>
#include <map>
#include <string>

namespace selvik::devserver {

constexpr const char* LOOPBACK = "127.0.0.1";

using Texts = std::map<std::string, std::string>;

inline std::string ValueOrEmpty(const Texts& texts, const std::string& name) {
    const auto found = texts.find(name);
    return found == texts.end() ? "" : found->second;
}

struct Request {
    std::string method;
    /// Decoded, without the query.
    std::string path;
    /// Path and query as they were sent.
    std::string target;
    /// Names are in lower case.
    Texts headers;
    /// The query, and the fields of a posted form.
    Texts fields;
    std::string body;
    /// True once the client has hung up or the server is stopping.
    std::function<bool()> isAbandoned;
};

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    Texts headers;
    /// The connection breaks half-way through the body.
    bool isCut = false;
};

using Handler = std::function<Reply(const Request&)>;

}  // namespace selvik::devserver
