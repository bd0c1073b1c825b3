/*
 * Checks a scroll view under drags, flings and the wheel, and a list that reuses its rows while
 * scrolling. The plain view shows 1000 of a content 5000 high, so its offset runs from 0 to 4000.
 * The list asks a filler for each row it needs; the filler takes a row of one of two templates and
 * writes the number on it, so rows can be found by their text. Counting the calls of the filler
 * shows whether rows are filled again without need.
 */
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/recycling_list.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

struct Scrolling : testing::Test {
    // Moves the same distance eight times and lets go without a pause, so the pointer still has
    // speed when it is released.
    void Fling(float perFrame) {
        driver.Press({250, 500});
        for (float frame = 1; frame <= 8; ++frame) driver.MoveTo({250, 500 + frame * perFrame});
        driver.Release();
    }

    Driver driver{"scrolling"};
    // The whole content is a button, so a drag that is wrongly taken for a click would show.
    SceneObject& root = CanvasFromYaml(R"(
children:
  - template: UI/Pieces/ScrollArea
    overrides: {Content: {Box: {height: 5000}, Button: {}}})");
    ScrollView& view = *root.GetComponentInChildren<ScrollView>();
};

TEST_F(Scrolling, FollowsADragWithoutClickingAndStaysWhereItIsPut) {
    const StreamRecord clicks(root.GetComponentInChildren<Button>()->Clicks());
    // The drag of 400 moves the content just as far: its top goes from 1000 to 1400, and 400 of
    // 4000 is a tenth.
    driver.Drag({250, 200}, {250, 600});
    StepSeconds(1);
    EXPECT_NEAR(view.Offset(), 400, 1);
    EXPECT_NEAR(view.Content().ScreenRect().max.y, 1400, 1);
    EXPECT_NEAR(view.NormalizedPosition(), 0.1f, 0.001f);
    EXPECT_EQ(clicks.text, "");
}

TEST_F(Scrolling, CoastsAfterAFlingUntilItIsTouched) {
    Fling(40);
    StepSeconds(0.2);
    // The finger moved only 8 * 40 = 320, so the rest is coasting.
    EXPECT_GT(view.Offset(), 500);
    driver.Press({250, 500});
    const float touchedAt = view.Offset();
    StepSeconds(1);
    EXPECT_EQ(view.Offset(), touchedAt);
}

TEST_F(Scrolling, ComesToRestExactlyAtAnEnd) {
    driver.Drag({250, 900}, {250, 100});
    EXPECT_LT(view.Offset(), 0);
    // The finger moved 800 past the top, but beyond an end the content follows with resistance.
    EXPECT_GT(view.Offset(), -300);
    StepSeconds(1);
    EXPECT_EQ(view.Offset(), 0);

    // Starts at 3600, so the 400 of the finger alone reach the end and the speed carries on past
    // it.
    view.SetNormalizedPosition(0.9f);
    Fling(50);
    StepSeconds(2);
    // Records only after the view has come to rest. Exact equality and an empty record rule out an
    // endless creep towards the end.
    const StreamRecord scrolls(view.Scrolls());
    StepSeconds(1);
    EXPECT_EQ(view.Offset(), 4000);
    EXPECT_EQ(scrolls.text, "");

    driver.Wheel("ScrollArea", {0, 100});
    StepSeconds(1);
    EXPECT_EQ(view.Offset(), 0);
}

TEST_F(Scrolling, FollowsContentThatShrinks) {
    view.SetNormalizedPosition(1);
    EXPECT_TRUE(driver.Sees("ScrollIndicator"));
    // Now shorter than the view, so no scrolling is left: the start is also the end, and the
    // indicator goes.
    view.Content().SetHeight(300);
    StepFrames();
    EXPECT_EQ(view.Offset(), 0);
    EXPECT_TRUE(view.IsAtEnd());
    EXPECT_FALSE(driver.Sees("ScrollIndicator"));
}

/// Rows that show their number: the even ones 50 high, and the odd ones 150.
struct Recycling : testing::Test {
    Recycling() {
        // The number comes from firstNumber and the index, so a row keeps its number when the
        // first is dropped and firstNumber grows by one.
        list.SetFiller([this](int index) {
            const int number = firstNumber + index;
            list.TakeRow<Label>(number % 2 ? tall : low).SetText(std::to_string(number));
            ++fills;
        });
    }

    // Finds a row by the text it shows, so it works only for rows that come into view.
    Rect RectOf(int number) { return driver.WaitFor(std::to_string(number)).GetComponent<Box>()->ScreenRect(); }

    Driver driver{"recycling"};
    RecyclingList& list = *CanvasFromYaml(R"(
children:
  - template: UI/Pieces/List
    RecyclingList: {spacing: 10}
    overrides: {Content: {Box: {padding: 20}}})")
                               .GetComponentInChildren<RecyclingList>();
    std::shared_ptr<Template> low = TemplateFromYaml("{Box: {height: 50}, Label: {}}");
    std::shared_ptr<Template> tall = TemplateFromYaml("{Box: {minHeight: 150}, Label: {}}");
    int firstNumber = 0;
    int fills = 0;
};

