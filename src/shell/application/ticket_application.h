#pragma once

#include "service/events/live_event.h"

namespace selvik {

/// Leads from the entry button through the purchase note and the choice of a slot, where the event has them, to the
/// confirmation. The outcome is written into `event`.
void StartTicketApplication(std::shared_ptr<LiveEvent> event);

}  // namespace selvik
