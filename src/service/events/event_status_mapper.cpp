/*
 * Assembles an `EventStatus` from one reply, with the event, its rooms and its queues each mapped
 * on their own. The event is the one part that must be there.
 */
#include "service/events/event_status_mapper.h"

#include "service/events/event_mapper.h"

namespace selvik {

std::shared_ptr<EventStatus> EventStatusMapper::Map(const api::SelvikEventStatus& status) {
    if (!status.Event) throw std::invalid_argument("The reply has no \"event\".");
    // The option gives the event the id of its first slot, which the plain mapping leaves out.
    return std::make_shared<EventStatus>(
        EventMapper::Map(*status.Event, EventMapper::MapOptions::EventScheduleIdFromFirstScheduleId),
        EventRoomMapper::Map(status.Room), SendoffStatusMapper::Map(status.SendoffStatus),
        EventRoomMapper::Map(status.SendoffRoom), TalkStatusMapper::Map(status.TalkStatus));
}

std::optional<EventRoom> EventRoomMapper::Map(const std::optional<api::EventStatusEventRoom>& room) {
    // Absence has to survive. A room made up with number 0 would, against a queue at 5, come out
    // at -5 and look already over.
    if (!room) return std::nullopt;
    return EventRoom{.PlayerId = room->PlayerId.value_or(0),
                     .IpAddress = room->IpAddr.value_or(""),
                     .Port = room->Port.value_or(0),
                     .RoomId = room->RoomId.value_or(""),
                     .Number = room->Number.value_or(0),
                     .DisplayNumber = room->DisplayNumber.value_or(0),
                     .IsDebugRoom = room->DebugRoom.value_or(false),
                     .RoomTicket = room->RoomTicket.value_or("")};
}

}  // namespace selvik
