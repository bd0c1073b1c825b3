#include "support/fan.h"

#include "core/loading/loading_director.h"
#include "platform/render/screen.h"
#include "shell/tickets/ticket_item.h"

namespace selvik {

void Fan::Arrive() {
    Start();
    // The look for an interrupted purchase is the last thing to put up the overlay.
    WaitUntil("the tickets", [&] {
        return !server.Requests("/v1/product/*").empty() && FindComponent<TicketItem>() &&
               !FindComponent<LoadingCircle>();
    });
}

SceneObject& Fan::ScrollTo(const std::string& title) {
    WaitUntil("the list", [&] { return CanTap("所持チケット") && List().Count() > 0; });
    for (int index = 0; index < List().Count(); ++index) {
        List().JumpToRow(index);
        StepFrames();
        if (auto* label = Find(title)) {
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

}  // namespace selvik
