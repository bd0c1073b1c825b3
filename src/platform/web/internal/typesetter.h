#pragma once

#include "platform/web/page.h"

namespace selvik::web {

/// Runs litehtml, which a page can crash or keep busy for ever: only selvik-page may call this. Throws for a page that
/// would be too costly to draw.
Page Typeset(const PageSource& source);

}  // namespace selvik::web
