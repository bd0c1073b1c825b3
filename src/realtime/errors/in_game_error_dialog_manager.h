#pragma once

#include <optional>
#include <string>

#include "platform/scene/template.h"
#include "realtime/connection/connection_status.h"
#include "realtime/errors/error_ui.h"

namespace selvik {

/// Shows every error of the room connection in one dialog while the user is in an event: what happened and what to
/// do, with a "connecting" animation while the app reconnects by itself. It goes when a reconnect succeeds and says
/// so when reconnecting gives up. The dialog has no buttons: leaving is the event's own business.
class InGameErrorDialogManager final : public Component {
public:
    /// Listens to the connector; an empty text keeps the suffix as it is.
    void Initialize(const std::string& suffixMessageWhenRetry, const std::string& suffixMessageWhenNotRetry);

    const std::string& SuffixMessageWhenRetry() const { return suffixMessageWhenRetry; }

    std::string messageFromConnectionStatus(ConnectionStatus status,
                                            std::optional<RoomErrorStatus> roomErrorStatus) const;
    /// None while no dialog is shown.
    ErrorUI* CurrentUI() const { return currentUI.Get(); }

private:
    void onError(ConnectionStatus status, std::optional<RoomErrorStatus> roomErrorStatus);
    void onClear();
    void onReconnectFailed();
    static bool WillRetry();
    void CloseCurrent();

    std::shared_ptr<Template> overlayUITemplate;
    std::shared_ptr<Template> worldUITemplate;
    Ref<ErrorUI> currentUI;
    std::string suffixMessageWhenRetry = "そのまましばらくお待ちください";
    std::string suffixMessageWhenNotRetry = "アプリを再起動してください";

    SELVIK_FIELDS(InGameErrorDialogManager, Component, overlayUITemplate, worldUITemplate, suffixMessageWhenRetry,
                  suffixMessageWhenNotRetry)
};

}  // namespace selvik
