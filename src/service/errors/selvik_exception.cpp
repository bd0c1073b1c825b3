/*
 * Builds the two texts of a service failure: the technical one for `what()` and the one for the
 * popup.
 */
#include "service/errors/selvik_exception.h"

#include <fmt/format.h>

namespace selvik {
namespace {

constexpr int HTTP_UNAUTHORIZED = 401;

}  // namespace

// The base is initialized first, so `detail` is formatted before it is moved from. HTTP 429 with
// code 7 and no detail gives "Service error (HTTP 429, code 7)".
SelvikException::SelvikException(int rpcErrorCode, int httpStatusCode, std::string detail, std::string message,
                                 std::vector<std::string> reasons)
    : runtime_error(fmt::format("Service error (HTTP {}, code {}){}{}", httpStatusCode, rpcErrorCode,
                                detail.empty() ? "" : ": ", detail)),
      RPCErrorCode(rpcErrorCode),
      HttpStatusCode(httpStatusCode),
      SelvikApiStatus(httpStatusCode == HTTP_UNAUTHORIZED ? SelvikApiStatus::AuthError : SelvikApiStatus::OtherError),
      ErrorDetail(std::move(detail)),
      ErrorMessage(std::move(message)),
      ErrorReasonMessages(std::move(reasons)) {}

std::string SelvikException::GetFormattedErrorMessage() const {
    const auto reasons = fmt::to_string(fmt::join(ErrorReasonMessages, "\n"));
    // The second line break depends on `reasons`, so a message without them ends cleanly.
    return fmt::format("エラーコード: {}\n{}{}{}", RPCErrorCode, ErrorMessage, reasons.empty() ? "" : "\n", reasons);
}

}  // namespace selvik
