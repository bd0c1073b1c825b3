#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/json.h"

// For documents from outside, in which a member of the wrong kind counts as absent.
namespace selvik {

/// Null when there is none.
inline const nlohmann::json& MemberOf(const nlohmann::json& object, const char* name) {
    static const nlohmann::json ABSENT;
    const auto found = object.find(name);
    return found == object.end() ? ABSENT : *found;
}

inline std::string TextOf(const nlohmann::json& object, const char* name) {
    const auto& member = MemberOf(object, name);
    return member.is_string() ? member.get<std::string>() : "";
}

/// Null for a text that is not JSON.
inline nlohmann::json ParseJsonOrNull(std::string_view text) try { return ParseJson(text); } catch (const JsonError&) {
    return {};
}

}  // namespace selvik
