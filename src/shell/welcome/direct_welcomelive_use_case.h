#pragma once

#include "shell/launch/launch_use_case.h"

namespace selvik {

class IDirectWelcomeliveUseCase : public IUseCase<Unit, Observable<LaunchState>> {};

/// Fetches the list of welcome lives for a user who is not signed in, and tells whether it came: `AssetDownloaded` or
/// `AssetDownloadError`. It blocks the subscribing thread, which must be a worker.
class DirectWelcomeliveUseCase final : public UseCaseOver<IDirectWelcomeliveUseCase, IAssetRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<LaunchState> Execute(Unit) override;
};

}  // namespace selvik