TEST_F(Recycling, JumpsToRowsThatWereNeverMeasured) {
    list.SetCount(1000);
    // The padding puts the first row at 1000 - 20 = 980. Row 2 starts below 50 + 10 + 150 + 10
    // more, at 760.
    EXPECT_FLOAT_EQ(RectOf(0).max.y, 980);
    EXPECT_FLOAT_EQ(RectOf(2).max.y, 760);
    list.JumpToRow(500);
    EXPECT_NEAR(RectOf(500).max.y, 980, 0.1);
    // The second argument of 1 puts the row at the lower end of the view instead of the upper.
    list.JumpToRow(701, 1);
    EXPECT_NEAR(RectOf(701).min.y, 20, 0.1);

    list.Owner().SetActive(false);
    // A jump asked for while the list is inactive has to be kept until it is active again. The
    // last row cannot go to the top, so it rests above the padding of 20.
    list.JumpToRow(999);
    list.Owner().SetActive(true);
    StepFrames();
    EXPECT_NEAR(RectOf(999).min.y, 20, 0.1);
    EXPECT_TRUE(list.IsAtEnd());
    EXPECT_EQ(list.LastVisibleIndex(), 999);
    // Two rows take 50 + 150 + 2 * 10 = 220, so about nine fill the view. A small number of
    // children shows that rows are reused after jumps across the thousand.
    EXPECT_LT(list.Content().Owner().ChildCount(), 16);
}

TEST_F(Recycling, RowsDoNotJumpWhenThoseAboveAreMeasuredOrRemoved) {
    list.SetCount(1000);
    list.JumpToRow(500);
    // Brings in rows above 500 that were skipped by the jump. Their real heights may differ from
    // the estimate, but row 500 must move by just the 600 of the drag.
    driver.Drag({250, 900}, {250, 300});
    EXPECT_NEAR(RectOf(500).max.y, 380, 1);
    EXPECT_NEAR(RectOf(499).min.y, 390, 1);

    fills = 0;
    // Goes before RemoveFirst so that a row filled from then on gets the right number. Every index
    // drops by one, yet the rows in view keep their numbers and places and need no filling.
    ++firstNumber;
    list.RemoveFirst();
    list.SetCount(1000);
    StepSeconds(0.5);
    EXPECT_NEAR(RectOf(500).max.y, 380, 1);
    EXPECT_EQ(fills, 0);
}

TEST_F(Recycling, FollowingNewRowsFillsOnlyThem) {
    // Rows shorter than the list's estimate, as a chat's are, in a list without padding: a new row comes into view
    // only with the jump, which first takes it for taller than it is. That must not send the rows at the top out and
    // back in. From the 30th on, each new row drops the first. The first few may find no spare row of their kind.
    auto& chat = *CanvasFromYaml(R"(
children:
  - template: UI/Pieces/List
    RecyclingList: {spacing: 10}
    overrides: {Content: {Box: {padding: 0}}})")
                      .GetComponentInChildren<RecyclingList>();
    chat.SetFiller([&](int index) {
        const int number = firstNumber + index;
        chat.TakeRow<Label>(number % 3 ? low : tall).SetText(std::to_string(number));
        ++fills;
    });
    chat.SetCount(20);
    chat.JumpToRow(19, 1);
    for (int added = 21; added <= 40; ++added) {
        fills = 0;
        if (added > 30) {
            ++firstNumber;
            chat.RemoveFirst();
        }
        // After a removal the count of 30 includes one new row at the end, so each pass adds
        // exactly one.
        const int count = std::min(added, 30);
        chat.SetCount(count);
        chat.JumpToRow(count - 1, 1);
        if (added > 23) EXPECT_EQ(fills, 1) << added;
        EXPECT_TRUE(chat.IsAtEnd());
        EXPECT_EQ(chat.LastVisibleIndex(), count - 1);
    }
}

TEST_F(Recycling, ShowsNothingOfDataThatIsGone) {
    list.SetCount(1000);
    list.SetNormalizedPosition(1);
    EXPECT_TRUE(list.IsAtEnd());
    firstNumber = 2000;
    // The old position was the end of a thousand rows. Two rows do not fill the view, so they must
    // start at the top again.
    list.Reload(2);
    EXPECT_EQ(driver.VisibleTexts().size(), 2);
    EXPECT_FLOAT_EQ(RectOf(2000).max.y, 980);
    list.SetCount(0);
    // A jump in an empty list does nothing, and -1 stands for no visible row.
    list.JumpToRow(3);
    EXPECT_TRUE(driver.VisibleTexts().empty());
    EXPECT_EQ(list.LastVisibleIndex(), -1);
}

TEST_F(Recycling, AFixedHeightHoldsForEveryTemplate) {
    auto& fixed = *CanvasFromYaml("children: [{template: UI/Pieces/List, RecyclingList: {rowHeight: 76}}]")
                       .GetComponentInChildren<RecyclingList>();
    fixed.SetFiller([&](int index) { fixed.TakeRow<Label>(low).SetText(std::to_string(index)); });
    fixed.SetCount(100);
    fixed.JumpToRow(30);
    // The fixed 76 wins over the template's 50, and 24 is the spacing this list has when none is
    // given here. With all heights known, the offset is exact without measuring any row.
    EXPECT_EQ(fixed.Offset(), 30 * (76 + 24));
    EXPECT_FLOAT_EQ(RectOf(30).Height(), 76);
}

}  // namespace
}  // namespace selvik
