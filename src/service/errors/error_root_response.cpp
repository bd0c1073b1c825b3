/*
 * Reads the JSON body of a failed reply into plain structs, and picks out of them the texts that
 * can be shown to the user.
 */
#include "service/errors/error_root_response.h"

#include <strings.h>

#include "service/internal/json_members.h"

namespace selvik {

ErrorRootResponse ErrorRootResponse::Read(std::string_view body) {
    const auto json = ParseJsonOrNull(body);
    ErrorRootResponse response{.error = TextOf(json, "error")};
    // A code sent as text, such as "12", is not an integer and leaves the 0.
    if (const auto& code = MemberOf(json, "code"); code.is_number_integer()) response.code = code.get<int>();
    for (const auto& request : MemberOf(json, "bad_request")) {
        // Added before its violations are read, so a request without them still leaves an empty
        // entry.
        auto& violations = response.badRequest.emplace_back().fieldViolations;
        for (const auto& violation : MemberOf(request, "field_violations"))
            violations.push_back({TextOf(violation, "field"), TextOf(violation, "description")});
    }
    for (const auto& message : MemberOf(json, "localized_message"))
        response.localizedMessage.push_back({TextOf(message, "locale"), TextOf(message, "message")});
    return response;
}

std::string ErrorRootResponse::GetLocalizedMessageForUser() const {
    // Ignores case but compares the whole locale: "JA" matches and "ja-JP" does not. The first
    // match wins.
    for (const auto& [locale, message] : localizedMessage)
        if (strcasecmp(locale.c_str(), "ja") == 0) return message;
    return "";
}

// Flattens the violations of the bad requests into one list, in the order of the reply.
std::vector<std::string> ErrorRootResponse::GetErrorReasonMessages() const {
    std::vector<std::string> reasons;
    for (const auto& request : badRequest)
        for (const auto& violation : request.fieldViolations) reasons.push_back(violation.description);
    return reasons;
}

}  // namespace selvik
