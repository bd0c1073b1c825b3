#pragma once

#include <stdexcept>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace selvik {

/// Its message never quotes the document, which may hold a secret.
class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

constexpr int MAX_JSON_DEPTH = 64;

/// The way to read JSON that comes from outside: copying, comparing and writing a value all recurse, so a deeper one
/// than `MAX_JSON_DEPTH` is refused, and so is anything after the document, a NUL byte included. Throws `JsonError`.
/// Include <nlohmann/json.hpp> in the calling source file.
nlohmann::json ParseJson(std::string_view text);

}  // namespace selvik
