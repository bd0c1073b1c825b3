#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace selvik {

enum class SelvikApiStatus { OtherError, AuthError };

/// The failure of a call to the service.
class SelvikException : public std::runtime_error {
public:
    static constexpr int ERROR_CODE_API_CONFLICT = 409;
    static constexpr int ERROR_CODE_API_LIMIT = 429;

    /// No reply came.
    SelvikException() : SelvikException(0, 0, "", "") {}
    /// The app itself found the fault. Both codes are -1.
    explicit SelvikException(std::string detail, std::string message = "")
        : SelvikException(-1, -1, std::move(detail), std::move(message)) {}
    SelvikException(int rpcErrorCode, int httpStatusCode, std::string detail, std::string message,
                    std::vector<std::string> reasons = {});

    bool HasMessageForUser() const { return !ErrorMessage.empty(); }
    bool IsApiLimitError() const { return HttpStatusCode == ERROR_CODE_API_LIMIT; }
    bool IsConflictError() const { return HttpStatusCode == ERROR_CODE_API_CONFLICT; }
    /// The body of its popup: the code, the message and each reason on a line of its own.
    std::string GetFormattedErrorMessage() const;

    /// The service's own code; 0 when the reply was not one of its error bodies.
    int RPCErrorCode;
    int HttpStatusCode;
    selvik::SelvikApiStatus SelvikApiStatus;
    /// Technical, and never shown.
    std::string ErrorDetail;
    std::string ErrorMessage;
    std::vector<std::string> ErrorReasonMessages;
    /// The token refresh failed, so the status says nothing about the operation: the service has not judged it.
    bool IsFromTokenRefresh = false;
};

}  // namespace selvik
