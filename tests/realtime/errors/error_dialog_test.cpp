#include <gmock/gmock.h>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/registry.h"
#include "platform/scene/template.h"
#include "realtime/diagnostics/network_quality_notification.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "support/driver.h"

namespace selvik {
namespace {

void RegisterViews() {
    RegisterPlatform();
    ComponentRegistry::Add<InGameErrorDialogManager, ErrorUI, ReconnectAnimation, NetworkQualityNotification>();
}

TEST(ErrorDialog, SaysWhatHappenedAndWhatToDo) {
    InGameErrorDialogManager manager;
    manager.Initialize("", "チケット一覧に戻ります");
    EXPECT_EQ(manager.SuffixMessageWhenRetry(), "そのまましばらくお待ちください");
    using enum ConnectionStatus;
    using enum RoomErrorStatus;
    struct Row {
        ConnectionStatus status;
        std::optional<RoomErrorStatus> reason;
        const char* text;
    };
    // Without a connector that reconnects, every message ends in what the user has to do.
    for (const auto& row : {
             Row{DisconnectedFromServer, {}, "サーバーとの接続が切れたため再接続中です\nチケット一覧に戻ります"},
             Row{DisconnectedFromRoom, {}, "サーバーとの接続が切れたため再接続中です\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, ROOM_NOT_FOUND, "入場に失敗しました\nルームが見つかりません\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, PLAYER_ALREADY_JOINED, "入場に失敗しました\n既に入室済みです\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, PLAYER_UNJOINED, "入場に失敗しました\n入室していません\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, FAILURE, "入場に失敗しました\nFAILURE\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, CANNOT_CREATE_ROOM, "入場に失敗しました\nCANNOT_CREATE_ROOM\nチケット一覧に戻ります"},
             Row{JoinRoomFailed, {}, "入場に失敗しました\n\nチケット一覧に戻ります"},
             Row{UnknownError, {}, "通信エラーです\nチケット一覧に戻ります"},
             Row{AfterServerConnect, {}, "通信エラーです\nチケット一覧に戻ります"},
         })
        EXPECT_EQ(manager.messageFromConnectionStatus(row.status, row.reason), row.text) << NameOf(row.status);
}

TEST(ErrorDialog, AnimatesOneDotMoreEveryHalfSecond) {
    RegisterViews();
    auto& ui = *SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/Error/OverlayErrorUI"))
                    .GetComponent<ErrorUI>();
    EXPECT_FALSE(ui.IsReconnectAnimationShown());
    ui.ShowReconnectAnimation();
    auto& label = *ui.Owner().Find("Card/Reconnecting")->GetComponent<Label>();
    std::vector<std::string> seen;
    StepSeconds(0.1);
    for (int step = 0; step < 9; ++step) {
        seen.push_back(label.Text());
        StepSeconds(0.25);
    }
    // At 0.1, 0.35, ... 2.1 s.
    EXPECT_THAT(seen, testing::ElementsAre("接続中", "接続中", "接続中.", "接続中.", "接続中..", "接続中..",
                                           "接続中...", "接続中...", "接続中"));
    ui.ShowMessage("入場に失敗しました\nルームが見つかりません");
    EXPECT_EQ(ui.Title()->Text(), "");
    EXPECT_EQ(ui.ErrorMessage()->Text(), "入場に失敗しました\nルームが見つかりません");
}

TEST(ErrorDialog, LooksLikeTheRestOfTheApp) {
    RegisterViews();
    Driver driver("error-dialog");
    auto& ui = *SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/Error/OverlayErrorUI"))
                    .GetComponent<ErrorUI>();
    ui.ShowReconnectAnimation();
    InGameErrorDialogManager manager;
    ui.ShowMessage("サーバーとの接続が切れたため再接続中です\n" + manager.SuffixMessageWhenRetry());
    StepSeconds(1.1);
    EXPECT_TRUE(driver.Sees("接続中.."));
    driver.Save("reconnecting");
    ui.HideReconnectAnimation();
    ui.ShowMessage("再接続に失敗しました\nチケット一覧に戻ります");
    StepSeconds(0.2);
    EXPECT_FALSE(driver.Sees("接続中.."));
    driver.Save("reconnect-failed");
    ui.Owner().Destroy();

    auto& notice = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("UI/NetworkQualityNotification"));
    auto& group = *notice.GetComponent<UiGroup>();
    StepFrames();
    EXPECT_LT(group.Alpha(), 0.2f);
    StepSeconds(0.3);
    EXPECT_EQ(group.Alpha(), 1);
    driver.Save("network-notice");
    StepSeconds(0.6);
    EXPECT_LT(group.Alpha(), 0.9f);
    notice.SetActive(false);
    const float left = group.Alpha();
    StepSeconds(0.3);
    EXPECT_EQ(group.Alpha(), left) << "the pulse stops with the notice";
    notice.SetActive(true);
    EXPECT_EQ(group.Alpha(), 0) << "and starts again from nothing";
}

}  // namespace
}  // namespace selvik
