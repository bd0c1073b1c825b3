#pragma once

namespace selvik {

/// Which kind of greeting event a visit is.
enum class GreetingMode { SendOff = 0, PrivateTalk = 1 };

}  // namespace selvik
