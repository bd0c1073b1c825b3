#pragma once

#include "service/coins/purchase_repository.h"

// The steps that every screen takes to see a purchase through.
namespace selvik {

/// For the product list, and again for the store's set-up.
constexpr double PURCHASE_SETUP_TIMEOUT_SECONDS = 10;

/// Sends the receipt and, once it is credited, confirms the purchase. Unsubscribing stops neither. A failure, which a
/// product without a receipt is too, is for `PurchaseErrorController::StartSendReceiptErrorHandling`.
Observable<> SettlePurchase(std::shared_ptr<IPurchaseRepository> repository, StoreProduct product);

/// A purchase that was paid for and never settled: the marked one, or else one that the store delivers within three
/// seconds. Null when there is none. The store must have been set up.
Task<StoreProduct> FindUnsettledPurchase(std::shared_ptr<IPurchaseRepository> repository);

}  // namespace selvik
