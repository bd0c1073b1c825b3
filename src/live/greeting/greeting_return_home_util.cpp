#include "live/greeting/greeting_return_home_util.h"

#include "core/util/screen_util.h"
#include "live/exits/live_exit.h"
#include "platform/tasks/waits.h"
#include "presentation/viewer/vr_util.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

Task<> GreetingReturnHomeUtil::ReturnToHome(float waitSeconds) {
    co_await Seconds(waitSeconds);
    // Asked once the wait is over, so that an exit during it is the one that goes.
    if (!LiveExit::Begin()) co_return;
    co_await VRUtil::SwitchTo2D();
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace selvik
