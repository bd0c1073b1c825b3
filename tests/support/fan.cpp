/*
 * Walks the app by taps from the ticket list to a ticket's detail and on into the venue, each
 * longer move built from shorter ones. EnterLiveByTaps goes through OpenHowToWatch, OpenDetail and
 * ScrollTo, so each step has to leave up the screen that the next one taps.
 */
#include "support/fan.h"

#include "core/loading/loading_director.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_ui_root.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "shell/tickets/ticket_item.h"

namespace selvik {

void Fan::Arrive() {
    Start();
    WaitForTickets();
}

void Fan::WaitForTickets() {
    // The look for an interrupted purchase is the last thing to put up the overlay.
    WaitUntil(
        "the tickets",
        [&] {
            // The request has to come first: until it is made, a missing overlay may only mean
            // that the overlay is still to come.
            return !server.Requests("/v1/product/*").empty() && FindComponent<TicketItem>() &&
                   !FindComponent<LoadingCircle>();
        },
        20);
}

SceneObject& Fan::ScrollTo(const std::string& title) {
    WaitUntil("the list", [&] { return CanTap("所持チケット") && List().Count() > 0; });
    for (int index = 0; index < List().Count(); ++index) {
        List().JumpToRow(index);
        StepFrames();
        if (auto* label = Find(title)) {
            // A title can be in view while the row's action is cut off at the edge. With 12 pixels
            // of it showing, the search goes on to the next index, so that OpenDetail has more
            // than 20 to tap in the middle of.
            auto& row = label->GetComponentInParent<TicketItem>()->Owner();
            if (row.Find("Card/Body/Action")->GetComponent<Box>()->VisibleScreenRect().Height() > 20) return row;
        }
    }
    throw std::runtime_error("no row shows " + title);
}

void Fan::OpenDetail(const std::string& title) {
    TapAt(ScrollTo(title).Find("Card/Body/Action")->GetComponent<Box>()->VisibleScreenRect().Center());
    WaitFor("イベント詳細");
}

void Fan::OpenHowToWatch(const std::string& title, const std::string& choice) {
    Tap("所持チケット");
    OpenDetail(title);
    Tap("入場する");
    WaitUntil("the choices", [&] { return CanTap(choice); });
}

void Fan::EnterLiveByTaps(const std::string& title) {
    OpenHowToWatch(title, "2Dで見る");
    Save("how-to-watch");
    Tap("2Dで見る");
    // The first visit brings the content; the next finds it up to date.
    const auto asked = [&] { return SeesTextContaining("データのダウンロードを開始します"); };
    const auto entered = [] {
        const auto* setupper = FindComponent<MobileRoomSetupper>();
        return setupper && setupper->IsEntered() && FindComponent<InGameUIRoot>();
    };
    // Either outcome ends this wait, so a visit without a download does not have to sit out a
    // question that never comes.
    WaitUntil("the download's question or the venue", [&] { return asked() || entered(); }, 10);
    if (asked()) {
        Save("download");
        Tap("OK");
    }
    WaitUntil("the venue's interface", [&] { return entered() && CanTap("CommentField"); }, 120);
    if (InGameOptionObject::Option()->VRType != VRType::Swipe) throw std::runtime_error("not in the swipe view");
}

void Fan::EnterLiveByTapsAgain(const std::string& title) {
    for (int attempt = 1;; ++attempt) try {
            EnterLiveByTaps(title);
            return;
        } catch (const std::runtime_error&) {
            // Failures one and two close the detail and start over from the list; the third, or
            // one with no Close to tap, passes on the original exception.
            if (attempt == 3 || !CanTap("Close")) throw;
            Tap("Close");
            WaitForTickets();
        }
}

}  // namespace selvik
