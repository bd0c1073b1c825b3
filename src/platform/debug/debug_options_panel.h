#pragma once

#include "platform/debug/debug_options.h"
#include "platform/scene/component.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The developer's options over the whole app: every page of `DebugOptions` with its entries, read as it opens and
/// written as each edit ends. It stays through scene changes and takes input while it is up.
///
/// F12 opens and closes it, but only while the `debugOptions` setting is on. A release installation leaves that setting
/// off, so a user cannot come upon it; a phone has no such key anyway.
class DebugOptionsPanel final : public Component {
public:
    static constexpr char TEMPLATE[] = "Debug/DebugOptionsPanel";

    static void Show();
    static void Hide();
    static bool IsVisible();
    /// Lets F12 open it, once, from the platform's registration.
    static void ListenForKey();

private:
    void OnUpdate() override;
    void Fill();
    void AddEntry(SceneObject& page, const DebugOption& entry);

    Ref<SceneObject> content;
    Ref<Button> closeButton;

    SELVIK_FIELDS(DebugOptionsPanel, Component, content, closeButton)
};

}  // namespace selvik
