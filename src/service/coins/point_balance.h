#pragma once

#include <optional>

#include "api/models/point_balance.h"
#include "core/singletons/clearable_singleton.h"
#include "platform/streams/observable_value.h"

namespace selvik {

struct PointBalance {
    /// What screens show and prices are tested against. It can be negative.
    std::int64_t Usable() const { return std::int64_t{Paid} - Pending; }

    int Paid = 0;
    /// Set aside by the service, and not yet settled.
    int Pending = 0;
};

struct PointBalanceMapper {
    static PointBalance Map(const api::SelvikPointBalance& balance) {
        return {balance.Paid.value_or(0), balance.Pending.value_or(0)};
    }
};

/// The coins as the service last reported them; the client never computes a balance. It is cleared at logout.
class PointBalanceCache : public ClearableBaseSingleton<PointBalanceCache> {
public:
    /// Absent until the first save.
    ReadOnlyValue<std::optional<PointBalance>> PointBalanceProperty() const { return balance; }
    /// Notifies even when the numbers are the same.
    void SavePointBalance(PointBalance value) { balance.SetAndNotify(value); }

private:
    ObservableValue<std::optional<PointBalance>> balance;
};

/// Of the cached balance; 0 before there is one.
inline std::int64_t UsableCoins() {
    return PointBalanceCache::Instance().PointBalanceProperty().Get().value_or(PointBalance()).Usable();
}

}  // namespace selvik
