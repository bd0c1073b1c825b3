#pragma once

#include "platform/ui/widgets/recycling_list.h"
#include "support/app.h"
#include "support/service_test.h"

namespace selvik {

/// The app with the sample account signed in, and the moves that its ticket list takes.
class Fan : public App {
public:
    /// Without `signedIn`, the fan logs in herself from the registry's screen.
    explicit Fan(std::string journey, bool signedIn = true) : App(std::move(journey)) {
        if (signedIn) SignIn(server);
    }

    /// From a cold start until the list has its rows.
    void Arrive();
    /// Until the ticket list has its rows and nothing is loading.
    void WaitForTickets();
    RecyclingList& List() { return *WaitFor("List").GetComponent<RecyclingList>(); }
    /// Wheels down the list until that event's row is in view, and gives the row.
    SceneObject& ScrollTo(const std::string& title);
    void OpenDetail(const std::string& title);
    /// From the ticket list: that event's detail and Enter, until the way to watch ("2Dで見る", "VRで見る") can be
    /// chosen.
    void OpenHowToWatch(const std::string& title, const std::string& choice);
    /// From the ticket list: that event's detail, Enter, the 2D view and, when it is new, the content, until the
    /// venue's interface is up.
    void EnterLiveByTaps(const std::string& title);
    /// The same, for a fan who comes back to the list: a tap on the tab while the list reloads can still open the
    /// other tab's detail, which has no Enter, so she closes it and goes again, three times at most.
    void EnterLiveByTapsAgain(const std::string& title);
};

}  // namespace selvik
