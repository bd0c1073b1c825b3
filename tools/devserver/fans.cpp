/*
 * Plays the audience of a room from a table of timed acts. The constructor staggers the acts and
 * loads the fans, and Tick performs what is due with a fan picked at random for each act. The acts
 * make up a body and send it through Perform, which adds the event and slot and keeps a failure
 * from stopping the others.
 */
#include "devserver/fans.h"

#include <spdlog/spdlog.h>

namespace selvik::devserver {
namespace {

constexpr const char* PHRASES[] = {
    "最高！",      "かわいい〜！",           "今日も来たよ！",       "この曲大好き",
    "歌声きれい…", "ペンライト振ってます！", "うちわ作ってきました", "ダンスかっこいい！",
    "泣きそう…",   "ありがとう！",           "声出していこう！",     "次の曲も楽しみ"};
constexpr const char* GIFT_TEXTS[] = {"いつも応援しています！", "素敵なライブをありがとう", ""};
constexpr std::int32_t GIFT_PRICES[] = {50, 100};
// The distributions include both bounds, hence the - 1 where these serve as sizes: stamp codes run
// from 0 to 7, penlights from 1 to 5.
constexpr int STAMPS = 8, PENLIGHT_COLORS = 5;

}  // namespace

ScriptedFans::ScriptedFans(Service& service, RoomId roomId, std::uint64_t now)
    : service(service),
      slotId(roomId.Slot()),
      acts{{COMMENT_MS, 0, &ScriptedFans::Comment},
           {STAMP_MS, 0, &ScriptedFans::Stamp},
           {HEART_MS, 0, &ScriptedFans::Hearts},
           {GIFT_MS, 0, &ScriptedFans::Gift},
           {PENLIGHT_MS, 0, &ScriptedFans::Penlight}},
      random(static_cast<std::mt19937::result_type>(roomId.Value())) {
    // Half a period on top of the common delay keeps the acts apart: the first heart is due after
    // 6 seconds, the first comment after 6.5 and the first gift after 20.
    for (auto& act : acts) act.next = now + FIRST_MS + act.every / 2;
    service.database.Transact([&] {
        eventId = service.database.Number("SELECT event_id FROM slots WHERE id = ?", {slotId});
        fans = service.database.Rows(
            "SELECT users.* FROM tickets JOIN users ON users.id = user_id "
            "WHERE slot_id = ? AND selvik_id LIKE 'fan-%' ORDER BY users.id",
            {slotId});
    });
}

void ScriptedFans::Configure(bool paused, int commentsPerSecond) {
    this->paused = paused;
    this->commentsPerSecond = commentsPerSecond;
}

void ScriptedFans::Tick(std::uint64_t now) {
    // The due times stand still during a pause, so the acts that fell due meanwhile are performed
    // on the first tick after it.
    if (paused || fans.empty()) return;
    for (auto& act : acts) {
        const bool comments = act.perform == &ScriptedFans::Comment;
        // A rate above 1000 gives 0 here, which is why the division below uses at least 1.
        const std::uint64_t every = comments && commentsPerSecond > 0 ? 1000 / commentsPerSecond : act.every;
        if (now < act.next) continue;
        // A fast pace makes up for the comments of a late turn, up to a second's worth.
        const int count =
            comments && commentsPerSecond > 0
                ? static_cast<int>(std::min<std::uint64_t>((now - act.next) / std::max<std::uint64_t>(every, 1) + 1,
                                                           static_cast<std::uint64_t>(commentsPerSecond)))
                : 1;
        // At 20 comments a second the pace is 50 ms. A tick 120 ms late makes 120 / 50 + 1 = 3
        // comments, and a tick ten seconds late stops at 20.
        for (int i = 0; i < count; ++i)
            (this->*act.perform)(fans[std::uniform_int_distribution<std::size_t>(0, fans.size() - 1)(random)]);
        // Comments may be due again at once, but the other acts wait at least half a period from
        // now. Hearts due at 10,000 and performed at 10,100 come next at 12,000; performed at
        // 15,000, they come at 16,000 instead of catching up.
        act.next = std::max(act.next + every * static_cast<std::uint64_t>(count), now + (comments ? 0 : every / 2));
    }
}

void ScriptedFans::Perform(const std::string& path, const Json& fan, Json body) {
    body["event_id"] = eventId;
    body["event_schedule_id"] = slotId;
    try {
        service.Perform(path, fan, std::move(body));
    } catch (const std::exception& error) {
        spdlog::debug("a scripted fan's {} failed: {}", path, error.what());
    }
}

void ScriptedFans::Comment(const Json& fan) {
    const auto phrase = PHRASES[std::uniform_int_distribution<std::size_t>(0, std::size(PHRASES) - 1)(random)];
    Perform("/v1/interaction/create_comment", fan, {{"body", phrase}});
}

void ScriptedFans::Stamp(const Json& fan) {
    Perform("/v1/interaction/create_stamp", fan,
            {{"stamp_code", std::uniform_int_distribution(0, STAMPS - 1)(random)}});
}

void ScriptedFans::Hearts(const Json& fan) {
    Perform("/v1/interaction/create_heart", fan, {{"quantity", std::uniform_int_distribution(1, 25)(random)}});
}

void ScriptedFans::Gift(const Json& fan) {
    const auto text = GIFT_TEXTS[std::uniform_int_distribution<std::size_t>(0, std::size(GIFT_TEXTS) - 1)(random)];
    const auto price = GIFT_PRICES[std::uniform_int_distribution<std::size_t>(0, std::size(GIFT_PRICES) - 1)(random)];
    Perform("/v1/interaction/create_gift_comment", fan, {{"body", text}, {"price", price}});
}

void ScriptedFans::Penlight(const Json& fan) {
    Perform("/v1/event/set_audience_params", fan,
            {{"type", "FOR_EVENT"}, {"penlight", std::uniform_int_distribution(1, PENLIGHT_COLORS)(random)}});
}

}  // namespace selvik::devserver
