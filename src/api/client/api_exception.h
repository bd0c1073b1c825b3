#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace selvik {
struct HttpReply;
}

namespace selvik::api {

/// The failure of a call.
class ApiException : public std::runtime_error {
public:
    ApiException() : ApiException(0, "") {}
    ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent = {})
        : runtime_error(message), ErrorCode(errorCode), errorContent(std::move(errorContent)) {}

    /// The reply's body, or why there was no reply. Absent when the client itself found the fault.
    const std::optional<std::string>& ErrorContent() const { return errorContent; }

    /// The HTTP status; 0 when no reply arrived, 400 for a missing body, 500 for JSON that cannot be written or read.
    int ErrorCode;

private:
    std::optional<std::string> errorContent;
};

/// The error that a reply stands for, or null. It runs on the transport thread.
using ExceptionFactory = std::function<std::exception_ptr(std::string_view methodName, const HttpReply& response)>;

}  // namespace selvik::api
