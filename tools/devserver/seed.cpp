/*
 * Fills the database with sample events, fans, an account and announcements, in one transaction.
 * ScheduleEvents runs at every start and places the events relative to the present; the rest is
 * added to a new database only. The tables must exist before the events, and the events and their
 * slots come before the entries that refer to them.
 */
#include "devserver/accounts.h"
#include "devserver/events.h"
#include "devserver/groups.h"
#include "devserver/ledger.h"
#include "devserver/sample.h"
#include "devserver/schema.h"
#include "devserver/secrets.h"

namespace selvik::devserver {
namespace {

using namespace sample;

struct SampleEvent {
    Event id;
    const char* title;
    const char* description;
    const char* cover;
    const char* type;
    int price;
    const char* assetCode;
    int contentCode;
    // Seconds from now to the start, before rounding; negative for an event that has already
    // begun.
    std::int64_t startsIn;
    /// The free seats of each slot.
    std::vector<int> seats = {500};
    const char* note = "";
};

// AddSampleAccount takes the first entry as the live it buys a ticket for, so the order matters
// there.
const SampleEvent EVENTS[] = {
    {OPEN_LIVE, "CORVI 1st LIVE「星降る夜に」",
     "CORVIの初めてのワンマンライブ。ペンライトとコメントで、一緒に最高の夜をつくりましょう。", "live", "LIVE", 500,
     "corvi", 101, -5 * MINUTE},
    {SEND_OFF_LIVE, "CORVI アンコールナイト",
     "終演後、メンバーがおひとりずつお見送りします。マイクをご用意のうえご参加ください。", "send-off", "LIVE", 800,
     "corvi", 102, -5 * MINUTE},
    {TALK,
     "LUMEN 個別トーク会",
     "LUMENとふたりきりでお話しできるトーク会です。ご希望の時間帯をお選びください。",
     "talk",
     "TALK",
     600,
     "lumen",
     201,
     -5 * MINUTE,
     {20, 20, 0, 20}},
    {LOTTERY, "LUMEN プレミアムライブ",
     "少人数だけの特別なステージです。チケットは抽選で、当選された方のみCOINをお支払いいただきます。", "lottery",
     "LIVE", 1200, "lumen", 202, 14 * DAY},
    {SOLD_OUT,
     "CORVI バースデーライブ",
     "年に一度のお祝いのステージ。たくさんのお申し込みをありがとうございました。",
     "sold-out",
     "LIVE",
     1000,
     "corvi",
     101,
     7 * DAY,
     {0}},
    {WITH_NOTE,
     "LUMEN 月あかりトークライブ",
     "歌とおしゃべりでお届けする、ゆったりとした夜のひとときです。",
     "note",
     "TALK_LIVE",
     300,
     "lumen",
     202,
     2 * DAY,
     {500},
     "本公演は収録され、後日配信される場合があります。\nお申し込み後のキャンセルはできません。"},
    {ENDED_LIVE, "CORVI プレデビューライブ", "チケットの価格を終演後にお決めいただける公演です。", "ended", "LIVE", 0,
     "corvi", 101, -3 * DAY},
};

// Done at every start, so that the live is open however old the data folder is.
void ScheduleEvents(Service& service) {
    const std::int64_t now = service.Now();
    for (const SampleEvent& event : EVENTS) {
        // Starts are rounded down, to five minutes for what is running and to the hour otherwise.
        // At 12:03, an offset of -5 minutes gives 11:58 and so 11:55; a running event has thus
        // been on for at least five minutes and less than ten.
        const std::int64_t grid = event.startsIn < 0 && event.id != ENDED_LIVE ? 5 * MINUTE : HOUR;
        const std::int64_t start = (now + event.startsIn) / grid * grid;
        const bool isLottery = event.id == LOTTERY, isOver = event.id == ENDED_LIVE;
        // The lottery stops selling 7 days before its start and draws a day later. Events already
        // begun sell until a day after their start, which leaves the running ones on sale but is
        // long past for the one that began 3 days ago. The others stop an hour before.
        const std::int64_t salesEnd = isLottery ? start - 7 * DAY : event.startsIn < 0 ? start + DAY : start - HOUR;
        // REPLACE deletes the old row and inserts a new one, so a column that is not listed goes
        // back to its default. That resets `sendoff_start_time` to null, and a send-off opened in
        // an earlier run is closed again. An empty Json stores null, as for the lottery time of an
        // event without a lottery.
        service.database.Run(
            "REPLACE INTO events (id, title, description, cover_image_url, type, price, asset_code, content_code, "
            "purchase_note, have_lottery, have_sendoff, hearts, sales_start_time, sales_end_time, lottery_time, "
            "open_time, start_time, end_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {event.id, event.title, event.description, fmt::format("/pictures/cover-{}.png", event.cover), event.type,
             event.price, event.assetCode, event.contentCode, event.note, isLottery, event.id == SEND_OFF_LIVE,
             event.id == OPEN_LIVE ? 12'800 : 0, start - 15 * DAY, salesEnd, isLottery ? Json(salesEnd + DAY) : Json(),
             start - 30 * MINUTE, start, isOver ? Json(start + HOUR) : Json()});
        for (int slot = 0; const int seats : event.seats) {
            // Computed before `++slot`, so the first slot begins with the event. The talk, event
            // 3, gets slots 31 to 34, an hour apart.
            const std::int64_t slotStart = start + slot * HOUR;
            // Also puts the seats, the queue number, the interval and the message of the slot back
            // to their initial values. Entries hold the slot's id without a foreign key, so
            // replacing the row does not delete them.
            service.database.Run(
                "REPLACE INTO slots (id, event_id, scheduled_start_time, scheduled_end_time, seats_left) "
                "VALUES (?, ?, ?, ?, ?)",
                {SlotId(event.id, ++slot), event.id, slotStart, slotStart + HOUR, seats});
        }
    }
}

// The ledger accepts each pair of kind and key once, so every fan's welcome grant needs a key of
// its own, such as "welcome-fan-1".
void AddOtherFans(Service& service) {
    constexpr std::int64_t OTHER_FANS_COINS = 100'000;
    const std::pair<const char*, const char*> NAMES[] = {{"みかづき", "みかづき"}, {"ソラ", "そら"},
                                                         {"こはる", "こはる"},     {"流星", "りゅうせい"},
                                                         {"Nagi", "なぎ"},         {"あおい", "あおい"}};
    for (int number = 0; const auto& [name, kana] : NAMES) {
        const std::string selvikId = fmt::format("fan-{}", ++number);
        const Json id = CreateUser(service.database, selvikId, selvikId + "@selvik.example", "", name, kana)["id"];
        service.database.Run("UPDATE users SET icon_url = ? WHERE id = ?",
                             {fmt::format("/pictures/icon-{}.png", number), id});
        // Without a second argument SlotId means slot 1, so for the talk all of them queue in its
        // first slot.
        for (const Event event : {OPEN_LIVE, SEND_OFF_LIVE, TALK}) AddEntry(service, id, SlotId(event));
        // For the gifts that they send in the rooms.
        Book(service, id, {"grant", "welcome-" + selvikId, "はじめてボーナス", OTHER_FANS_COINS});
        // The first three fans comment, with 300, 100 and 50 coins. `number` counts from 1 here,
        // and this limit keeps the index inside the array.
        if (number <= 3)
            service.database.Run("INSERT INTO comments (user_id, event_id, body, price) VALUES (?, ?, ?, ?)",
                                 {id, OPEN_LIVE, "応援しています！", std::array{300, 100, 50}[number - 1]});
    }
}

void AddSampleAccount(Service& service) {
    const std::string hash = HashPassword(service.options.samplePassword, service.options.hashRounds);
    const Json id = CreateUser(service.database, SELVIK_ID, EMAIL, hash, NICKNAME, NICKNAME)["id"];
    service.database.Run("UPDATE users SET special_message = '来てくれてありがとう！' WHERE id = ?", {id});
    const SampleEvent& live = EVENTS[0];
    // The grant includes the ticket's price, so the account ends with exactly COINS: 3000 + 500 -
    // 500. It is booked first, so the sum does not go below zero in between.
    Book(service, id, {"grant", "welcome", "はじめてボーナス", COINS + live.price});
    Book(service, id, {"ticket", std::to_string(AddEntry(service, id, SlotId(live.id))), live.title, -live.price});
}

void AddAnnouncements(Service& service) {
    const std::pair<const char*, const char*> ANNOUNCEMENTS[] = {
        {"Selvikへようこそ",
         "Selvikは、どこからでも参加できるバーチャルライブ会場です。\nVRでも2Dでも、お好きなスタイルでお楽しみください"
         "。"},
        {"LUMEN 個別トーク会の受付を開始しました",
         "チケット一覧から、ご希望の時間帯をお選びいただけます。\nご参加の前に、マイクの確認をお願いいたします。"},
        {"CORVI 1st LIVE「星降る夜に」開催中",
         "ただいま開場しております。\nチケットをお持ちの方は、チケットの詳細からご入場ください。"}};
    // `age` drops to 2, 1 and 0, so the texts are dated 6 days, 3 days and no days before an hour
    // ago; the last one listed is the newest.
    for (std::int64_t age = std::size(ANNOUNCEMENTS); const auto& [title, article] : ANNOUNCEMENTS)
        service.database.Run("INSERT INTO announces (title, article, publish_time) VALUES (?, ?, ?)",
                             {title, article, service.Now() - HOUR - --age * 3 * DAY});
}

}  // namespace

void Seed(Service& service) {
    Database& database = service.database;
    database.Transact([&] {
        // A database without any schema entry counts as new. It must be read before the script
        // runs, which would make it look used.
        const bool isFresh = database.Number("SELECT count(*) FROM sqlite_schema") == 0;
        if (isFresh) database.RunScript(SCHEMA);
        // Stands before the return so that an existing data folder gets fresh times too, while its
        // users, entries and bookings stay as they are.
        ScheduleEvents(service);
        if (!isFresh) return;
        database.Run("INSERT INTO terms (change_time) VALUES (?)", {service.Now() - 90 * DAY});
        database.Run("INSERT INTO serial_codes (code, event_id) VALUES ('MOONLIGHT', ?)", {WITH_NOTE});
        AddOtherFans(service);
        AddSampleAccount(service);
        AddAnnouncements(service);
    });
}

}  // namespace selvik::devserver
