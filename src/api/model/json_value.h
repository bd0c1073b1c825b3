#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace selvik::api {

/// JSON that has no model. It can be passed around without the JSON library's header.
class JsonValue {
public:
    explicit JsonValue(nlohmann::json json);
    /// Nothing for a blank text or null. Throws `JsonError`.
    static std::optional<JsonValue> Read(std::string_view text);

    std::string ToJson() const;

private:
    std::shared_ptr<const nlohmann::json> tree;
};

}  // namespace selvik::api
