#pragma once

#include "platform/ui/widgets/recycling_list.h"
#include "support/app.h"
#include "support/service_test.h"

namespace selvik {

/// The app with the sample account signed in, and the moves that its ticket list takes.
class Fan : public App {
public:
    explicit Fan(std::string journey) : App(std::move(journey)) { SignIn(server); }

    /// From a cold start until the list has its rows.
    void Arrive();
    RecyclingList& List() { return *WaitFor("List").GetComponent<RecyclingList>(); }
    /// Wheels down the list until that event's row is in view, and gives the row.
    SceneObject& ScrollTo(const std::string& title);
    void OpenDetail(const std::string& title);
};

}  // namespace selvik
