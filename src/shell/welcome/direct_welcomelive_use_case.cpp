#include "shell/welcome/direct_welcomelive_use_case.h"

namespace selvik {

Observable<LaunchState> DirectWelcomeliveUseCase::Execute(Unit) {
    return Just().Map([assets = repository] {
        // The check itself runs on the main thread; an error of it reaches the subscriber as one.
        const auto state = assets->CheckAssetState().Wait();
        return state == AssetState::Downloaded ? LaunchState::AssetDownloaded : LaunchState::AssetDownloadError;
    });
}

}  // namespace selvik
