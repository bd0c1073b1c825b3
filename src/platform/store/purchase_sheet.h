#pragma once

#include "platform/store/store_files.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The store's own question before it charges. Like a phone's, it stands above all of the app, takes input while the
/// app takes none, and stays through scene changes.
class PurchaseSheet final : public Component {
public:
    /// Answers once, as it closes.
    static void Show(const StoreListing& listing, std::function<void(bool isAccepted)> onAnswer);
    static bool IsShown();

private:
    void OnUpdate() override;
    void Close(bool isAccepted);

    Ref<Label> titleText;
    Ref<Label> priceText;
    Ref<Button> buyButton;
    Ref<Button> cancelButton;
    std::function<void(bool)> onAnswer;

    SELVIK_FIELDS(PurchaseSheet, Component, titleText, priceText, buyButton, cancelButton)
};

}  // namespace selvik
