#include "support/main_road.h"

#include "core/loading/loading_director.h"
#include "core/popups/base_popup.h"
#include "core/popups/popup_director.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/base/clock.h"
#include "platform/scene/search.h"
#include "platform/ui/box.h"
#include "platform/ui/label.h"
#include "platform/video/video_player.h"
#include "shell/sign_in/agreement_scene.h"
#include "shell/sign_in/registry_select_scene.h"
#include "shell/tickets/ticket_item.h"

namespace selvik {
namespace {

constexpr char GIFT_TEXT[] = "届きますように";
/// What every message of the app's about a failure says in some form.
constexpr std::string_view TROUBLE_WORDS[] = {"エラー", "失敗", "見つかりません"};
constexpr std::string_view RETRIES[] = {"再試行", "再送信"};
/// Past these seconds of frames, a wait holds the clock back while the service is slow, so that the app's own
/// time-outs keep to what they would be on a phone. The deadlines are in frame time.
constexpr double FULL_SPEED = 3;

bool IsLoading() { return FindComponent<LoadingCircle>() != nullptr; }

bool GiftLogged() {
    return std::ranges::any_of(CommentCache::Data()->list, [](const auto& row) { return row->Comment == GIFT_TEXT; });
}

bool MoviePlays() {
    const auto* movie = FindComponent<VideoPlayer>();
    return movie && movie->IsPlaying() && movie->Time() > 0.5;
}

}  // namespace

MainRoad::MainRoad(Fan& fan) : fan(fan) { fan.server.ChangeEvent(sample::SEND_OFF_LIVE, R"({"have_sendoff": false})"); }

std::optional<std::string> MainRoad::ErrorShown() const {
    // A popup's text is the one that counts while it is up: what it covers may still say what went wrong before.
    std::vector<std::string> texts;
    // The popups stand side by side in the order in which they came.
    const auto popups = FindComponents<BasePopup>();
    const auto front =
        std::ranges::max_element(popups, {}, [](const BasePopup* popup) { return popup->Owner().SiblingIndex(); });
    if (front != popups.end())
        (*front)->Owner().Walk(Inactive::Skip, [&](const SceneObject& object) {
            if (const auto* label = object.GetComponent<Label>(); label && label->IsEnabled())
                texts.push_back(label->Text());
        });
    else
        texts = fan.VisibleTexts();
    for (const std::string& text : texts)
        for (const std::string_view word : TROUBLE_WORDS)
            if (text.find(word) != std::string::npos) return text;
    return {};
}

bool MainRoad::Stop(const char* leg, std::string shown) {
    stoppedAt = leg;
    message = std::move(shown);
    return false;
}

bool MainRoad::Reach(const char* leg, const std::function<bool()>& arrived, double seconds) {
    const double deadline = Clock::Time() + seconds;
    for (;;) {
        std::optional<std::string> error;
        const auto settled = [&] { return arrived() || (error = ErrorShown()) || Clock::Time() > deadline; };
        if (!StepUntil(settled, FULL_SPEED)) return Stop(leg);
        if (arrived()) return true;
        if (!error) return Stop(leg);
        // The message may come before the popup that offers to try again.
        const auto retry = [&] {
            return std::ranges::find_if(RETRIES, [&](std::string_view button) { return fan.CanTap(button); });
        };
        const double patience = Clock::Time() + 2;
        if (retried || !StepUntil([&] { return retry() != std::end(RETRIES) || Clock::Time() > patience; }) ||
            retry() == std::end(RETRIES))
            return Stop(leg, *error);
        retried = true;
        fan.Tap(*retry());
        // The message is still to be read while its popup closes.
        const double closing = Clock::Time() + 2;
        if (!StepUntil([&] { return !ErrorShown() || Clock::Time() > closing; })) return Stop(leg, *error);
    }
}

bool MainRoad::TapAndReach(const char* leg, std::string_view element, const std::function<bool()>& arrived,
                           double seconds) {
    if (!Reach(leg, [&] { return fan.CanTap(element); })) return false;
    fan.Tap(element);
    return Reach(leg, arrived, seconds);
}

bool MainRoad::TapTicketRow() {
    auto* label = fan.Find(LIVE);
    for (int index = 0; !label && index < fan.List().Count(); ++index) {
        fan.List().JumpToRow(index);
        StepFrames();
        label = fan.Find(LIVE);
    }
    if (!label) return false;
    auto& action = *label->GetComponentInParent<TicketItem>()->Owner().Find("Card/Body/Action");
    fan.TapAt(action.GetComponent<Box>()->VisibleScreenRect().Center());
    return true;
}

bool MainRoad::Run() {
    const auto rows = [&] { return FindComponent<TicketItem>() && !IsLoading() && fan.CanTap("所持チケット"); };
    const auto detail = [&](const char* button) {
        return [this, button] { return fan.Sees("イベント詳細") && fan.CanTap(button); };
    };
    const auto noPopup = [] { return !PopupDirector::Instance().IsShowPopup(); };
    const auto entered = [&] {
        const auto* setupper = FindComponent<MobileRoomSetupper>();
        return setupper && setupper->IsEntered() && fan.CanTap("CommentField");
    };
    const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };

