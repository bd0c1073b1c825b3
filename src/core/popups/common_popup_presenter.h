#pragma once

#include <functional>

#include "core/popups/base_popup.h"

namespace selvik {

/// The general message popup: a title, a body and one to three buttons.
class CommonPopupPresenter final : public BasePopupPresenter {
public:
    enum class ButtonLayout { Horizontal, Vertical };

    /// The buttons end at the first empty label after the first. A tap runs the action and then, with auto-close,
    /// closes the front popup.
    struct Param {
        /// Empty for no title line.
        std::string Title;
        std::string Body;
        std::optional<int> BodyTextSize;
        /// Reads `<size=N>` in the body; only for texts of the app or the operators, never for users' own.
        bool IsBodyMarkup = false;
        bool ShouldAutoCloseButton1 = true;
        bool ShouldAutoCloseButton2 = true;
        bool ShouldAutoCloseButton3 = true;
        CommonPopupPresenter::ButtonLayout ButtonLayout = CommonPopupPresenter::ButtonLayout::Horizontal;
        std::string ButtonLabel1;
        std::function<void()> Action1;
        std::string ButtonLabel2;
        std::function<void()> Action2;
        std::string ButtonLabel3;
        std::function<void()> Action3;
    };

    std::string TemplatePath() const override { return "Popup/CommonPopup"; }
    /// Gives false: a message has no result.
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

}  // namespace selvik
