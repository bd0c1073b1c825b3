/*
 * Replaces the pending notice with one timed ahead of the user's turn, naming the event if the
 * visit has one.
 */
#include "shell/notifications/local_notification_manager.h"

#include <fmt/format.h>

#include "platform/device/local_notifications.h"
#include "service/events/event_status.h"

namespace selvik {
namespace {

constexpr char TITLE[] = "まもなくあなたの順番です";
constexpr char BODY_FORM[] = "『{0}』まもなくあなたの順番です";

}  // namespace

void LocalNotificationManager::ReserveNotificationForWaitPersonalTalk(int remainSeconds) {
    LocalNotifications::CancelAll();
    // With 299 seconds left nothing is scheduled, with 300 the delay is 0, and with 900 it is 600.
    if (remainSeconds < NOTIFICATION_BEFORE_TIME_SEC) return;
    const auto* visit = FindComponent<IInGameMarker>();
    const auto* status = visit ? dynamic_cast<const EventStatus*>(visit->VisitStatus()) : nullptr;
    LocalNotifications::Schedule({TITLE, status ? fmt::format(BODY_FORM, status->Event->Title) : TITLE},
                                 remainSeconds - NOTIFICATION_BEFORE_TIME_SEC);
}

}  // namespace selvik
