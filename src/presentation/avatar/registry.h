#pragma once

namespace selvik {

void RegisterAvatars();

}  // namespace selvik
