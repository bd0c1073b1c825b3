#pragma once

#include "live/gaze/select_element.h"

namespace selvik {

/// The leave button of the in-game interface. In the headset view it leaves at once through the "RemoveHMD" scene;
/// in the flat views it asks first.
class GoToHome final : public Component {
public:
    static inline const std::string CONFIRM_TO_MAIN = "チケット一覧に戻ります\nよろしいですか？";
    static inline const std::string CONFIRM_TO_REGISTRY = "タイトル画面に戻ります\nよろしいですか？";

private:
    void OnStart() override;
    void OnSelect();
    Routine Confirm();

    Ref<SelectElement> selectButton;
    /// The welcome live, when it was opened from the registry-select scene, leads back there.
    bool fromRegistryScene = false;
    /// While the confirmation is being made.
    bool iswaiting = false;

    SELVIK_FIELDS(GoToHome, Component, selectButton)
};

}  // namespace selvik
