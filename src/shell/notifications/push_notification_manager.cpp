/*
 * Passes each push token that the device reports on to the service.
 */
#include "shell/notifications/push_notification_manager.h"

#include "platform/device/push_messages.h"

namespace selvik {

void PushNotifacationManager::Initialize() {
    // Without this, a second call would leave two subscriptions, and every token would be sent
    // twice.
    tokens.Dispose();
    tokens =
        PushMessages::Tokens().Subscribe([this](const std::string& token) { OnTokenReceived(token); }).AddTo(*this);
}

void PushNotifacationManager::OnTokenReceived(std::string token) {
    // After a failure the next launch tries again.
    useCase.Execute(std::move(token)).First().Subscribe([] {}, [](const std::exception_ptr&) {}).AddTo(*this);
}

}  // namespace selvik
