#pragma once

#include "core/singletons/singleton_component.h"
#include "core/tasks/step_result.h"

namespace selvik {

/// Fetches objects from the cloud store as the service account of the settings.
class GCPStorageDownloader final : public SingletonComponent<GCPStorageDownloader> {
public:
    static constexpr double TOKEN_REFLASH_SECONDS = 3000;

    /// `filePath` is the object's name in the bucket. Nothing is retried.
    Task<StepResult<std::string>> DownloadAsync(std::string filePath);

private:
    /// So that a token is usually there before the first picture is asked for.
    void OnStart() override { StartRoutine(GetAccessToken()); }
    /// When the exchange fails, the earlier token stays in use, and the next call tries again. Callers during an
    /// exchange wait for it.
    Routine GetAccessToken();

    std::string token;
    double prevTokenTime = -1e11;
    bool isExchanging = false;
};

}  // namespace selvik
