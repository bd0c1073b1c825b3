#include "platform/store/file_store.h"

#include <algorithm>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/store/purchase_sheet.h"
#include "platform/tasks/main_thread.h"

namespace selvik {
namespace {

void LogFailure() { Log::Error("Store: " + ErrorText(std::current_exception())); }

}  // namespace

class FileStore::Connection final : public IStoreController, public std::enable_shared_from_this<Connection> {
public:
    Connection(std::shared_ptr<Records> records, std::weak_ptr<IStoreListener> listener)
        : records(std::move(records)), listener(std::move(listener)) {}

    void Open(const std::vector<std::string>& ids) {
        const auto app = listener.lock();
        if (!app) return;
        if (const auto failure = ListProducts(ids)) return app->OnStoreUnavailable(*failure);
        app->OnStoreReady(shared_from_this());
        for (const auto& product : products)
            if (product->HasReceipt()) Deliver(product);
    }

    std::vector<StoreProduct> Products() const override { return products; }

    void StartPurchase(StoreProduct product, std::string payload) override {
        MainThread::Post([self = shared_from_this(), product, payload] {
            if (const auto failure = self->Ask(product, payload)) self->Fail(product, *failure);
        });
    }

    void ConfirmPendingPurchase(const std::string& productId) override {
        // A purchase that cannot be struck off stays pending, and is delivered again.
        Guarded("Store", [&] {
            PendingPurchases::Remove(productId);
            Record(productId)->receipt.clear();
        });
    }

private:
    std::shared_ptr<StoreRecord> Record(const std::string& id) const {
        auto& record = (*records)[id];
        if (!record) record = std::make_shared<StoreRecord>(StoreRecord{.id = id});
        return record;
    }

    std::optional<InitializationFailureReason> ListProducts(std::vector<std::string> ids) try {
        auto catalog = StoreCatalog::Load();
        if (catalog.initializationFailure) return catalog.initializationFailure;
        std::erase_if(ids, [&](const auto& id) { return !catalog.products.contains(id); });

        // What has been paid for is delivered even when it is no longer on sale.
        auto receipts = PendingPurchases::Load();
        for (const auto& [id, receipt] : receipts)
            if (std::ranges::count(ids, id) == 0) ids.push_back(id);
        if (ids.empty()) return InitializationFailureReason::NoProductsAvailable;

        for (const auto& id : ids) {
            const auto& listing = catalog.products[id];
            *Record(id) = {id, listing.title, listing.priceText, receipts[id]};
            products.push_back(Record(id));
        }
        return {};
    } catch (const std::exception&) {
        LogFailure();
        return InitializationFailureReason::PurchasingUnavailable;
    }

    std::optional<PurchaseFailureReason> Ask(const StoreProduct& product, const std::string& payload) try {
        const auto catalog = StoreCatalog::Load();
        if (catalog.purchaseFailure) return catalog.purchaseFailure;
        if (PurchaseSheet::IsShown()) return PurchaseFailureReason::ExistingPurchasePending;
        Record(product->id)->receipt = PendingPurchases::Load()[product->id];
        if (product->HasReceipt()) return PurchaseFailureReason::DuplicateTransaction;
        if (!catalog.products.contains(product->id)) return PurchaseFailureReason::ProductUnavailable;

        const auto listing = catalog.products.at(product->id);
        PurchaseSheet::Show(listing, [self = shared_from_this(), product, listing, payload](bool isAccepted) {
            if (!isAccepted) return self->Fail(product, PurchaseFailureReason::UserCancelled);
            self->Charge(product, listing, payload);
        });
        return {};
    } catch (const std::exception&) {
        LogFailure();
        return PurchaseFailureReason::PurchasingUnavailable;
    }

    void Charge(const StoreProduct& product, const StoreListing& listing, const std::string& payload) {
        try {
            Record(product->id)->receipt = PendingPurchases::Charge(product->id, listing, payload);
        } catch (const std::exception&) {
            LogFailure();
            return Fail(product, PurchaseFailureReason::Unnamed);
        }
        Deliver(product);
    }

    void Deliver(const StoreProduct& product) {
        const auto app = listener.lock();
        if (app && app->OnPurchaseDelivered(product) == IStoreListener::Answer::Complete)
            ConfirmPendingPurchase(product->id);
    }

    void Fail(const StoreProduct& product, PurchaseFailureReason reason) const {
        if (const auto app = listener.lock()) app->OnPurchaseFailed(product, reason);
    }

    const std::shared_ptr<Records> records;
    const std::weak_ptr<IStoreListener> listener;
    std::vector<StoreProduct> products;
};

void FileStore::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<std::string> consumableIds) {
    const auto connection = std::make_shared<Connection>(records, std::move(listener));
    MainThread::Post([connection, ids = std::move(consumableIds)] { connection->Open(ids); });
}

Store& Store::Current() { return Immortal<FileStore>(); }

}  // namespace selvik
