#pragma once

#include <string>
#include <vector>

namespace selvik {

/// The usage events so far, each as its name and parameters: `log_stamp {"event_id":1,"stamp_id":4}`.
std::vector<std::string> UsageEvents();

}  // namespace selvik
