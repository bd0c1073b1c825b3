#pragma once

#include "core/download/global_master_downloader.h"
#include "service/status/system_repository.h"
#include "shell/account/login_repository.h"
#include "shell/account/user_info_repository.h"

namespace selvik {

/// The last two mean that the user is signed in, and tell whether the list of sample lives is there.
enum class LaunchState { NotLoggedIn, AssetDownloaded, AssetDownloadError };

class IAssetRepository {
public:
    virtual ~IAssetRepository() = default;

    /// Downloads the list of sample lives. A failure is a value, not an error.
    virtual Observable<AssetState> CheckAssetState() = 0;
};

class MasterDataRepository final : public IAssetRepository {
public:
    Observable<AssetState> CheckAssetState() override;
};

class ILaunchUseCase : public IUseCase<Unit, Observable<LaunchState>> {};

/// Finds out whether the app may run and who is signed in, and fetches what the main scene shows first. It blocks the
/// subscribing thread, which must be a worker.
class LaunchUseCase final : public ILaunchUseCase {
public:
    struct Repositories {
        std::shared_ptr<ILoginRepository> loginRepository;
        std::shared_ptr<IAssetRepository> assetRepository;
        std::shared_ptr<IUserInfoRepository> userInfoRepository;
        std::shared_ptr<ISystemRepository> systemRepository;
    };

    explicit LaunchUseCase(Repositories repositories) : repositories(std::move(repositories)) {}
    Observable<LaunchState> Execute(Unit) override;

private:
    Repositories repositories;
};

}  // namespace selvik
