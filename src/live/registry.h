#pragma once

namespace selvik {

/// Enters the live client's components, use cases, roles and remote calls, feature by feature.
void RegisterLive();

/// The room set-up of the event scene.
void RegisterRoom();
/// The performers that the room makes.
void RegisterAvatarPool();
/// The roles of a fan in a live and in a greeting.
void RegisterAudienceRoles();
/// The audience list and its root in the venue.
void RegisterAudience();
/// Gift comments, their prices and the ranking.
void RegisterGifts();
/// Choosing by gaze in the headset view.
void RegisterGaze();
/// The headset view's panel with the interface effects.
void RegisterVrUi();
/// The penlight and its colours.
void RegisterPenlight();
/// The camera rig and its view modes.
void RegisterCamera();
/// The interface's root and switches.
void RegisterControls();
/// The seats and what follows the head.
void RegisterSeats();
/// Comments, fixed phrases and stamps, and the room's relays of them.
void RegisterComments();
/// The comment log and the toaster.
void RegisterCommentLog();
/// What the operators steer through the room.
void RegisterRoomStatus();
/// The greeting: its overlays, its state machine, which the greeting role adds once the room is joined, and its voice
/// chat.
void RegisterGreeting();
/// Hearts.
void RegisterHearts();
/// The performer's message to the fan.
void RegisterPersonalMessage();
/// The live's own controller.
void RegisterInGame();
/// The ways out of a live, and the scenes they end in.
void RegisterExits();
/// The talk's waiting room and the send-off's waiting view.
void RegisterWaiting();
/// The welcome live: a sample show from the content alone.
void RegisterWelcome();
/// The developer options: their pages in the debug options panel, and the viewing-method scene.
void RegisterDevOptions();

}  // namespace selvik
