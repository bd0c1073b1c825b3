/*
 * Checks, by stepping time on a fake device, that the notice of a personal talk comes 300 seconds
 * ahead of the turn and that a new reservation replaces the earlier one.
 */
#include "shell/notifications/local_notification_manager.h"

#include <gmock/gmock.h>

#include "service/events/event_status.h"
#include "support/fake_device.h"
#include "support/frames.h"

namespace selvik {
namespace {

// Marks the scene as a visit to an event, whose title appears in the notice.
struct Visit : Component, IInGameMarker {
    const IEventStatus* VisitStatus() const override { return &status; }

    EventStatus status{std::make_shared<LiveEvent>(EventFacts{.Title = "トーク会"}), {}, {}, {}, {}};
};

TEST(TurnNotice, ComesFiveMinutesAheadAndOnlyTheLastReservationCounts) {
    StepFrames();
    SceneObject::Create("Visit").AddComponent<Visit>();
    auto& manager = LocalNotificationManager::Instance();
    const auto& shown = FakeDevice::Current().notifications;

    // Alone, 301 would be due after 1 second. The 299 that follows replaces it and is itself under
    // 300, so nothing shows.
    manager.ReserveNotificationForWaitPersonalTalk(301);
    manager.ReserveNotificationForWaitPersonalTalk(299);
    StepSeconds(2);
    manager.ReserveNotificationForWaitPersonalTalk(301);
    // Due after 3 seconds: nothing at 2, one notice at 4.
    manager.ReserveNotificationForWaitPersonalTalk(303);
    StepSeconds(2);
    EXPECT_TRUE(shown.empty());
    StepSeconds(2);
    EXPECT_THAT(shown,
                testing::ElementsAre(Notification{"まもなくあなたの順番です", "『トーク会』まもなくあなたの順番です"}));
}

}  // namespace

}  // namespace selvik
