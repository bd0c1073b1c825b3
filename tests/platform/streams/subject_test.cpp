/*
 * Covers what happens when handlers interfere with the source that is calling them: they throw,
 * unsubscribe, add a subscriber, destroy the subject or set the value again. Each test places a
 * second subscriber next to the troublesome one and checks what that one receives. ObservableValue
 * gets the same treatment, along with its replay of the current value to newcomers.
 */
#include "platform/streams/subject.h"

#include <gmock/gmock.h>

#include "platform/streams/observable_value.h"
#include "support/log_capture.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

TEST(Subject, AFailingHandlerEndsThatCallAlone) {
    const LogCapture log;
    Subject<int> subject;
    // Throws on both values, and the log has two lines, so a failing handler stays subscribed.
    subject.Subscribe([] { throw std::runtime_error("boom"); });
    const StreamRecord other(subject);
    subject.Emit(1);
    subject.Emit(2);
    EXPECT_EQ(other.text, "1 2");
    EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::HasSubstr("boom"), testing::HasSubstr("boom")));
}

TEST(Subject, AHandlerThatUnsubscribesKeepsItsCapturesUntilItReturns) {
    Subject<> subject;
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> weak = token;
    int calls = 0;
    Subscription subscription;
    // The handler owns the only strong reference to the token. Disposing of the subscription from
    // inside must not destroy the running closure, so its captures last until it returns.
    subscription = subject.Subscribe([&, token = std::move(token)] {
        subscription.Dispose();
        EXPECT_FALSE(weak.expired());
        ++calls;
    });
    const StreamRecord next(subject);
    subject.Emit();
    EXPECT_TRUE(weak.expired());
    subject.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(next.text, "* *");
}

TEST(Subject, ADeliverySkipsNewcomersAndThoseWhoseOwnerHasJustGone) {
    Subject<int> subject;
    auto owner = std::make_unique<Tracked>();
    const Ref<Tracked> ref = *owner;
    std::optional<StreamRecord> newcomer;
    // The handler removes the owner of the next subscriber and adds a new one in the middle of a
    // delivery. The value 1 then reaches neither of them; the newcomer starts with 2.
    subject.First().Subscribe([&] {
        owner.reset();
        newcomer.emplace(subject);
    });
    subject.Subscribe([] { ADD_FAILURE(); }).AddTo(ref);
    subject.Emit(1);
    // The owner is already gone, so tying the subscription to it must end it at once.
    subject.Subscribe([] { ADD_FAILURE(); }).AddTo(ref);
    subject.Emit(2);
    EXPECT_EQ(newcomer->text, "2");
}

TEST(Subject, AHandlerMayDestroyIt) {
    auto subject = std::make_unique<Subject<int>>();
    // Destroys the subject during its own Emit. The delivery still reaches the next subscriber,
    // whose subscription then counts as ended.
    subject->Subscribe([&] { subject.reset(); });
    const StreamRecord other(*subject);
    subject->Emit(1);
    EXPECT_EQ(other.text, "1");
    EXPECT_TRUE(other.subscription.IsDisposed());
}

TEST(Subject, TellsLateSubscribersHowItEnded) {
    Subject<int> subject;
    // The first ending is final: the completion and the value that follow are ignored, and a late
    // subscriber is told of the error.
    subject.Fail(std::runtime_error("boom"));
    subject.Complete();
    subject.Emit(1);
    EXPECT_EQ(StreamRecord(subject).text, "error: boom");
}

TEST(ObservableValue, ReplaysAndThenReportsOnlyChanges) {
    auto value = std::make_unique<ObservableValue<int>>(1);
    const ReadOnlyValue<int> reader = *value;
    const StreamRecord record(reader);
    // Traced: subscribing gives 1, setting 1 changes nothing, the first 2 is reported and the
    // second is not. SetAndNotify then reports 2 despite its being equal, hence "1 2 2".
    for (const int next : {1, 2, 2}) value->Set(next);
    value->SetAndNotify(2);
    value.reset();
    EXPECT_EQ(record.text, "1 2 2");
    EXPECT_EQ(reader.Get(), 2);
}

TEST(ObservableValue, NobodyIsLeftWithAStaleValueWhenAHandlerSetsIt) {
    ObservableValue<int> value;
    // Limits the value to 10 from within the delivery of 99. The later subscriber must not be left
    // with 99 as the last thing it heard, and here it sees 10 alone.
    value.Subscribe([&](int now) { value.Set(std::min(now, 10)); });
    const StreamRecord later(value);
    value.Set(99);
    EXPECT_EQ(later.text, "0 10");
}

}  // namespace
}  // namespace selvik
