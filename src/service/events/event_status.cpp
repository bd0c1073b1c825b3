/*
 * Works out from the queue numbers in one reply whether the user's turn is near or over.
 */
#include "service/events/event_status.h"

namespace selvik {
namespace {

// With place 40 and 15 being served, 25 are ahead, which is fewer than 30. The subtraction is done
// in 64 bits so that it cannot overflow.
bool FewerAheadThan(int places, const std::optional<QueueStatus>& queue, const std::optional<EventRoom>& room) {
    return queue && room && std::int64_t{room->Number} - queue->CurrentNumber < places;
}

}  // namespace

EventStatus::EventStatus(std::shared_ptr<LiveEvent> event, std::optional<EventRoom> liveRoom,
                         std::optional<selvik::SendoffStatus> sendoffStatus, std::optional<EventRoom> sendoffRoom,
                         std::optional<selvik::TalkStatus> talkStatus)
    : Event(std::move(event)),
      SendoffStatus(std::move(sendoffStatus)),
      LiveRoom(std::move(liveRoom)),
      SendoffRoom(std::move(sendoffRoom)),
      TalkStatus(std::move(talkStatus)) {}

bool EventStatus::IsNearSendoff() const { return FewerAheadThan(NUM_IS_NEAR_SEND_OFF, SendoffStatus, SendoffRoom); }
bool EventStatus::IsNearTalkOrder() const { return FewerAheadThan(NUM_IS_NEAR_TALK_EVENT, TalkStatus, LiveRoom); }

bool EventStatus::IsGreetingAlreadyEnd() const {
    // Fewer than 0 ahead means that the queue has passed the user; at exactly 0 it is still their
    // turn. A send-off queue without its room gives false, and the talk is not consulted.
    return SendoffStatus ? FewerAheadThan(0, SendoffStatus, SendoffRoom) : FewerAheadThan(0, TalkStatus, LiveRoom);
}

}  // namespace selvik
