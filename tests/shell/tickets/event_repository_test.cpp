#include "shell/tickets/event_repository.h"

#include <gtest/gtest.h>

#include "support/service_test.h"

namespace selvik {
namespace {

using EventListsThread = ServiceTest;

// A reply without its list is a failure, not a list without rows.
TEST_F(EventListsThread, AReplyThatLacksItsListFails) {
    SignIn();
    const struct {
        const char* path;
        Observable<EventPage> list;
    } rows[] = {{"/v1/event/list", EventRepository().GetEvents(false, "")},
                {"/v1/event/list_tickets", EventRepository().GetTickets("")}};
    for (const auto& [path, list] : rows) {
        EXPECT_FALSE(Await(list).events.empty()) << path;
        server.Malform(path, "", R"({"next_page_token": ""})");
        FailureOf(list);
    }
}

}  // namespace
}  // namespace selvik
