#pragma once

namespace selvik {

/// The venue's share of `RegisterPresentation`.
void RegisterStage();

}  // namespace selvik
