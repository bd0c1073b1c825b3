#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "platform/store/store.h"

// The two files of the `FileStore`; docs/coins.md describes them.
namespace selvik {

struct StoreListing {
    std::string title;
    std::string priceText;
    double price = 0;
    std::string currencyCode;

    SELVIK_DATA(StoreListing, title, priceText, price, currencyCode)
};

/// What the store sells: the file that the setting `storeCatalogFile` names.
struct StoreCatalog {
    /// Throws when it cannot be read.
    static StoreCatalog Load();

    /// By product id.
    std::map<std::string, StoreListing> products;
    // While one is set, every attempt ends so.
    std::optional<InitializationFailureReason> initializationFailure;
    std::optional<PurchaseFailureReason> purchaseFailure;

    SELVIK_DATA(StoreCatalog, products, initializationFailure, purchaseFailure)
};

/// What has been charged and not yet confirmed.
namespace PendingPurchases {

/// By product id.
using Receipts = std::map<std::string, std::string>;

/// In the data folder, but no part of the preferences: a purchase outlives a logout.
std::filesystem::path File();

// These throw when the file is damaged or cannot be written, and then leave it as it is.
Receipts Load();
/// Charging is this one write, so that no crash can take the money and leave no receipt. Gives the receipt.
std::string Charge(const std::string& productId, const StoreListing& listing, const std::string& payload);
void Remove(const std::string& productId);

}  // namespace PendingPurchases
}  // namespace selvik
