/*
 * Checks how typed messages reach their subscribers, through the global broker, through an
 * object's own broker and at an object's destruction. Handlers run in the order in which they
 * subscribed, and disposing a subscription ends it. The fixture collects the names of the handlers
 * that ran, so the tests can compare the exact sequence of calls.
 */
#include <gmock/gmock.h>

#include "core/broker/broker_message.h"
#include "core/broker/destroy_callback.h"
#include "support/frames.h"

namespace selvik {
namespace {

using namespace testing;

struct Ping : BrokerMessage<Ping> {};
struct Scored : BrokerMessage<Scored, int> {};
struct Wide : BrokerMessage<Wide, int, std::string, bool, Ref<SceneObject>> {};

struct Broker : Test {
    // The handler accepts any arguments, so it fits every message type and also serves as the
    // action of a Subscription.
    auto Note(std::string name) {
        return [this, name](auto&&...) { calls.push_back(name); };
    }

    std::vector<std::string> calls;
};

TEST_F(Broker, DeliversInOrderUntilAHandlerThrows) {
    Ping::ReceiveGlobal(Note("first"));
    Scored::ReceiveGlobal(Note("another type"));
    // The first publish stops here, so "third" is not reached. After the disposal the second
    // publish runs "first" and "third".
    const auto failing = Ping::ReceiveGlobal([] { throw std::domain_error("no"); });
    Ping::ReceiveGlobal(Note("third"));
    EXPECT_THROW(Ping::Instance().PublishGlobal(), std::domain_error);
    failing.Dispose();
    Ping::Instance().PublishGlobal();
    EXPECT_THAT(calls, ElementsAre("first", "first", "third"));
}

TEST_F(Broker, ADeliveryGoesToThoseWhoWereThereWhenItBegan) {
    Subscription first, second;
    // The handler disposes itself and then still reads `name`, so its captures must live until it
    // returns. The long string is there because a short one might be stored without an allocation
    // of its own.
    first = Ping::ReceiveGlobal([&, name = std::string(100, 'x')] {
        first.Dispose();
        second.Dispose();
        Ping::ReceiveGlobal(Note("added"));
        calls.push_back(name);
    });
    second = Ping::ReceiveGlobal(Note("removed"));
    Ping::Instance().PublishGlobal();
    Ping::Instance().PublishGlobal();
    // "removed" still runs in the first delivery, and "added" waits for the second.
    EXPECT_THAT(calls, ElementsAre(std::string(100, 'x'), "removed", "added"));
}

TEST_F(Broker, PublishingFromAHandlerLeavesTheOuterMessageAlone) {
    std::vector<int> seen;
    Scored::ReceiveGlobal([](const Scored& message) {
        // The inner delivery finishes before the outer one goes on, hence 2 before 1. Making the
        // inner message must not change the 1 that the next handler reads.
        if (message.param1 == 1) Scored::Instance(2).PublishGlobal();
    });
    Scored::ReceiveGlobal([&](const Scored& message) { seen.push_back(message.param1); });
    Scored::Instance(1).PublishGlobal();
    EXPECT_THAT(seen, ElementsAre(2, 1));
}

TEST_F(Broker, AnObjectHasItsOwnWhichTheNextObjectReceivesEmpty) {
    const Ref first = SceneObject::Create("First");
    Ping::ReceiveGlobal(Note("global"));
    Ping::ReceiveObject(SceneObject::Create("Other"), Note("other"));
    const auto stale = Ping::ReceiveObject(first, Note("first"));
    Ping::Instance().PublishObject(first);

    // Kept for comparison only: the next object is expected to be given this same broker again.
    const auto* broker = BrokerHolder::GetObjectBroker(first);
    first->Destroy();
    StepFrames();
    Ping::Instance().PublishObject(first);
    EXPECT_TRUE(Ping::ReceiveObject(first, Note("gone")).IsDisposed());

    auto& next = SceneObject::Create("Next");
    Ping::ReceiveObject(next, Note("next"));
    EXPECT_EQ(BrokerHolder::GetObjectBroker(next), broker);
    Ping::Instance().PublishObject(next);
    // This subscription is from the broker's former owner. Disposing it must not remove the new
    // owner's handler, so "next" is heard twice.
    stale.Dispose();
    Ping::Instance().PublishObject(next);
    EXPECT_THAT(calls, ElementsAre("first", "next", "next"));
}

TEST_F(Broker, ADisposedOneIsSilent) {
    ReusableMessageBroker broker;
    const auto subscription = broker.Subscribe<int>(Note("heard"));
    broker.Dispose();
    broker.Publish(1);
    subscription.Dispose();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THROW(broker.ClearNotifiers(), std::logic_error);
}

TEST_F(Broker, DestructionEndsSubscriptionsAndThenCallsHandlers) {
    // Without an object there is nothing to wait for, so the subscription is disposed at once.
    DisposeOnDestruction(Subscription(Note("no object")), nullptr);
    auto& object = SceneObject::Create("Object");
    SubscribeOnDestruction(object, [&](SceneObject& destroyed) {
        calls.push_back(destroyed.Name());
        // During destruction a subscription tied to the object is disposed at once, while a
        // handler added now is not called.
        DisposeOnDestruction(Subscription(Note("late")), destroyed);
        SubscribeOnDestruction(destroyed, Note("too late"));
    });
    SubscribeOnDestruction(object, Note("withdrawn")).Dispose();
    const auto last = SubscribeOnDestruction(object, Note("last"));
    DisposeOnDestruction(Subscription(Note("tied")), object);
    object.Destroy();
    StepFrames();
    last.Dispose();
    // "tied" comes before "Object" although it was registered last, because subscriptions end
    // before handlers run.
    EXPECT_THAT(calls, ElementsAre("no object", "tied", "Object", "late", "last"));
}

TEST_F(Broker, AMessageDescribesItself) {
    EXPECT_EQ(Ping::Instance().ToString(), "[Ping]");
    EXPECT_THAT(Wide::Instance(1, "two", true, nullptr).ToString(),
                StartsWith("[Wide: param1=1, param2=two, param3=true, param4="));
}

}  // namespace
}  // namespace selvik
