#pragma once

#include "api/models/network.h"
#include "core/visit/vr_type.h"
#include "platform/ui/widgets/button.h"
#include "shell/main/base_page.h"
#include "shell/settings/setting_repository.h"

namespace selvik {

/// The connectivity test's page: one button for each way of watching the test room.
class ServerCheckPage final : public BasePage {
public:
    Observable<> OnVRButtonClicked() const { return vrButton->Clicks(); }
    Observable<> OnPlaneButtonClicked() const { return planeButton->Clicks(); }

private:
    Ref<Button> vrButton;
    Ref<Button> planeButton;

    SELVIK_FIELDS(ServerCheckPage, Component, vrButton, planeButton)
};

/// Asks the service for a room to test against, warns that sound will play, and opens the streaming test in the
/// chosen view.
class ServerCheckPagePresenter final : public BasePagePresenter {
public:
    static inline const std::string SOUND_NOTICE =
        "音声が流れます\n音声が快適に流れない場合は\n端末の通信環境をご確認ください";

    std::string ViewPath() const override { return "Page/ServerCheckPage"; }
    PageInfo Info() const override {
        return {.Title = "通信環境テスト", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void checkServer(VRType type);
    void connectRealtimeServer(const api::SelvikGetStreamingCheckServersResponse& reply, VRType type);

    Ref<ServerCheckPage> view;
    GetCheckServerUseCase getCheckServer{std::make_shared<SettingRepository>()};
};

}  // namespace selvik
