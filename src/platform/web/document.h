#pragma once

#include <functional>

#include "platform/tasks/task.h"
#include "platform/web/raster.h"

namespace selvik::web {

/// A page with all that was fetched for it.
struct Document {
    PageSource source;
    Pictures pictures;
    Page page;
};

struct LoadReport {
    /// From 0 to 1.
    std::function<void(float)> progress;
    /// A style sheet or a picture is left out.
    std::function<void(const std::string& url, const std::string& reason)> failure;
};

/// Gives the address after redirects, and the markup. Throws when there is no page.
Task<PageSource> FetchPage(std::string url);

/// Lays it out, fetching what it turns out to need. Throws when it cannot be laid out.
Task<Document> Complete(Document document, LoadReport report);

}  // namespace selvik::web
