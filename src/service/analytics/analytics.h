#pragma once

#include <string>

#include "core/visit/vr_type.h"

/// The app's usage events. Logging returns at once. Main thread only.
namespace selvik::Analytics {

enum class CommentType { Free, Fixed };

void LogSystemInfo();
/// From here on the events carry the signed-in user's id.
void LogLoginSucceeded();
/// At logout: from here on the events carry no user's id.
void ForgetUser();

void LogEntryEvent(int eventId);
void LogEntryEventSchedule(int eventId, int scheduleId);
void LogOpenUserPricingPopup(int eventId);
void LogCloseUserPricingPopup(int eventId, int coins, bool isCheckboxOn, bool isClosedByOk);
void LogMicCheck(std::string resultName);

void LogJoinEvent(int eventId, int playerId, VRType view);
void LogJoinWelcomeLive(VRType view);
void LogStartGreetingEvent(int eventId, int order, VRType view);
void LogGoToHome();

void LogChangePosition(int index);
void LogChangeViewMode(VRType view);
void LogEventRecenter(VRType view);
void LogPenlightChangeColor(int index);
void LogComment(int eventId, CommentType type);
void LogGiftComment(int eventId, int price);
void LogStamp(int eventId, int stampId);

void LogFPS(float frameRate, VRType view);
/// The statuses are the names of their enumerators.
void LogRealTimeServerError(std::string host, int port, std::string connectionStatus, std::string roomStatus = "");
void LogRealTimeServerErrorFixed(std::string host, int port);

void LogStreamingCheck(VRType view);
void LogStreamingFPS(float frameRate, VRType view);
void LogStreamingCheckError(std::string error);
void LogStreamingCheckReceiveCount(int count);

}  // namespace selvik::Analytics
