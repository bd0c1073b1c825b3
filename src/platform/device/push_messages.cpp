/*
 * Makes a random token when none is stored and keeps it in the preferences, so later subscribers
 * get the same one.
 */
#include "platform/device/push_messages.h"

#include "platform/base/guid.h"
#include "platform/device/preferences.h"
#include "platform/streams/timers.h"

namespace selvik {

Observable<std::string> PushMessages::Tokens() {
    return Timer(0).Map([] {
        constexpr char KEY[] = "push_token";
        if (!Preferences::Has(KEY)) Preferences::SetString(KEY, Guid::Random().ToString());
        return Preferences::GetString(KEY);
    });
}

}  // namespace selvik
