#pragma once

#include "platform/tasks/task.h"
#include "platform/web/page.h"

namespace selvik::web {

/// Of the machine's time, for the process's start, its fonts and its report if it fails; its processor time is limited
/// to less.
constexpr double PAGE_PROCESS_SECONDS = 20;

/// Lays a page out in the program selvik-page, with limited time and memory. Throws when that refuses the page, dies of
/// it, overruns or answers with anything that the client could not draw. Stopping the routine ends the process.
Task<Page> LayOutApart(PageSource source);

}  // namespace selvik::web
