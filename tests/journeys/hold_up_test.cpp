#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/popups/popup_director.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/scene/search.h"
#include "service/coins/point_balance.h"
#include "support/main_road.h"

namespace selvik {
namespace {

using namespace testing;
using Json = nlohmann::json;

// The main road runs once as it should, and writes down its requests; then once for each of them and each kind of
// failure, with that request alone failing. ctest runs each of those as a case of its own (tests/CMakeLists.txt): it
// names the file of the road's requests, and the failure and the number of the request there.
constexpr char ROAD_FILE[] = "SELVIK_ROAD_FILE";
constexpr char ROAD_SLOTS[] = "SELVIK_ROAD_SLOTS";
constexpr char ROAD_FAULT[] = "SELVIK_ROAD_FAULT";

/// What the client gets in place of a reply it could read: JSON, but none of what it asked for, with a 200.
constexpr char GARBAGE[] = R"({"garbage": [1, 2, 3]})";

/// One request of the road: the `skip`-th (from 0) of those to `path`.
struct Request {
    std::string path;
    int skip;
};

/// The content's files count as one request for each of a title's folders (data tables, sounds, templates, videos and
/// so on), the first of each to be asked for; the audience's icons count as one, and so does a movie, which the player
/// asks for again as it pleases, and each picture of the ticket lists, which a second row asks for again only when it
/// wants it before the first row's has come and been decoded, as the machine's pace decides. Every other request
/// counts by its path and its place among those to the same path, so that a call that the road makes twice fails once
/// at each place.
std::string GroupOf(const std::string& path) {
    if (path.starts_with("/content/")) {
        // "/content/TITLE/Title/FOLDER/..."
        std::size_t end = 0;
        for (int slash = 0; slash < 4 && end != std::string::npos; ++slash) end = path.find('/', end + 1);
        if (end != std::string::npos) return path.substr(0, end + 1) + "*";
    }
    if (path.starts_with("/pictures/icon-")) return "/pictures/icon-*";
    if (path.starts_with("/movies/") || path.starts_with("/pictures/")) return path + "*";
    return path;
}

std::vector<Request> RequestsOfTheRoad(const std::vector<DevServer::Request>& seen) {
    std::vector<Request> road;
    std::map<std::string, int> times;
    for (const auto& request : seen) {
        // The venue's screens fetch their pictures on the show's clock, in one run before the road's end and in another
        // after it: no step of the road waits for them.
        if (request.path.starts_with("/storage/")) continue;
        // So does the penlight's colour, which it reports every few seconds of the show after it changed.
        if (request.path == "/v1/event/set_audience_params") continue;
        const std::string group = GroupOf(request.path);
        const int skip = times[group]++;
        if (group == request.path || skip == 0) road.push_back({group, group == request.path ? skip : 0});
    }
    return road;
}

/// Steps at most that many seconds of frames until the condition holds.
bool Within(double seconds, const std::function<bool()>& condition) {
    const double deadline = Clock::Time() + seconds;
    return StepUntil([&] { return condition() || Clock::Time() > deadline; }, 3) && condition();
}

std::string Describe(const Request& request) { return fmt::format("{} {}", request.skip, request.path); }

std::vector<Request> ReadRoad(const std::filesystem::path& file) {
    std::vector<Request> road;
    std::ifstream in(file);
    for (Request request; in >> request.skip >> request.path;) road.push_back(request);
    return road;
}

class HoldUpJourneyThreads : public Test {
protected:
    /// The loading overlay swallows taps, so it is not over what a tap reaches.
    bool TakesInput() const { return !fan.Tappable().empty(); }

    std::string Screen() const {
        return fmt::format("tappable: \"{}\"; visible: \"{}\"", fmt::join(fan.Tappable(), "\", \""),
                           fmt::join(fan.VisibleTexts(), "\", \""));
    }

    /// Wherever the road ended, the fan can go on: what is on screen takes a tap, and so does what is left when she
    /// has answered each popup.
    void ExpectToTakeInput() {
        for (int popup = 0;; ++popup) {
            const bool settled = Within(5, [&] { return TakesInput(); });
            fan.Save(popup == 0 ? "end" : "after-popup");
            ASSERT_TRUE(settled) << "no way on; " << Screen();
            if (!PopupDirector::Instance().IsShowPopup()) return;
            ASSERT_LT(popup, 3) << "popup after popup; " << Screen();
            fan.Tap(fan.Tappable().front());
            StepSeconds(1);
        }
    }

