/*
 * Turns the connector's three signals into the life of a single dialog. An error replaces whatever
 * dialog is open, a clear request closes it, and a failed reconnect rewrites the open one.
 * `currentUI` is the link between them. WillRetry decides both the closing advice and whether the
 * animation runs, so the two agree when a dialog opens.
 */
#include "realtime/errors/in_game_error_dialog_manager.h"

#include "core/app/application_util.h"
#include "platform/audio/sound_listener.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/scene_object.h"
#include "realtime/camera/vr_front_ui.h"
#include "realtime/connection/real_time_server_connector.h"

namespace selvik {
namespace {

/// The camera that the headset looks through: it draws to both eyes and hears for the user.
Camera* CurrentVRCamera() {
    // Other cameras may be enabled too, so all three conditions must hold; the first match wins.
    for (auto* camera : Camera::Enabled())
        if (!camera->IsBeingDestroyed() && camera->RendersToEyes() && camera->Owner().GetComponent<SoundListener>())
            return camera;
    return nullptr;
}

std::string FirstPart(ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus) {
    switch (status) {
        case ConnectionStatus::DisconnectedFromServer:
        case ConnectionStatus::DisconnectedFromRoom:
            return "サーバーとの接続が切れたため再接続中です";
        case ConnectionStatus::JoinRoomFailed: {
            std::string text = "入場に失敗しました\n";
            // Without a reason the text ends in its own line break, and the suffix adds another,
            // which leaves a blank line between them.
            if (!roomErrorStatus) return text;
            switch (*roomErrorStatus) {
                case RoomErrorStatus::ROOM_NOT_FOUND:
                    return text + "ルームが見つかりません";
                case RoomErrorStatus::PLAYER_ALREADY_JOINED:
                    return text + "既に入室済みです";
                case RoomErrorStatus::PLAYER_UNJOINED:
                    return text + "入室していません";
                default:
                    // A reason without a text of its own is shown by its name, so the user still
                    // has something to report.
                    return text + NameOf(*roomErrorStatus);
            }
        }
        default:
            return "通信エラーです";
    }
}

}  // namespace

void InGameErrorDialogManager::Initialize(const std::string& retrySuffix, const std::string& notRetrySuffix) {
    // Without a connector at this point nothing is subscribed, and only the suffixes below take
    // effect.
    if (auto* connector = RealTimeServerConnector::Instance()) {
        // The lists live with the connector; a dialog that went first is not called.
        const Ref<InGameErrorDialogManager> self(this);
        connector->ErrorCallback
            .Add([self](ConnectionStatus status, std::optional<RoomErrorStatus> reason) {
                if (self) self->onError(status, reason);
            })
            .AddTo(*this);
        connector->ErrorClearRequest
            .Add([self] {
                if (self) self->onClear();
            })
            .AddTo(*this);
        connector->ReconnectFailedCallback
            .Add([self] {
                if (self) self->onReconnectFailed();
            })
            .AddTo(*this);
    }
    if (!retrySuffix.empty()) suffixMessageWhenRetry = retrySuffix;
    if (!notRetrySuffix.empty()) suffixMessageWhenNotRetry = notRetrySuffix;
}

std::string InGameErrorDialogManager::messageFromConnectionStatus(
    ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus) const {
    // A failed join with ROOM_NOT_FOUND and no retry gives three lines: "入場に失敗しました",
    // "ルームが見つかりません", "アプリを再起動してください".
    return FirstPart(status, roomErrorStatus) + "\n" +
           (WillRetry() ? suffixMessageWhenRetry : suffixMessageWhenNotRetry);
}

void InGameErrorDialogManager::onError(ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus) {
    // Comes before every early return below, so an old message never stays up after a new error,
    // even when no new dialog can be made.
    CloseCurrent();
    // Without a camera in the headset a world dialog would float nowhere to be seen; the overlay is always seen.
    auto* camera = XrDisplay::Current().IsStereo() && worldUITemplate ? CurrentVRCamera() : nullptr;
    // The overlay also serves a headset user when the world template or a fitting camera is
    // missing.
    const auto& chosen = camera ? worldUITemplate : overlayUITemplate;
    if (!chosen) return;
    auto& object = chosen->Instantiate();
    // The world dialog floats ahead of the headset's camera, and catches up as the head turns.
    if (auto* front = camera ? object.GetComponent<VRFrontUI>() : nullptr) {
        front->SetTargetTransform(camera->Owner());
        front->SnapToTarget();
    }
    auto* ui = object.GetComponent<ErrorUI>();
    // An instance without an ErrorUI could not be recorded in `currentUI`, so nothing here could
    // close it later. It is destroyed at once.
    if (!ui) {
        object.Destroy();
        return;
    }
    if (WillRetry()) {
        ui->ShowReconnectAnimation();
    } else {
        ui->HideReconnectAnimation();
    }
    ui->ShowMessage(messageFromConnectionStatus(status, roomErrorStatus));
    // From here on, a clear request or a failed reconnect can find this dialog.
    currentUI = *ui;
}

void InGameErrorDialogManager::onClear() { CloseCurrent(); }

void InGameErrorDialogManager::onReconnectFailed() {
    auto* ui = currentUI.Get();
    // Only an open dialog is changed; a failed reconnect does not open one by itself.
    if (!ui) return;
    ui->HideReconnectAnimation();
    // The suffix is chosen directly, without WillRetry: that looks only at the setting and at
    // whether the user is in the game, and can still say yes after the attempts have ended.
    ui->ShowMessage("再接続に失敗しました\n" + suffixMessageWhenNotRetry);
}

bool InGameErrorDialogManager::WillRetry() {
    const auto* connector = RealTimeServerConnector::Instance();
    // All three must hold: a connector, its automatic reconnect switched on, and a user in the
    // game.
    return connector && connector->EnableAutoReconnect() && ApplicationUtil::IsInGame();
}

void InGameErrorDialogManager::CloseCurrent() {
    if (auto* ui = currentUI.Get()) ui->Owner().Destroy();
    currentUI = nullptr;
}

}  // namespace selvik
