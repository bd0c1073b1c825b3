/*
 * Calls the registration function of every live feature declared in the header, one after the
 * other. A new feature needs its call added here, or RegisterLive leaves it out.
 */
#include "live/registry.h"

namespace selvik {

void RegisterLive() {
    RegisterRoom();
    RegisterAvatarPool();
    RegisterAudienceRoles();
    RegisterAudience();
    RegisterGifts();
    RegisterGaze();
    RegisterVrUi();
    RegisterPenlight();
    RegisterCamera();
    RegisterControls();
    RegisterSeats();
    RegisterComments();
    RegisterCommentLog();
    RegisterRoomStatus();
    RegisterGreeting();
    RegisterHearts();
    RegisterPersonalMessage();
    RegisterInGame();
    RegisterExits();
    RegisterWaiting();
    RegisterWelcome();
    RegisterDevOptions();
}

}  // namespace selvik
