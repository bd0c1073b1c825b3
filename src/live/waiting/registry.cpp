/*
 * Registers the talk's waiting-room controller, the greeting event's waiting component and the
 * presenter that belongs to each of them as components.
 */
#include "live/registry.h"

#include "live/waiting/waiting_for_greeting_event.h"
#include "live/waiting/waiting_for_talk_order_scene.h"
#include "live/waiting/waiting_presenters.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterWaiting() {
    ComponentRegistry::Add<WaitingForTalkOrderSceneController, WaitingForTalkEventPresenter, WaitingForGreetingEvent,
                           WaitingForGreetingEventPresenter>();
}

}  // namespace selvik
