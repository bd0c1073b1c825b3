#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/describe.h"

namespace selvik {

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    /// The last purchase of the product has not been confirmed. Nothing was charged this time.
    DuplicateTransaction,
    Unnamed
};
SELVIK_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
            UserCancelled, PaymentDeclined, DuplicateTransaction, Unnamed)

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotRecognised };
SELVIK_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotRecognised)

struct StoreRecord {
    bool HasReceipt() const { return !receipt.empty(); }

    std::string id;
    std::string localizedTitle;
    std::string localizedPrice;
    /// A JSON object, from the moment a purchase is charged until it is confirmed.
    std::string receipt;
};

/// The store keeps it up to date, so one that was taken before a purchase has the receipt afterwards.
using StoreProduct = std::shared_ptr<const StoreRecord>;

class IStoreController {
public:
    virtual ~IStoreController() = default;

    /// Those that were asked for and that the store knows, and any other with a pending purchase.
    virtual std::vector<StoreProduct> Products() const = 0;
    /// Asks the user, and answers through the listener in a later frame. `payload` becomes part of the receipt.
    virtual void StartPurchase(StoreProduct product, std::string payload) = 0;
    /// Uses the purchase up, and its receipt with it. Does nothing when none is pending.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

class IStoreListener {
public:
    /// A purchase that is left pending is delivered again at every initialisation, until it is confirmed.
    enum class Answer { Complete, Pending };

    virtual ~IStoreListener() = default;

    virtual void OnStoreReady(std::shared_ptr<IStoreController> controller) = 0;
    virtual void OnStoreUnavailable(InitializationFailureReason reason) = 0;
    virtual Answer OnPurchaseDelivered(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

/// Billing for consumable products. Main thread only.
class Store {
public:
    virtual ~Store() = default;

    /// The `FileStore`.
    static Store& Current();

    /// Answers in a later frame, once for each call and in the order of the calls. What a listener misses by being
    /// gone goes to the next one.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<std::string> consumableIds) = 0;
};

}  // namespace selvik
