#pragma once

#include <memory>

#include "core/visit/in_game_option.h"
#include "service/events/event_status.h"

/// What both waiting rooms do when the user's turn is near: find the venue, fill the event scene's options and change
/// to it.
namespace selvik::WaitingHandOver {

/// The venue of the talk, from the live record with the content code. Nothing when a record is missing, which is
/// logged.
RecordPtr<Scene> FindTalkVenue(int contentCode);
/// The venue of the send-off, from the greeting record with the content code. Nothing when a record is missing, which
/// is logged.
RecordPtr<Scene> FindSendoffVenue(int contentCode);

/// Options for the event scene in `room`, seated at the origin, watched as the current visit is and showing its
/// content. The content code is the current one: the promotional videos, phrases and stamps are found by it.
LiveSceneParam CreateParam(const InGameOption& current, std::optional<int> eventScheduleId, RecordPtr<Scene> venue,
                           const EventRoom& room, std::shared_ptr<EventStatus> status);

/// Under the black cover, to the event scene in place of every loaded scene.
void GoToEventScene(LiveSceneParam param);

}  // namespace selvik::WaitingHandOver
