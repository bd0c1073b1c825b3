#pragma once

#include <functional>

#include "service/coins/purchase_errors.h"

/// The dialogs for a purchase that went wrong.
namespace selvik::PurchaseErrorController {

void StartIAPErrorHandling(const PurchaseException& error);
void StartIAPInitializeError(const PurchaseInitializeException& error);
/// For a failure of `SettlePurchase`. `retry` is offered unless the service refused the receipt, and runs only while
/// there is a receipt to send.
void StartSendReceiptErrorHandling(const std::exception_ptr& error, StoreProduct product,
                                   std::function<void()> retry = {});

}  // namespace selvik::PurchaseErrorController
