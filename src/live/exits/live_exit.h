#pragma once

/// Every way out of a visit (the leave button, the back key, the room's leave request, a lost connection, the
/// greeting's exits) asks here first, so that two that start together do not change scenes twice.
namespace selvik::LiveExit {

/// True for the first exit of the running visit, false for every later one. Outside a visit every exit may go.
bool Begin();

}  // namespace selvik::LiveExit
