#pragma once

#include <ctime>

#include "platform/math/color.h"
#include "service/events/live_event.h"

namespace selvik {

struct Sprite;

/// Which list an event is shown in: that of the events on sale, or the user's own tickets.
enum class TicketViewType { Sale, Owing };

namespace DateTimeExtensions {

std::tm ToLocalTime(DateTime time);
std::string_view GetLocalizedDayOfWeek(const std::tm& localTime);

}  // namespace DateTimeExtensions

/// How an event is worded. Times are local, and one that is missing reads "未定".
namespace LiveEventExtensions {

constexpr char UNDECIDED[] = "未定";

std::shared_ptr<Sprite> GetIcon(EventType type);
std::string GetText(EventType type);
std::string GetEventDateTimeText(const LiveEvent& event, TicketViewType viewType);
/// Empty for a talk, whose date says it already.
std::string GetOpenTimeText(const LiveEvent& event);
std::string GetSetSalesTermText(const LiveEvent& event);
std::string GetDateText(const LiveEvent& event);
std::string GetLotteryResultDateText(const LiveEvent& event);
std::string GetScheduleDurationText(const LiveSchedule& slot);
std::string GetText(SalesStatus status);
Color GetColor(SalesStatus status);

}  // namespace LiveEventExtensions

}  // namespace selvik
