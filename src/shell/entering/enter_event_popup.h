#pragma once

#include "core/master/event_records.h"
#include "core/popups/base_popup.h"
#include "core/visit/vr_type.h"
#include "platform/ui/group.h"
#include "platform/ui/widgets/button.h"
#include "service/events/event_status.h"

namespace selvik {

/// Asks how the user will watch. Its choices come in one after another, and take no tap until the last has arrived.
class EnterEventPopup final : public BasePopup {
public:
    static constexpr float APPEAR_SECONDS = 0.5f;
    static constexpr float VR_DELAY = 0.2f;
    static constexpr float TWO_D_DELAY = 0.4f;

    /// Hides the three groups and disables the buttons, which is where the entry begins.
    void Init();
    void setEnableButtons(bool enabled);

    Observable<> OnCloseButtonClicked() const { return closeButton->Clicks(); }
    Observable<> OnCameraVrButtonClicked() const { return cameraVrButton->Clicks(); }
    Observable<> OnCamera2dButtonClicked() const { return camera2dButton->Clicks(); }

private:
    void OnEnable() override;
    void Appear(UiGroup& group, float delay, std::function<void()> onFaded = {});

    Ref<Button> closeButton;
    Ref<Button> cameraVrButton;
    Ref<Button> camera2dButton;
    Ref<UiGroup> rootHeader;
    Ref<UiGroup> rootVr;
    Ref<UiGroup> root2d;

    SELVIK_FIELDS(EnterEventPopup, BasePopup, closeButton, cameraVrButton, camera2dButton, rootHeader, rootVr, root2d)
};

/// The last step between an owned ticket and its event: it asks the service where the user stands, lets the user
/// choose VR or 2D, brings the event's content up to date and hands the visit over to the event scene. When the
/// service cannot be asked, the standard error shows and the popup does not.
class EnterEventPopupPresenter final : public BasePopupPresenter {
public:
    /// From the owned ticket. The type is only carried; the fetched status decides.
    struct Param {
        int EventId = 0;
        selvik::EventType EventType = EventType::LIVE;
        int EventScheduleId = 0;
    };

    std::string TemplatePath() const override { return "Popup/EnterEventPopup"; }
    Task<bool> BeforeInit(IParam param) override;
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;

private:
    void choose(VRType chosen);
    void downloadAssets();
    void goEventScene();
    void setRole();
    RecordPtr<Scene> getLiveScene(int contentCode);
    RecordPtr<Scene> getTalkScene(int contentCode);
    RecordPtr<Scene> getGreetingScene(int contentCode);
    /// Shows the message; its OK closes every popup and leaves the user where they were.
    static void backToHome(std::string message);

    Param enterEventParam;
    std::shared_ptr<EventStatus> eventStatus;
    VRType vrType = VRType::BothEye;
    Ref<EnterEventPopup> view;
};

}  // namespace selvik