    /// The coins that the fan was given, less what the service took, are what it and the app say she has, and what it
    /// took was each for something that she has, once.
    void ExpectBalanced() {
        int sum = 0, tickets = 0, gifts = 0;
        for (const auto& booking : fan.server.Ledger()) {
            EXPECT_THAT(booking.kind, AnyOf("grant", "ticket", "gift")) << booking.title;
            sum += booking.quantity;
            if (booking.kind == "ticket" && booking.title == MainRoad::LIVE) ++tickets;
            if (booking.kind == "gift") ++gifts;
        }
        EXPECT_EQ(fan.server.Coins(), sum) << "coins held back";
        EXPECT_LE(tickets, 1) << "the ticket charged twice";
        EXPECT_LE(gifts, 1) << "the gift charged twice";
        EXPECT_EQ(OwnedTickets(), tickets) << "a ticket without its payment, or a payment without its ticket";

        // The app shows what the service last told it, and asks again when the fan comes back to it.
        if (!PointBalanceCache::Instance().PointBalanceProperty().Get()) return;
        if (UsableCoins() != fan.server.Coins()) {
            fan.SetFocus(false);
            fan.SetFocus(true);
            EXPECT_TRUE(Within(5, [&] { return UsableCoins() == fan.server.Coins(); }))
                << "the app shows " << UsableCoins() << " coins, the service " << fan.server.Coins();
        }
    }

    /// The road's live, among the fan's tickets that the service lists.
    int OwnedTickets() {
        const auto tokens = fan.server.IssueTokens();
        const auto reply =
            fan.server.Call("/v1/event/list_tickets", R"({"page_size": 100, "page_token": ""})", tokens.access);
        const Json tickets = Json::parse(reply.body).value("tickets", Json::array());
        EXPECT_EQ(reply.status, 200) << reply.body;
        return static_cast<int>(std::ranges::count_if(
            tickets, [](const Json& ticket) { return ticket.at("event_id") == sample::SEND_OFF_LIVE; }));
    }

    Fan fan{"hold-up/" + Journey(), false};
    MainRoad road{fan};

private:
    /// ctest runs the clean road twice at once, as a test of its own and as the one that writes the file.
    static std::string Journey() {
        if (const char* fault = std::getenv(ROAD_FAULT)) return fault;
        if (std::getenv(ROAD_FILE)) return "Record";
        return UnitTest::GetInstance()->current_test_info()->name();
    }
};

TEST_F(HoldUpJourneyThreads, RunsAsItShouldAndWritesDownItsRequests) {
    ASSERT_TRUE(road.Run()) << "stopped at " << road.StoppedAt() << " " << road.Message() << "; " << Screen();
    const auto requests = RequestsOfTheRoad(fan.server.Requests());
    ExpectToTakeInput();
    ExpectBalanced();
    EXPECT_THAT(fan.server.Ledger("ticket"), Contains(testing::Field(&DevServer::Booking::title, MainRoad::LIVE)));
    EXPECT_THAT(fan.server.Ledger("gift"), SizeIs(1));

    EXPECT_THAT(requests, Contains(testing::Field(&Request::path, "/v1/interaction/create_gift_comment")));
    if (const char* file = std::getenv(ROAD_FILE)) {
        const int slots = std::stoi(std::getenv(ROAD_SLOTS));
        ASSERT_LE(std::ssize(requests), slots) << "more requests than cases: raise road_slots in tests/CMakeLists.txt";
        std::string lines;
        for (const auto& request : requests) lines += Describe(request) + "\n";
        WriteFileAtomically(file, lines);
    }
}

/// With one request of the road answered 500, cut, or answered with garbage, the road ends where the fan can go on,
/// and the coins add up.
TEST_F(HoldUpJourneyThreads, EndsWellWithOneRequestFailing) {
    const char* fault = std::getenv(ROAD_FAULT);
    if (!fault) GTEST_SKIP() << "ctest runs it for each request and failure, as HoldUpJourneyThreads.FAILURE.NUMBER";
    const std::string failure = std::string(fault).substr(0, std::string(fault).find('.'));
    const auto number = std::stoul(std::string(fault).substr(failure.size() + 1));
    const auto requests = ReadRoad(std::getenv(ROAD_FILE));
    if (number >= requests.size()) GTEST_SKIP() << "the road has " << requests.size() << " requests";
    const auto& [path, skip] = requests[number];
    std::printf("Failing: %s %s\n", failure.c_str(), Describe(requests[number]).c_str());

    const DevServer::Target target{path, 1, skip};
    const std::map<std::string, std::function<void()>> failures = {
        {"Status500", [&] { fan.server.Fail(target, 500); }},
        {"Cut", [&] { fan.server.Cut(target); }},
        {"Garbage", [&] { fan.server.Malform(target, "", GARBAGE); }}};
    failures.at(failure)();
    const bool arrived = road.Run();
    std::printf("%s\n", arrived ? "The road went on to its end." : ("Stopped at " + road.StoppedAt()).c_str());
    if (!road.Message().empty()) std::printf("With the message: %s\n", road.Message().c_str());
    EXPECT_GT(std::ssize(fan.server.Requests(path)), skip) << "the request did not come";
    ExpectToTakeInput();
    ExpectBalanced();
}

}  // namespace
}  // namespace selvik
