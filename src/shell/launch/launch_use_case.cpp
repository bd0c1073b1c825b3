/*
 * Runs the launch checks as one blocking sequence, in which each step waits for the one before. A
 * server status other than normal ends it with an exception, and an empty token ends it before
 * user data or the list of sample lives is fetched.
 */
#include "shell/launch/launch_use_case.h"

#include "platform/tasks/main_thread.h"
#include "shell/notifications/push_notification_manager.h"

namespace selvik {
namespace {

Task<AssetState> DownloadMaster() {
    const auto result = co_await GlobalMasterDownloader::DownloadWelcomeLiveMaster();
    co_return result.Success() ? result.content : AssetState::DownloadError;
}

LaunchState Launch(const LaunchUseCase::Repositories& from) {
    const auto info = from.systemRepository->GetServerStatus().Wait();
    if (info.GetServerStatus() != ServerStatus::Normal) throw ServerStatusException(info);

    // Only the token read hops to the main thread, while this thread blocks until it is back; the
    // caller must therefore not be on the main thread.
    const auto token =
        Just().SubscribeOnMain().Map([login = from.loginRepository] { return login->GetToken(); }).Wait();
    if (token.IsEmpty()) return LaunchState::NotLoggedIn;

    from.userInfoRepository->GetLatestInfo().Wait();
    const auto assets = from.assetRepository->CheckAssetState().Wait();
    // Posted without waiting, since the returned state does not depend on it. A failed download
    // does not hold it back.
    MainThread::Post([] { PushNotifacationManager::Instance().Initialize(); });
    return assets == AssetState::Downloaded ? LaunchState::AssetDownloaded : LaunchState::AssetDownloadError;
}

}  // namespace

Observable<AssetState> MasterDataRepository::CheckAssetState() {
    return Observable<AssetState>::FromRoutine(DownloadMaster);
}

Observable<LaunchState> LaunchUseCase::Execute(Unit) {
    return Just().Map([from = repositories] { return Launch(from); });
}

}  // namespace selvik
