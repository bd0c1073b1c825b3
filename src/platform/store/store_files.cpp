#include "platform/store/store_files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/fields.h"
#include "platform/base/files.h"
#include "platform/base/guid.h"
#include "platform/base/json.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"

namespace selvik {

StoreCatalog StoreCatalog::Load() {
    const auto& file = Settings::Current().storeCatalogFile;
    const auto text = ReadFile(file);
    if (!text)
        throw SettingError(fmt::format("cannot read \"{}\"; name the store's catalog in storeCatalogFile", file));
    StoreCatalog catalog;
    ReadValue(catalog, DataNode::Parse(*text, file), {AssetStore::BuiltIn()});
    return catalog;
}

namespace PendingPurchases {
namespace {

void Save(const Receipts& receipts) { WriteFileAtomically(File(), nlohmann::json(receipts).dump(2)); }

}  // namespace

std::filesystem::path File() { return DataFolder::Path() / "store/pending.json"; }

Receipts Load() {
    if (!std::filesystem::exists(File())) return {};
    return ParseJson(ReadFile(File()).value_or("")).get<Receipts>();
}

std::string Charge(const std::string& productId, const StoreListing& listing, const std::string& payload) {
    const auto transaction = Guid::Random().ToString();
    const nlohmann::json receipt = {{"Store", "FileStore"},
                                    {"TransactionID", transaction},
                                    {"Price", listing.price},
                                    {"CurrencyCode", listing.currencyCode},
                                    {"Payload", fmt::format("{}:{}:{}", productId, transaction, payload)}};
    auto receipts = Load();
    if (!receipts.emplace(productId, receipt.dump()).second)
        throw std::runtime_error(fmt::format("a purchase of {} is already pending", productId));
    Save(receipts);
    return receipts[productId];
}

void Remove(const std::string& productId) {
    auto receipts = Load();
    if (receipts.erase(productId) > 0) Save(receipts);
}

}  // namespace PendingPurchases
}  // namespace selvik
