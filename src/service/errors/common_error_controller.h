#pragma once

#include <exception>
#include <functional>

/// The last stop of an error in a flow that the user started: every error, even an empty one, becomes a popup.
namespace selvik::CommonErrorController {

/// After the service has refused the login, closing its message leads to the registry-select scene.
void StartErrorHandle(const std::exception_ptr& error);

/// Changes no scene. `action` runs when the user closes the popup, unless that is about the service's status.
void ShowCommonErrorPopup(const std::exception_ptr& error, std::function<void()> action = {});

}  // namespace selvik::CommonErrorController
