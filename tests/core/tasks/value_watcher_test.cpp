/*
 * Runs watchers as routines over a scene object and a weakly held list, and checks what they
 * report, what they log and when they end.
 */
#include "core/tasks/value_watcher.h"

#include <gmock/gmock.h>

#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using CoreShareUtil::CheckValueChange;
using namespace testing;

TEST(ValueWatcher, ReportsTheFirstValueAndEachChangeUntilTheSourceGoes) {
    std::vector<int> seen;
    const Ref object = SceneObject::Create("Watched");
    const auto watcher =
        Routines::Start(CheckValueChange(object, &SceneObject::Layer, [&](int layer) { seen.push_back(layer); }));
    StepFrames(3);
    object->SetLayer(4);
    StepFrames(3);
    object->Destroy();
    StepFrames(2);
    // The layer is 0 for three frames and 4 for three more, yet there are two reports, since an
    // unchanged value is not reported again.
    EXPECT_THAT(seen, ElementsAre(0, 4));
    EXPECT_TRUE(watcher.IsDone());
}

TEST(ValueWatcher, SwallowsAFailedReadButNotAFailedReport) {
    const LogCapture log;
    const auto list = std::make_shared<std::vector<int>>(1);
    const auto first = [](const auto& values) { return values.at(0); };
    const auto reader = Routines::Start(CheckValueChange(std::weak_ptr(list), first, [](int) {}));
    Routines::Start(CheckValueChange(std::weak_ptr(list), first, [](int) { throw std::domain_error("report"); }));
    // A count of 1 shows that the running watchers do not keep the list alive.
    EXPECT_EQ(list.use_count(), 1);
    // With the list emptied, at(0) throws on the next read. That ends the reader silently, so the
    // one logged line comes from the throwing report.
    list->clear();
    StepFrames();
    EXPECT_TRUE(reader.IsDone());
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("report")));
}

}  // namespace
}  // namespace selvik
