/*
 * Registers the welcome live's scene controller and show controller with the component registry in
 * one call.
 */
#include "live/registry.h"

#include "live/welcome/welcome_live_controller.h"
#include "live/welcome/welcome_live_scene.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterWelcome() { ComponentRegistry::Add<WelcomeLiveSceneController, WelcomeLiveController>(); }

}  // namespace selvik
