/*
 * Finds products by id in the service's list and in the store's, and reads the store's receipt
 * text. Both searches take the first match and report a miss as an empty result, not as an error.
 */
#include "service/coins/products.h"

#include <algorithm>

#include "service/internal/json_members.h"

namespace selvik {

// ProductId is optional, and an empty optional equals no string, so a product without an id is
// never found.
std::optional<api::SelvikProduct> SelvikProductList::FindSelvikProductByProductId(const std::string& productId) const {
    const auto found =
        std::ranges::find_if(products, [&](const auto& product) { return product.ProductId == productId; });
    return found == products.end() ? std::nullopt : std::optional(*found);
}

StoreProduct StoreProductList::FindProductByProductId(const std::string& productId) const {
    const auto found = std::ranges::find(products, productId, &StoreRecord::id);
    return found == products.end() ? nullptr : *found;
}

Receipt Receipt::Parse(std::string_view text) {
    const auto document = ParseJsonOrNull(text);
    // A price that is not a JSON number counts as 0: 120 is kept, but "120" in quotes gives 0.
    // Only the payload is required.
    const auto& price = MemberOf(document, "Price");
    Receipt receipt{TextOf(document, "Store"), TextOf(document, "TransactionID"),
                    price.is_number() ? price.get<double>() : 0, TextOf(document, "CurrencyCode"),
                    TextOf(document, "Payload")};
    // The service would refuse an empty payload, and a refusal uses the purchase up.
    if (receipt.Payload.empty()) throw std::invalid_argument("The store's receipt has no payload.");
    return receipt;
}

}  // namespace selvik
