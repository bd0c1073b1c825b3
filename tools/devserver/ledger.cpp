/*
 * Keeps the users' coins as a sum of bookings instead of a stored balance. Book adds a row,
 * Balance sums them, and RequireCoins only checks: it reserves nothing, so a charge still has to
 * be booked after it.
 */
#include "devserver/ledger.h"

namespace selvik::devserver {

Json Balance(Database& database, const Json& userId) {
    return {
        {"paid", database.Number("SELECT sum(quantity) FROM ledger WHERE user_id = ? AND kind != 'hold'", {userId})},
        {"pending", database.Number("SELECT sum(held_coins) FROM entries WHERE user_id = ?", {userId})}};
}

void RequireCoins(Database& database, const Json& userId, std::int64_t coins) {
    const Json balance = Balance(database, userId);
    // With 500 paid and 200 pending, a price of 300 passes and 301 is refused. "hold" bookings are
    // left out of "paid", or held coins would count twice.
    if (balance["paid"].get<std::int64_t>() - balance["pending"].get<std::int64_t>() < coins)
        throw Refusal(400, "not enough coins", "COINが不足しています。");
}

void Book(Service& service, const Json& userId, const Booking& booking) {
    service.database.Run(
        "INSERT INTO ledger (user_id, kind, key, title, quantity, book_time) VALUES (?, ?, ?, ?, ?, ?)",
        {userId, booking.kind, booking.key, booking.title, booking.quantity, service.Now()});
}

std::string RequireStore(const Call& call) {
    return call.OneOfOrUnset("store", {"APP_STORE", "GOOGLE_PLAY", "STORE_WEB"});
}

}  // namespace selvik::devserver
