#pragma once

#include <optional>

#include "api/models/product.h"
#include "core/singletons/clearable_singleton.h"
#include "platform/store/store.h"
#include "service/wiring/mapper.h"

namespace selvik {

/// The coin packs that the service sells, in its order.
class SelvikProductList {
public:
    explicit SelvikProductList(std::vector<api::SelvikProduct> products = {}) : products(std::move(products)) {}

    const std::vector<api::SelvikProduct>& GetList() const { return products; }
    int Count() const { return static_cast<int>(products.size()); }
    std::optional<api::SelvikProduct> FindSelvikProductByProductId(const std::string& productId) const;
    /// Coin sales have ended.
    bool IsStoppedPurchase() const { return products.empty(); }

private:
    std::vector<api::SelvikProduct> products;
};

struct SelvikProductListMapper final : Mapper<api::List<api::SelvikProduct>, SelvikProductList> {
    SelvikProductList Map(const api::List<api::SelvikProduct>& products) const override {
        return products ? SelvikProductList(*products) : SelvikProductList();
    }
};

/// The list that was fetched last. It is cleared at logout.
class SelvikProductListCache : public ClearableBaseSingleton<SelvikProductListCache> {
public:
    void SaveSelvikProductList(SelvikProductList value) { list = std::move(value); }
    const std::optional<SelvikProductList>& GetSelvikProductList() const { return list; }

private:
    std::optional<SelvikProductList> list;
};

class StoreProductList {
public:
    explicit StoreProductList(std::vector<StoreProduct> products = {}) : products(std::move(products)) {}

    const std::vector<StoreProduct>& GetList() const { return products; }
    /// Null when the store did not list it.
    StoreProduct FindProductByProductId(const std::string& productId) const;

private:
    std::vector<StoreProduct> products;
};

struct StoreProductListMapper final : Mapper<std::vector<StoreProduct>, StoreProductList> {
    StoreProductList Map(const std::vector<StoreProduct>& products) const override {
        return StoreProductList(products);
    }
};

struct Receipt {
    /// Throws `std::invalid_argument` when there is no payload to be had from it.
    static Receipt Parse(std::string_view text);

    std::string Store;
    std::string TransactionID;
    double Price = 0;
    std::string CurrencyCode;
    /// The only part that goes to the service.
    std::string Payload;
};

}  // namespace selvik
