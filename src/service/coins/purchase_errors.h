#pragma once

#include <stdexcept>

#include "platform/store/store.h"

namespace selvik {

class PurchaseException : public std::exception {
public:
    explicit PurchaseException(selvik::PurchaseFailureReason reason) : PurchaseFailureReason(reason) {}

    selvik::PurchaseFailureReason PurchaseFailureReason;
};

class PurchaseInitializeException : public std::exception {
public:
    explicit PurchaseInitializeException(selvik::InitializationFailureReason reason)
        : InitializationFailureReason(reason) {}

    selvik::InitializationFailureReason InitializationFailureReason;
};

/// Whether a reply with that status refuses a receipt for good. Those that only say "not now" do not.
constexpr bool IsCanNotContinueError(int httpStatus) {
    return httpStatus >= 400 && httpStatus <= 499 && httpStatus != 401 && httpStatus != 408 && httpStatus != 429;
}

/// Whether the service itself has looked at the receipt and refused it. After any other failure of a submission the
/// purchase must stay pending.
bool IsReceiptRefusal(const std::exception_ptr& error);

}  // namespace selvik
