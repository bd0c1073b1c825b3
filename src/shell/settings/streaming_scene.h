#pragma once

#include "core/scenes/scene_controller.h"
#include "core/tasks/step_result.h"
#include "shell/start/scene_names.h"

namespace selvik {

/// The second half of the connectivity test: connects to the test room over TCP, joins it, and lets the user watch
/// and hear it in the chosen view until the back key. Takes the `LiveSceneParam` of the connectivity page.
class StreamingSceneController final : public BaseSceneController {
public:
    static constexpr int CONNECT_TRY = 3;
    static constexpr double JOIN_RETRY_SECONDS = 3;
    static constexpr double BACK_TO_HOME_SECONDS = 3;
    static inline const std::string CONNECT_FAILED_MESSAGE =
        "サーバー接続に失敗しました。\n通信環境の設定をご確認ください。";
    static inline const std::string BACK_CONFIRM_MESSAGE = "チケット一覧に戻ります\nよろしいですか？";

    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::StreamingScene; }
    Routine Initialize(IParam param) override;

private:
    Task<StepResult<NoContent>> connectingRealtimeServer();
    Routine WatchBackKey();
    void returnMainPage();
    void backToHomeWithDialog();
    void onReconnectFailed();
    Routine backToHomeImple();
};

/// Makes every renderer below it draw in plain white, whatever colour its material was authored in.
class StreamingMaterialChanger final : public Component {
private:
    void OnStart() override;
};

}  // namespace selvik
