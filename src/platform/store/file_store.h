#pragma once

#include <map>

#include "platform/store/store.h"

namespace selvik {

/// A desktop's store: it sells from a catalog file, asks with a `PurchaseSheet`, and takes no real money.
class FileStore final : public Store {
public:
    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<std::string> consumableIds) override;

private:
    class Connection;
    using Records = std::map<std::string, std::shared_ptr<StoreRecord>>;

    /// One for each product, whichever connection it was handed out through, so that none of them goes stale.
    const std::shared_ptr<Records> records = std::make_shared<Records>();
};

}  // namespace selvik
