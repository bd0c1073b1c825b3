#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selvik {

struct ErrorFieldViolations {
    std::string field;
    std::string description;
};

struct ErrorBadRequestResponse {
    std::vector<ErrorFieldViolations> fieldViolations;
};

struct ErrorLocalizedMessage {
    std::string locale;
    std::string message;
};

/// The body of a failed reply.
struct ErrorRootResponse {
    /// What cannot be read stays empty: all of it, for a proxy's HTML page.
    static ErrorRootResponse Read(std::string_view body);

    /// The Japanese one, or empty.
    std::string GetLocalizedMessageForUser() const;
    std::vector<std::string> GetErrorReasonMessages() const;

    std::string error;
    int code = 0;
    std::vector<ErrorBadRequestResponse> badRequest;
    std::vector<ErrorLocalizedMessage> localizedMessage;
};

}  // namespace selvik
