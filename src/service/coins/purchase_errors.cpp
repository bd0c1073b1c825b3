#include "service/coins/purchase_errors.h"

#include "platform/streams/errors.h"
#include "service/errors/selvik_exception.h"

namespace selvik {

bool IsReceiptRefusal(const std::exception_ptr& error) {
    const auto* failure = ErrorAs<SelvikException>(error);
    if (!failure || failure->IsFromTokenRefresh) return false;
    // A proxy's or a captive portal's page has a status too, but no code.
    return failure->RPCErrorCode != 0 && IsCanNotContinueError(failure->HttpStatusCode);
}

}  // namespace selvik
