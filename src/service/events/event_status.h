#pragma once

#include "core/visit/visit_markers.h"
#include "service/events/live_event.h"

namespace selvik {

/// The user's place in one realtime room.
struct EventRoom {
    int PlayerId = 0;
    std::string IpAddress;
    int Port = 0;
    /// An unsigned 64-bit number in decimal.
    std::string RoomId;
    /// In the room's queue.
    int Number = 0;
    int DisplayNumber = 0;
    /// A test room, which counts as started.
    bool IsDebugRoom = false;
    /// What the join carries to prove who the player is.
    std::string RoomTicket;
};

struct QueueStatus {
    /// The place being served; 0 before the queue has started.
    int CurrentNumber = 0;
    /// Seconds for each place.
    int Interval = 0;
    /// Unless empty, shown in place of the wait.
    std::string Message;
};

using SendoffStatus = QueueStatus;
using TalkStatus = QueueStatus;

/// One reply about an event under way. A queue without its room is neither near nor over.
class EventStatus final : public IEventStatus {
public:
    // The user's turn is near while fewer places than these are ahead.
    static constexpr int NUM_IS_NEAR_SEND_OFF = 30;
    static constexpr int NUM_IS_NEAR_TALK_EVENT = 10;

    EventStatus(std::shared_ptr<LiveEvent> event, std::optional<EventRoom> liveRoom,
                std::optional<selvik::SendoffStatus> sendoffStatus, std::optional<EventRoom> sendoffRoom,
                std::optional<selvik::TalkStatus> talkStatus);

    bool IsNearSendoff() const;
    bool IsNearTalkOrder() const;
    /// Goes by the send-off queue when there is one.
    bool IsGreetingAlreadyEnd() const;
    bool IsReadySendoffTime() const { return Event->SendoffStartTime.has_value(); }
    /// The one to join now.
    const std::optional<EventRoom>& CurrentRoom() const { return IsNearSendoff() ? SendoffRoom : LiveRoom; }

    std::shared_ptr<LiveEvent> Event;
    std::optional<selvik::SendoffStatus> SendoffStatus;
    /// For a talk, the room of its queue.
    std::optional<EventRoom> LiveRoom;
    std::optional<EventRoom> SendoffRoom;
    std::optional<selvik::TalkStatus> TalkStatus;
};

}  // namespace selvik
