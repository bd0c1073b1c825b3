#pragma once

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/service_test.h"

namespace selvik {

/// A signed-in service layer that can show popups, with no shell above it.
class PopupsTest : public ServiceTest {
protected:
    PopupsTest() {
        RegisterLayers();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
    }

    /// Waits for the popup with that text, and closes it with "OK".
    void Dismiss(std::string_view body) {
        user.WaitFor(body);
        user.Tap("OK");
        user.WaitUntilGone(body);
    }

    Driver user{"service-popups"};
    FakeShell& shell = FakeShell::Create();
};

}  // namespace selvik
