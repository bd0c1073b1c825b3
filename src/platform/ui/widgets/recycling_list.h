#pragma once

#include <map>

#include "platform/scene/template.h"
#include "platform/ui/widgets/scroll_view.h"

namespace selvik {

/// A vertical list of any length, which has objects only for the rows in view and uses them again as it scrolls.
///
///     list->SetFiller([this](int index) { list->TakeRow<TicketItem>(ticketTemplate).SetData(tickets[index]); });
///     list->SetCount(std::ssize(tickets));
class RecyclingList final : public ScrollView {
public:
    /// Called for each row that comes into view. It calls `TakeRow` once, or not at all to leave a gap.
    void SetFiller(std::function<void(int index)> value);
    /// An active copy of the template, as its last use left it.
    SceneObject& TakeRow(const std::shared_ptr<const Template>& source);
    template <class T>
    T& TakeRow(const std::shared_ptr<const Template>& source) {
        return *Ref(TakeRow(source).GetComponent<T>());
    }

    int Count() const { return static_cast<int>(heights.size()); }
    /// Adds or drops rows at the end. The view stays where it is, and rows that are in it are not filled again. To
    /// follow new rows, ask `IsAtEnd` first.
    void SetCount(int count, Timing timing = Timing::Now);
    /// For data that is all new: fills the rows in view again.
    void Reload(int count);
    /// The data has lost its first entry. The other rows stay where they are on the screen.
    void RemoveFirst();

    /// Puts the row at the top of the view (0), at its bottom (1) or between, as far as the list's ends allow.
    void JumpToRow(int index, float alignment = 0, Timing timing = Timing::Now);
    // -1 while no row is in view.
    int FirstVisibleIndex() const { return shown.empty() ? -1 : shown.begin()->first; }
    int LastVisibleIndex() const { return shown.empty() ? -1 : shown.rbegin()->first; }

private:
    struct RowObject {
        Ref<Box> box;
        std::shared_ptr<const Template> source;
    };

    void Arrange() override;
    /// Gives whether any row turned out to be of another height than was thought.
    bool FillView();
    bool Measure(int index, Box& row);
    /// Recycles the rows outside [first, end).
    void KeepOnly(int first, int end);
    void Restack();
    float ContentLength() const;

    /// 0 measures each row as it is shown.
    float rowHeight = 0;
    /// What a row counts as until it is measured.
    float estimatedHeight = 200;
    float spacing = 0;

    std::function<void(int)> filler;
    std::vector<float> heights;
    /// Of each row and of the one that would follow, below the content's padding.
    std::vector<float> tops{0};
    std::map<int, RowObject> shown;
    std::vector<RowObject> spare;
    /// Rows that have left the view while it is being filled. A measurement can bring one back, and then it keeps
    /// its object, which needs no filling again; the rest are spare once the view is filled.
    std::map<int, RowObject> leaving;
    bool isFilling = false;
    /// What the filler has taken.
    RowObject taken;

    SELVIK_FIELDS(RecyclingList, ScrollView, rowHeight, estimatedHeight, spacing)
};

}  // namespace selvik
