#pragma once

#include "platform/tasks/task.h"
#include "platform/web/page.h"

namespace selvik::web {

/// Lays a page out in the program selvik-page, with limited time and memory. Throws when that refuses the page or dies
/// of it. Stopping the routine ends the process.
Task<Page> LayOutApart(PageSource source);

}  // namespace selvik::web
