/*
 * Checks how watched welcome lives are kept and how they divide the master's list, without any
 * screen. The ids are stored as one comma-separated text in the preferences, which the cache
 * parses and the repository extends. The repository then splits the master's records into not
 * watched and watched by those ids. The last test is separate: it feeds prepared answers to the
 * use case that checks the master before a welcome live is opened.
 */
#include <gmock/gmock.h>

#include "core/master/record.h"
#include "platform/device/preferences.h"
#include "shell/account/login_repository.h"
#include "shell/welcome/direct_welcomelive_use_case.h"
#include "shell/welcome/welcome_live_cache.h"
#include "shell/welcome/welcome_live_repository.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using namespace testing;

constexpr auto KEY = WelcomeLiveCache::SHOWN_WELCOME_LIVE;

// Puts the column names and the column types above the rows, as the table parser expects. A row
// such as "4\tcorvi\tD\t" ends in a tab, which makes its fourth cell, the cover, empty.
void LoadMaster(std::initializer_list<const char*> rows) {
    std::string table = "id\tip\ttitle\tcoverImageUrl\nint\ttext\ttext\ttext\n";
    for (const char* row : rows) table += std::string(row) + "\n";
    WelcomeLiveOutgame::Create(ParseTable(table));
}

std::vector<int> IdsOf(const RecordList<WelcomeLiveOutgame>& lives) {
    std::vector<int> ids;
    for (const auto& live : lives) ids.push_back(live->id);
    return ids;
}

TEST(WelcomeLiveCache, KeepsEachWatchedLiveOnceInTheOrderOfWatching) {
    WelcomeLiveRepository repository;
    // A new repository for each id, and another one after the loop, so the ids can only meet in
    // the preferences. The second 3 and the second 1 add nothing, which leaves "3,1".
    for (const int id : {3, 1, 3}) SaveShownWelcomeLiveUseCase(std::make_shared<WelcomeLiveRepository>()).Execute(id);
    repository.SaveShownWelcomeLive(1);
    // Saved at once, so a new run reads the same.
    Preferences::Load();
    EXPECT_EQ(Preferences::GetString(KEY), "3,1");
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), ElementsAre(3, 1));
}

TEST(WelcomeLiveCache, ReadsATextThatIsNoListOfIdsAsNothingWatched) {
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), IsEmpty()) << "no value";
    // One bad item voids the whole text: "3,x" gives no ids, not 3. Spaces, a plus sign and empty
    // items count as bad, and 2147483648 is one more than a 32-bit int can hold.
    for (const char* text : {"", "3,x", "x", "3,", ",3", "3,,1", " 3", "3 ,1", "3;1", "+3", "2147483648", "0x3"}) {
        Preferences::SetString(KEY, text);
        EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), IsEmpty()) << '"' << text << '"';
    }
    Preferences::SetString(KEY, "-2,2147483647");
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), ElementsAre(-2, 2147483647));

    // The next watch starts the list again from nothing.
    Preferences::SetString(KEY, "3,x");
    WelcomeLiveRepository().SaveShownWelcomeLive(5);
    EXPECT_EQ(Preferences::GetString(KEY), "5");
}

TEST(WelcomeLiveCache, IsForgottenAtLogout) {
    WelcomeLiveRepository().SaveShownWelcomeLive(3);
    LogoutUseCase(std::make_shared<LoginRepository>()).Execute({});
    // Reads the stored state again, so the key must be gone from there and not just from memory.
    Preferences::Load();
    EXPECT_FALSE(Preferences::Has(KEY));
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), IsEmpty());
}

TEST(WelcomeLiveRepository, SplitsTheMasterByWatchingAndKeepsItsOrder) {
    LoadMaster({"4\tcorvi\tD\t", "1\tcorvi\tA\t", "7\tlumen\tG\t", "3\tlumen\tC\t", "2\tcorvi\tB\t"});
    WelcomeLiveRepository repository;
    // 9 is not in the master, so it must turn up in neither list.
    for (const int id : {3, 9, 4}) repository.SaveShownWelcomeLive(id);

    const auto [notWatched, watched] = GetWelcomeLiveUseCase(std::make_shared<WelcomeLiveRepository>()).Execute({});
    // The master's order is 4, 1, 7, 3, 2. Taking out the watched 3 and 4 leaves 1, 7, 2.
    EXPECT_THAT(IdsOf(notWatched), ElementsAre(1, 7, 2));
    EXPECT_THAT(IdsOf(watched), ElementsAre(4, 3)) << "in master order, not in the order of watching";

    // With an unreadable text nothing counts as watched, so the whole master lands in the first
    // list.
    Preferences::SetString(KEY, "3,x");
    const auto [all, none] = repository.GetWelcomeLives();
    EXPECT_THAT(IdsOf(all), ElementsAre(4, 1, 7, 3, 2));
    EXPECT_THAT(none, IsEmpty());
}

TEST(WelcomeLiveRepository, GivesTwoEmptyListsWithoutAMaster) {
    WelcomeLiveOutgame::Create({});
    WelcomeLiveRepository repository;
    // A watched id without a record behind it must not produce an entry.
    repository.SaveShownWelcomeLive(1);
    const auto [notWatched, watched] = repository.GetWelcomeLives();
    EXPECT_THAT(notWatched, IsEmpty());
    EXPECT_THAT(watched, IsEmpty());
}

/// Answers the master check as it is told to.
class ScriptedAssets final : public IAssetRepository {
public:
    explicit ScriptedAssets(Observable<AssetState> answer) : answer(std::move(answer)) {}
    Observable<AssetState> CheckAssetState() override { return answer; }

private:
    Observable<AssetState> answer;
};

// The check runs on a worker and its answer comes back to the main thread, where Await returns the
// value or throws the error.
LaunchState CheckOnAWorker(Observable<AssetState> answer) {
    DirectWelcomeliveUseCase useCase(std::make_shared<ScriptedAssets>(std::move(answer)));
    return Await(useCase.Execute({}).SubscribeOnWorker().ObserveOnMain());
}

TEST(DirectWelcomeliveThread, TellsWhetherTheMasterCame) {
    EXPECT_EQ(CheckOnAWorker(Just(AssetState::Downloaded)), LaunchState::AssetDownloaded);
    EXPECT_EQ(CheckOnAWorker(Just(AssetState::DownloadError)), LaunchState::AssetDownloadError);
    // An error of the check itself is not turned into a LaunchState; it reaches the caller as the
    // exception it was.
    EXPECT_THROW(CheckOnAWorker(Observable<AssetState>::Fail(std::runtime_error("no check"))), std::runtime_error);
}

}  // namespace
}  // namespace selvik
