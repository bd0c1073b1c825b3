#pragma once

#include <string>

#include "platform/streams/observable.h"

namespace selvik {

/// The push service, as far as the app uses it. No message ever reaches a desktop.
namespace PushMessages {

/// The token by which the service can address this installation: in the frame after subscribing, and whenever it
/// changes.
Observable<std::string> Tokens();

}  // namespace PushMessages

}  // namespace selvik
