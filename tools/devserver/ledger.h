#pragma once

#include "devserver/service.h"

namespace selvik::devserver {

struct Booking {
    /// "receipt", "ticket", "gift", "offer" or "grant"; or "hold", for coins held for a lottery that is not drawn yet,
    /// which the history lists but "paid" does not count.
    std::string kind;
    /// Names the cause within its kind. The database refuses a second booking for it.
    std::string key;
    std::string title;
    /// Negative for a charge.
    std::int64_t quantity;
};

/// "paid" is the sum of the user's bookings; "pending" is held for lotteries that are not drawn yet.
Json Balance(Database& database, const Json& userId);
/// Refuses when the user has fewer coins to spend.
void RequireCoins(Database& database, const Json& userId, std::int64_t coins);
void Book(Service& service, const Json& userId, const Booking& booking);

/// The body's "store", empty when it is left out as unset. One that is no store is refused.
std::string RequireStore(const Call& call);

}  // namespace selvik::devserver
