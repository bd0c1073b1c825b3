#pragma once

#include <memory>

#include "platform/render/pixels.h"
#include "platform/web/page.h"

namespace selvik::web {

/// A picture of a page, ready to be drawn at any size.
struct Picture;
using Pictures = std::map<std::string, std::shared_ptr<const Picture>>;

/// Safe on any thread.
std::shared_ptr<const Picture> MakePicture(const Pixels& pixels);

/// The rows from `top` on of the page as it is at `scale` screen pixels to one of its own.
Pixels Rasterise(const Page& page, const Pictures& pictures, float scale, int top, int width, int height);

}  // namespace selvik::web
