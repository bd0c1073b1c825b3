/*
 * Feeds taps straight into the presenter and checks which calls reach the heart endpoint and how
 * many taps stay unsent. Taps gather in the shared cache, and once a polling period the presenter
 * sends them as one quantity, with no more than one call under way. The taps sent are taken off
 * only when the call succeeds.
 */
#include "live/hearts/send_heart_presenter.h"

#include <optional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/registry.h"
#include "core/visit/in_game_option.h"
#include "live/hearts/heart_ui.h"
#include "platform/streams/subject.h"
#include "support/log_capture.h"
#include "support/service_test.h"

namespace selvik {
namespace {

constexpr const char* CREATE_HEART = "/v1/interaction/create_heart";

/// The presenter of a heart button, fed taps directly, against the development server as the sample account, which
/// holds a ticket for event 1.
struct HeartSendingThread : ServiceTest {
    HeartSendingThread() {
        RegisterLayers();
        HeartCountCache::Create<HeartCountCache>();
        InGameOptionObject::Create<InGameOptionObject>().data->EventID = 1;
        presenter.emplace(view);
        presenter->Initialize(taps);
    }

    void Tap(int times) {
        for (int i = 0; i < times; ++i) taps.Emit();
    }
    static int Unsent() { return HeartCountCache::Data()->GetTapCount(); }
    // Returns the quantities in the order the calls arrived, and on the way checks that each call
    // names event 1, the one set in the constructor.
    std::vector<std::int64_t> SentQuantities() {
        std::vector<std::int64_t> quantities;
        for (const auto& request : server.Requests(CREATE_HEART)) {
            const auto body = nlohmann::json::parse(request.body);
            EXPECT_EQ(body.at("event_id"), 1);
            quantities.push_back(body.at("quantity").get<std::int64_t>());
        }
        return quantities;
    }
    [[nodiscard]] testing::AssertionResult SendsUntil(std::size_t calls) {
        // A request that has arrived isn't finished: CanSend turns true again only once its reply
        // is dealt with, and the unsent count is settled by then.
        return StepUntil([&] { return server.Requests(CREATE_HEART).size() >= calls && presenter->CanSend(); },
                         2 * SendHeartPresenter::TIME_SEND_HEART_POLLING);
    }

    HeartUI& view = SceneObject::Create("HeartButton").AddComponent<HeartUI>();
    Subject<> taps;
    // Optional so that it can be built in the constructor's body, after the cache and the option
    // object exist.
    std::optional<SendHeartPresenter> presenter;
};

TEST_F(HeartSendingThread, SendsAPeriodsTapsInOneCallAndTapsDuringItWithTheNext) {
    server.StallReply(CREATE_HEART);
    Tap(37);
    EXPECT_EQ(Unsent(), 37);
    // The extra taps must wait until the first call is out, or they would join it and make 42.
    ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }, 2 * SendHeartPresenter::TIME_SEND_HEART_POLLING));
    Tap(5);
    // A second period passes while the first call waits: nothing more goes out meanwhile.
    StepSeconds(SendHeartPresenter::TIME_SEND_HEART_POLLING);
    EXPECT_THAT(SentQuantities(), testing::ElementsAre(37));

    server.Release();
    ASSERT_TRUE(StepUntil([&] { return presenter->CanSend(); }, 2));
    // 42 were tapped and 37 sent. The reply takes off just what was sent, where clearing the count
    // would lose the 5 tapped meanwhile.
    EXPECT_EQ(Unsent(), 5);
    ASSERT_TRUE(SendsUntil(2));
    EXPECT_THAT(SentQuantities(), testing::ElementsAre(37, 5));
    EXPECT_EQ(Unsent(), 0);

    // With nothing tapped, a period makes no call.
    StepSeconds(2 * SendHeartPresenter::TIME_SEND_HEART_POLLING);
    EXPECT_THAT(server.Requests(CREATE_HEART), testing::SizeIs(2));
}

TEST_F(HeartSendingThread, KeepsTheTapsOfAFailedSendForTheNext) {
    const LogCapture log;
    server.Fail(CREATE_HEART, 500);
    Tap(10);
    ASSERT_TRUE(SendsUntil(1));
    // The failed 10 stay, so with 3 more taps the next call carries 13. The failure set above
    // applies to one call, and the second succeeds.
    EXPECT_EQ(Unsent(), 10);
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr("sendHeartTapCount Error")));

    Tap(3);
    ASSERT_TRUE(SendsUntil(2));
    EXPECT_THAT(SentQuantities(), testing::ElementsAre(10, 13));
    EXPECT_EQ(Unsent(), 0);
}

}  // namespace
}  // namespace selvik
