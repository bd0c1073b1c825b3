#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/popups/base_popup.h"
#include "core/visit/vr_type.h"
#include "live/welcome/welcome_live_scene.h"
#include "shell/welcome/welcome_live_repository.h"

namespace selvik {

class EnterEventPopup;

/// The way into a welcome live, on the enter popup's view: the user chooses VR or 2D, the live's content is brought up
/// to date, the live counts as watched and the welcome live scene takes over. A failed download leaves the choice open.
class EnterWelcomeLivePopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        std::int32_t WelcomeLiveId = 0;
        /// The content title that the live plays from.
        std::string IP;
        /// Opened before any login, so that the live leads back to the registry-select scene.
        bool FromRegistryScene = false;
    };

    std::string TemplatePath() const override { return "Popup/EnterEventPopup"; }
    /// Refuses to open without a `Param`, which would leave the choices nowhere to go.
    Task<bool> BeforeInit(IParam param) override;
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;

private:
    void choose(VRType chosen);
    void downloadAssets();
    void goEventScene();

    Param welcomLiveParam;
    VRType vrType = VRType::BothEye;
    SaveShownWelcomeLiveUseCase saveShownWelcomeLiveUseCase{std::make_shared<WelcomeLiveRepository>()};
};

}  // namespace selvik
