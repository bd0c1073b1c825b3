/*
 * Declares the mappers for the status of an event under way. One template serves both queues,
 * whose models have the same three members.
 */
#pragma once

#include "api/models/event_status.h"
#include "service/events/event_status.h"

namespace selvik {

struct EventStatusMapper {
    /// Throws `std::invalid_argument` when its event cannot be mapped.
    static std::shared_ptr<EventStatus> Map(const api::SelvikEventStatus& status);
};

struct EventRoomMapper {
    static std::optional<EventRoom> Map(const std::optional<api::EventStatusEventRoom>& room);
};

template <class Model>
struct QueueStatusMapper {
    static std::optional<QueueStatus> Map(const std::optional<Model>& queue) {
        // Stays empty, so that `EventStatus` can tell a missing queue from one that has not
        // started.
        if (!queue) return std::nullopt;
        // Filled by position, so the order must follow the fields of `QueueStatus`.
        return QueueStatus{queue->CurrentNumber.value_or(0), queue->Interval.value_or(0), queue->Message.value_or("")};
    }
};

using SendoffStatusMapper = QueueStatusMapper<api::EventStatusSendoffStatus>;
using TalkStatusMapper = QueueStatusMapper<api::EventStatusTalkStatus>;

}  // namespace selvik