    fan.Start();
    // The fan watches the registry's movie for a moment before she logs in.
    const double moment = Clock::Time() + 5;
    if (!StepUntil([&] { return MoviePlays() || Clock::Time() > moment; }, FULL_SPEED)) return Stop("the movie");
    if (!TapAndReach("the login", "ログイン", [&] { return fan.CanTap("ログインする"); }, 20)) return false;
    for (const auto& [field, text] : {std::pair{"Mail", sample::EMAIL}, {"Password", DevServer::PASSWORD}}) {
        fan.Tap(field);
        fan.PressKey(Key::SelectAll);
        fan.Type(text);
    }
    // The store's products are the last of what the main scene asks for at first. When the app cannot tell whether
    // the terms were agreed to, it asks for agreement; when the sign-in's content did not come, it goes back to the
    // start.
    const auto tickets = [&] { return rows() && !fan.server.Requests("/v1/product/*").empty(); };
    const auto terms = [&] { return FindComponent<AgreementSceneController>() && fan.CanTap("Check"); };
    const auto backAtTheStart = [&] { return FindComponent<RegistrySelectSceneController>() != nullptr; };
    if (!TapAndReach(
            "the tickets on sale", "ログインする", [&] { return tickets() || terms() || backAtTheStart(); }, 20))
        return false;
    if (backAtTheStart()) return Stop("the tickets on sale", "back at the start");
    if (terms()) {
        fan.Tap("Check");
        if (!TapAndReach("the tickets on sale", "同意してはじめる", tickets, 20)) return false;
    }

    if (!TapTicketRow()) return Stop("the row on sale");
    if (!Reach("the detail on sale", detail("Entry"))) return false;
    if (!TapAndReach("the confirmation", "Entry", [&] { return fan.CanTap("申し込む"); })) return false;
    if (!TapAndReach("the application", "申し込む", [&] { return fan.SeesTextContaining("お申し込みが完了しました"); }))
        return false;
    if (!TapAndReach("the bought ticket", "OK", [&] { return noPopup() && fan.Sees("購入済み"); })) return false;

    fan.PressBack();
    if (!TapAndReach("the own tickets", "所持チケット", rows)) return false;
    if (!TapTicketRow()) return Stop("the own row");
    if (!Reach("the own detail", detail("入場する"))) return false;
    if (!TapAndReach("the ways to watch", "入場する", [&] { return fan.CanTap("2Dで見る"); })) return false;
    if (!TapAndReach("the content", "2Dで見る", [&] { return asked() || entered(); })) return false;
    // A download that failed and is tried again asks again.
    for (int question = 0; !entered(); ++question) {
        if (question == 3) return Stop("the venue", "the download's question again and again");
        if (asked() && !TapAndReach("the download", "OK", [&] { return !asked(); })) return false;
        if (!Reach("the venue", [&] { return asked() || entered(); }, 60)) return false;
    }

    if (!TapAndReach("the prices", "GiftButton", [&] { return fan.CanTap("Price1"); })) return false;
    if (!TapAndReach("the gift's text", "Price1", [&] { return fan.CanTap("Field"); })) return false;
    fan.Tap("Field");
    fan.Type(GIFT_TEXT);
    return TapAndReach("the sent gift", "送信する", [&] { return GiftLogged() && noPopup(); });
}

}  // namespace selvik
