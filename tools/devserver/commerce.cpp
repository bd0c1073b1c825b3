/*
 * Sells coins and settles what users pay for events, with the ledger as the record of each change.
 * Purchases and offer payments go through `Book`, and replies take the resulting amount from
 * `Balance`. The product table feeds both the list sent to the client and a catalog file that
 * stands for the store's side. An offer is a row whose amount is NULL until the user answers it.
 * `AddCommerce` sets the knob and the file's path, writes the catalog and registers the operations
 * and controls.
 */
#include "devserver/events.h"
#include "devserver/groups.h"
#include "devserver/ledger.h"
#include "devserver/secrets.h"
#include "platform/base/files.h"

namespace selvik::devserver {
namespace {

struct Product {
    int id;
    std::string_view storeId;
    int coins;
    int yen;
};

// Both ids must stay unique: `Purchase` searches by store id, `PaymentForm` by number, and each
// takes the first match.
constexpr Product PRODUCTS[] = {{1, "coin_120", 120, 120},
                                {2, "coin_500", 500, 490},
                                {3, "coin_1000", 1000, 980},
                                {4, "coin_3000", 3000, 2940},
                                {5, "coin_5000", 5000, 4900}};
// `PayOffer` accepts these amounts and 0. The default price in `GetOffer` is written out there and
// should remain one of them.
constexpr std::array OFFER_PRICES = {100, 300, 500, 1000, 2000};

Json ListProducts(Call& call) {
    const std::string store = RequireStore(call);
    Json products = Json::array();
    for (const Product& product : PRODUCTS) {
        // The knob is an array of store ids. It hides a product from this list only; the store
        // catalog and `PaymentForm` do not look at it.
        if (std::ranges::count(call.service.knobs["delisted_products"], Json(product.storeId)) > 0) continue;
        products.push_back({{"id", product.id},
                            {"product_id", product.storeId},
                            {"store", store},
                            {"quantity", product.coins},
                            {"price", product.yen}});
        // Without a store the member is left out, not sent as an empty text.
        if (store.empty()) products.back().erase("store");
    }
    return {{"products", products}};
}

// The payload is "PRODUCT:TRANSACTION:BUYER". The coins go to the buyer, whoever is signed in on the device by now,
// and also for a product that has been delisted since.
Json Purchase(Call& call) {
    RequireStore(call);
    const std::string payload = call.Text("payload");
    // Cutting at the first and the last colon lets the transaction contain colons itself:
    // "coin_500:a:b:xyz" gives product "coin_500", transaction "a:b" and buyer "xyz".
    const auto first = payload.find(':'), last = payload.rfind(':');
    const auto product = std::ranges::find(PRODUCTS, payload.substr(0, first), &Product::storeId);
    // 0 stands for no such user and is refused below.
    const auto buyer = call.database.Number("SELECT id FROM users WHERE selvik_id = ?", {payload.substr(last + 1)});
    if (product == std::end(PRODUCTS) || buyer == 0 || last <= first + 1)
        throw Refusal(400, "invalid receipt", "購入情報を確認できませんでした。");

    // For "coin_120:T1:xyz" the colons are at 8 and 11, so this takes 2 characters from 9 on:
    // "T1". An empty transaction was refused above, because it could not tell one purchase from
    // another.
    const std::string transaction = payload.substr(first + 1, last - first - 1);
    // The transaction is the key that makes a purchase count once. A receipt sent again books
    // nothing but still gets a normal reply, so the client may repeat it.
    if (call.database.Number("SELECT 1 FROM ledger WHERE kind = 'receipt' AND key = ?", {transaction}) == 0)
        Book(call.service, buyer, {"receipt", transaction, "COIN購入", product->coins});
    // The balance of the signed-in user, which does not change if the coins went to another buyer.
    return Balance(call.database, call.user["id"]);
}

Json PaymentForm(Call& call) {
    const auto product = std::ranges::find(PRODUCTS, call.Integer("product_id"), &Product::id);
    if (product == std::end(PRODUCTS)) throw Refusal::NotFound("product");
    // `id` carries the price in yen as text, "490" for product 2, and not the product's number.
    Json form = {{"trading_id", NewToken()},
                 {"id", std::to_string(product->yen)},
                 {"merchant_name", "Selvik"},
                 {"payment_detail", fmt::format("{} COIN", product->coins)},
                 {"customer_id", call.user["selvik_id"]},
                 {"return_url", call.service.url},
                 {"stop_return_url", call.service.url}};
    // These members go out as empty texts, so that the form has them all even though nothing here
    // fills them.
    for (const char* unused : {"payment_type",
                               "fix_params",
                               "hc",
                               "seq_merchant_id",
                               "payment_detail_kana",
                               "payment_term_day",
                               "payment_term_min",
                               "banner_url",
                               "free_memo",
                               "copy_right",
                               "customer_family_name",
                               "customer_name",
                               "customer_family_name_kana",
                               "customer_name_kana",
                               "isbtob",
                               "site_id",
                               "company_name",
                               "finish_disable",
                               "payment_class",
                               "use_card_conf_number",
                               "stock_card_mode",
                               "threedsecure_ryaku",
                               "sales_flg",
                               "appendix"})
        form[unused] = "";
    return form;
}

Json History(Call& call) {
    RequireStore(call);
    // The negated id makes ascending order put the newest booking first: ids 7, 8 and 9 become -9,
    // -8 and -7.
    const auto lines =
        call.database.Rows("SELECT *, -id AS cursor FROM ledger WHERE user_id = ? ORDER BY cursor", {call.user["id"]});
    return call.Page("histories", lines, [&](const Json& line) {
        Json history = call.service.Wire(line, {"title", "quantity"});
        history["date"] = JapanTime(line["book_time"], "%Y/%m/%d %H:%M");
        return history;
    });
}

// The common entry to reading and paying an offer, so both refuse in the same way: 404 if this
// user has none for the event, 409 once it is answered. The title and picture come from the event.
Json OpenOffer(const Call& call) {
    Json offer = call.database.Row(
        "SELECT offers.*, title, cover_image_url FROM offers JOIN events ON events.id = event_id "
        "WHERE user_id = ? AND event_id = ?",
        {call.user["id"], call.Integer("event_id")});
    if (offer.is_null()) throw Refusal::NotFound("offer");
    // An amount of 0 is an answer too, so the test is for NULL and not for zero.
    if (!offer["amount"].is_null()) throw Refusal(409, "already answered", "このイベントのお支払いは完了しています。");
    return offer;
}

Json GetOffer(Call& call) {
    const Json offer = OpenOffer(call);
    return {{"event_id", offer["event_id"]},
            {"event_title", offer["title"]},
            {"title", "ご来場ありがとうございました"},
            {"body", "ライブはお楽しみいただけましたか？\nチケットの価格は、あなたがお決めください。"},
            {"image_url", call.service.Absolute(offer["cover_image_url"])},
            {"coin_prices", OFFER_PRICES},
            {"default_price", 500},
            {"positive_image_url", call.service.Absolute("/pictures/offer-positive.png")},
            {"negative_image_url", call.service.Absolute("/pictures/offer-negative.png")},
            {"thankyou_message", "応援ありがとうございます！\n次のステージでお会いしましょう。"},
            {"thankyou_image_url", call.service.Absolute("/pictures/offer-thanks.png")}};
}

Json PayOffer(Call& call) {
    const Json offer = OpenOffer(call);
    const std::int64_t amount = call.Integer("amount");
    // Paying nothing is allowed: it skips the price check and the booking, but is still stored
    // below and so closes the offer.
    if (amount != 0) {
        if (std::ranges::count(OFFER_PRICES, amount) == 0) throw Refusal::BadField("amount", "選択できない金額です。");
        // Must precede the booking, so that a user with too few coins is refused before anything
        // is written.
        RequireCoins(call.database, call.user["id"], amount);
        // Booked as a negative quantity, under the offer's id as key.
        Book(call.service, call.user["id"], {"offer", Dump(offer["id"]), offer["title"], -amount});
    }
    call.database.Run("UPDATE offers SET amount = ? WHERE id = ?", {amount, offer["id"]});
    return {{"event_id", offer["event_id"]},
            {"amount", amount},
            {"point_balance", Balance(call.database, call.user["id"])}};
}

/// The store's side of the products, which the client's store reads. `catalog` has what else the file is to say.
void WriteStoreCatalog(const Service& service, Json catalog) {
    // Every product is written, whatever the client's list shows, since a delisted one can still
    // be bought with an older receipt.
    for (const Product& product : PRODUCTS) {
        auto yen = std::to_string(product.yen);
        // Puts in one thousands separator: "2940" becomes "2,940" and "490" stays as it is. That
        // is enough for prices below a million.
        if (yen.size() > 3) yen.insert(yen.size() - 3, ",");
        catalog["products"][std::string(product.storeId)] = {{"title", fmt::format("Selvik {} COIN", product.coins)},
                                                             {"priceText", "¥" + yen},
                                                             {"price", product.yen},
                                                             {"currencyCode", "JPY"}};
    }
    WriteFileAtomically(service.settings.at("storeCatalogFile"), Dump(catalog));
}

void AddControls(Service& service) {
    service.AddControl("fail_store", [](Call& call) {
        // Only reasons that are given get a member. As the file is written as a whole, a call
        // without reasons clears earlier failures.
        Json failures = Json::object();
        if (const auto reason = call.body.value("initialization", ""); !reason.empty())
            failures["initializationFailure"] = reason;
        if (const auto reason = call.body.value("purchase", ""); !reason.empty()) failures["purchaseFailure"] = reason;
        WriteStoreCatalog(call.service, failures);
        return Json();
    });
    service.AddControl("ledger", [](Call& call) {
        Json ledger = Balance(call.database, call.user["id"]);
        ledger["bookings"] = call.database.Rows(
            "SELECT kind, key, title, quantity FROM ledger WHERE user_id = ? ORDER BY id", {call.user["id"]});
        return ledger;
    });
    service.AddControl("set_coins", [](Call& call) {
        // Books the difference, because the ledger takes changes and not totals: with 120 paid
        // coins, a wish for 300 books 180 and a wish for 50 books -70. The new token as key keeps
        // each adjustment a booking of its own.
        const std::int64_t paid = Balance(call.database, call.user["id"])["paid"];
        Book(call.service, call.user["id"], {"grant", NewToken(), "残高の調整", call.Integer("coins") - paid});
        return Json();
    });
    service.AddControl("add_history", [](Call& call) {
        // Each line also adds 1 coin, so a count of 3 raises the balance by 3.
        for (std::int64_t line = 1; line <= call.Integer("count"); ++line)
            Book(call.service, call.user["id"], {"grant", NewToken(), fmt::format("ログインボーナス {}日目", line), 1});
        return Json();
    });
    service.AddControl("open_offer", [](Call& call) {
        const Json event = RequireEvent(call);
        // Removing the old row first lets an answered offer be opened again; the new one names no
        // amount, which is what `OpenOffer` looks for.
        call.database.Run("DELETE FROM offers WHERE user_id = ? AND event_id = ?", {call.user["id"], event["id"]});
        call.database.Run("INSERT INTO offers (user_id, event_id) VALUES (?, ?)", {call.user["id"], event["id"]});
        return Json();
    });
}

}  // namespace

void AddCommerce(Service& service) {
    service.knobs["delisted_products"] = Json::array();
    // Has to be set before `WriteStoreCatalog`, whose `at` throws for a missing setting. An
    // absolute path can be read from any working folder.
    service.settings["storeCatalogFile"] = std::filesystem::absolute(service.options.dataFolder / "store_catalog.json");
    WriteStoreCatalog(service, Json::object());

    service.AddOperation("/v1/product/list", Service::SignedIn, ListProducts);
    service.AddOperation("/v1/product/purchase", Service::SignedIn, Purchase);
    service.AddOperation("/v1/product/create_payment_request_parameter", Service::SignedIn, PaymentForm);
    service.AddOperation("/v1/point/histories", Service::SignedIn, History);
    service.AddOperation("/v1/user_pricing/get", Service::SignedIn, GetOffer);
    service.AddOperation("/v1/user_pricing/pay", Service::SignedIn, PayOffer);
    AddControls(service);
}

}  // namespace selvik::devserver
