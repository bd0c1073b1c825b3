/*
 * Checks how a downloader picks the members nearest the user in a live's audience list and hands
 * each one to a callback with a name and an icon. The first test calls the static picking function
 * over a table. The others put an InGameOption with the user's id and event status into the scene,
 * add the component and step frames, because results arrive over later frames and not from
 * Download itself. The last leaves the status out and expects no callback.
 */
#include "live/audience/audience_data_downloader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/visit/in_game_option.h"
#include "live/registry.h"
#include "service/events/event_status.h"
#include "service/events/live_event_repository.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(AudienceDataDownloader, TakesTheMembersAroundTheUser) {
    struct Row {
        int index, size, count;
        std::vector<int> positions;
    };
    // With the user at 5 and four wanted, two come from each side and 5 itself is left out. At
    // either end the side that runs out is made up from the other, so 99 gives 95 to 98.
    for (const auto& row : {
             Row{5, 100, 4, {3, 4, 6, 7}},
             Row{0, 100, 4, {1, 2, 3, 4}},
             Row{99, 100, 4, {95, 96, 97, 98}},
             // Not in the list.
             Row{-1, 100, 4, {0, 1, 2, 3}},
             // More wanted than there are others: each of them once.
             Row{2, 4, 3, {0, 1, 3}},
             Row{0, 3, 2, {1, 2}},
             Row{1, 2, 1, {0}},
             Row{3, 10, 0, {}},
         })
        EXPECT_THAT(AudienceDataDownloader::AroundUser(row.index, row.size, row.count), ElementsAreArray(row.positions))
            << row.index << " of " << row.size << ", " << row.count;
}

using AudienceDataDownloaderThread = ServiceTest;

/// The sample live has six other fans before the user, each with an icon on the server.
TEST_F(AudienceDataDownloaderThread, HandsOutTheNearestMembersWithTheirIconsOneAfterAnother) {
    RegisterLive();
    const auto audiences = Await(LiveEventRepository().GetAudiences(sample::OPEN_LIVE, {}));
    ASSERT_EQ(audiences.size(), 7u);
    auto option = std::make_shared<InGameOption>();
    option->PlayerID = audiences.back().PlayerId;
    option->SetEventStatus(
        std::make_shared<EventStatus>(std::make_shared<LiveEvent>(EventFacts{.Id = sample::OPEN_LIVE}), std::nullopt,
                                      std::nullopt, std::nullopt, std::nullopt));
    InGameOptionObject::Create<InGameOptionObject>(option);

    struct Found {
        int index;
        std::string name;
        bool hasIcon;
    };
    std::vector<Found> found;
    auto& downloader = SceneObject::Create("Downloader").AddComponent<AudienceDataDownloader>();
    downloader.Download(4, [&](int index, std::string name, std::shared_ptr<Texture> icon) {
        found.push_back({index, std::move(name), icon && icon->Width() > 0});
    });
    ASSERT_TRUE(StepUntil([&] { return found.size() == 4; }, 20));
    // Further frames give a surplus fifth callback the chance to arrive, which the size check
    // below would then catch.
    StepFrames(3);
    ASSERT_EQ(found.size(), 4u);
    // The user sits at index 6 of 7, so the four nearest are entries 2 to 5. The callback's own
    // index counts from 0 in list order, hence audiences[2 + i].
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].index, i);
        EXPECT_EQ(found[i].name, audiences[2 + i].Nickname) << i;
        EXPECT_TRUE(found[i].hasIcon) << i;
    }
}

/// Icons come from the web only, and a member whose icon cannot be had still gets a name; two failed fetches of the
/// list are tried again.
TEST_F(AudienceDataDownloaderThread, NamesEveryMemberAndFetchesIconsFromTheWebOnly) {
    RegisterLive();
    const auto member = [&](int playerId, const std::string& name, const std::string& icon) {
        // Doubled braces are fmt's escape for a literal brace. {0} appears twice, so the number
        // and the player id are the same in each member.
        return fmt::format(R"({{"number": {0}, "player_id": {0}, "nickname": "{1}", "nickname_kana": "", )"
                           R"("twitter_name": "", "penlight": 1, "icon_url": "{2}"}})",
                           playerId, name, icon);
    };
    const auto picture = server.Url() + "/pictures/icon-1.png";
    // The fan is first; the last member has the fan's id too.
    const auto list = fmt::format(R"({{"audiences": [{}, {}, {}, {}, {}]}})", member(99, "me", picture),
                                  member(1, "none", ""), member(2, "file", "file:///etc/hostname"),
                                  member(3, "web", picture), member(99, "missing", server.Url() + "/no-such.png"));
    constexpr const char* LIST = "/v1/event/list_audiences";
    server.Fail(LIST, 500);
    server.Fail(LIST, 500);
    server.Malform(LIST, "", list);
    auto option = std::make_shared<InGameOption>();
    option->PlayerID = 99;
    option->SetEventStatus(
        std::make_shared<EventStatus>(std::make_shared<LiveEvent>(EventFacts{.Id = sample::OPEN_LIVE}), std::nullopt,
                                      std::nullopt, std::nullopt, std::nullopt));
    InGameOptionObject::Create<InGameOptionObject>(option);

    std::vector<std::string> found;
    auto& downloader = SceneObject::Create("Downloader").AddComponent<AudienceDataDownloader>();
    // Ten are wanted from five entries. The first entry with id 99 counts as the user and is left
    // out, while the later one with the same id is still handed out, which makes four.
    downloader.Download(10, [&](int index, std::string name, std::shared_ptr<Texture> icon) {
        // A null icon becomes "-", so an empty address, a file address and a failed download all
        // look alike to the receiver.
        found.push_back(fmt::format("{} {} {}", index, name, icon ? "icon" : "-"));
    });
    ASSERT_TRUE(StepUntil([&] { return found.size() == 4; }, 20));
    StepFrames(3);
    EXPECT_THAT(found, ElementsAre("0 none -", "1 file -", "2 web icon", "3 missing -"));
}

/// The viewing-method scene enters a venue with no event status: the crowd keeps its anonymous members.
TEST(AudienceDataDownloaderWithoutStatus, AsksForNothingAndFindsNoOne) {
    RegisterLive();
    InGameOptionObject::Create<InGameOptionObject>(std::make_shared<InGameOption>());
    int found = 0;
    auto& downloader = SceneObject::Create("Downloader").AddComponent<AudienceDataDownloader>();
    downloader.Download(4, [&](int, std::string, std::shared_ptr<Texture>) { ++found; });
    // A count of zero straight after Download would prove little, since callbacks come while
    // frames run.
    StepFrames(5);
    EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace selvik
