/*
 * Keeps scene objects only for the rows in view and reuses them while scrolling. `Arrange` repeats
 * `FillView`, which finds the visible indices from `tops`, has the filler supply missing rows
 * through `TakeRow`, and measures them. New heights move the rows below, so it goes on until no
 * height changes or the passes run out. A row sits in `shown`, in `leaving` during a filling, or
 * in `spare` for reuse.
 */
#include "platform/ui/widgets/recycling_list.h"

#include "platform/base/log.h"

namespace selvik {

void RecyclingList::SetFiller(std::function<void(int)> value) {
    filler = std::move(value);
    Reload(Count());
}

// Leaves the row in `taken`, from where `FillView` files it under its index once the filler
// returns.
SceneObject& RecyclingList::TakeRow(const std::shared_ptr<const Template>& source) {
    std::erase_if(spare, [](const RowObject& row) { return !row.box; });
    // The latest one is most likely still active, which saves switching it off and on.
    const auto found = std::ranges::find(spare.rbegin(), spare.rend(), source, &RowObject::source);
    // Rather than make another, one that has left the view in this filling, which may not come back.
    const auto away = std::ranges::find_if(
        leaving, [&](const auto& entry) { return entry.second.source == source && entry.second.box; });
    if (found != spare.rend()) {
        taken = *found;
        // The base of a reverse iterator is one element further on, hence the step before
        // converting.
        spare.erase(std::next(found).base());
    } else if (away != leaving.end()) {
        taken = away->second;
        leaving.erase(away);
    } else {
        Box& box = source->Instantiate(&Content().Owner()).GetOrAddComponent<Box>();
        box.SetAnchor(Anchor::Top);
        if (rowHeight > 0) {
            box.SetHeight(rowHeight);
        } else if (box.HeightRule().kind != Length::Kind::Fixed) {
            box.SetHeight(Length::Fit());
        }
        taken = {box, source};
    }
    taken.box->Owner().SetActive(true);
    return taken.box->Owner();
}

void RecyclingList::SetCount(int count, Timing timing) {
    // Known heights are kept. New rows count with the estimate until they are measured, and a
    // negative count means none.
    heights.resize(std::max(count, 0), rowHeight > 0 ? rowHeight : estimatedHeight);
    KeepOnly(0, Count());
    Restack();
    timing == Timing::Now ? RefreshNow() : NoteLayoutChange();
}

void RecyclingList::Reload(int count) {
    // Gives up every row, so that the filler is asked again for each one in view.
    KeepOnly(0, 0);
    SetCount(count);
}

void RecyclingList::RemoveFirst() {
    if (heights.empty()) return;
    KeepOnly(1, Count());
    // The rows keep their content and just move down one index, without the filler.
    for (auto& [index, row] : std::exchange(shown, {})) shown.emplace(index - 1, std::move(row));
    // Has to come before `Restack`, while `tops[1]` is still the removed row's height plus
    // spacing. If that is 110, an offset of 300 shifts by -110, but one of 40 only by -40, so as
    // not to pass the start.
    motion.Shift(-std::min(tops[1], std::max(Offset(), 0.f)));
    heights.erase(heights.begin());
    Restack();
    // The rows wait for the layout, since the data may be in the middle of its change.
    FitTo(ContentLength());
    NoteLayoutChange();
}

void RecyclingList::JumpToRow(int index, float alignment, Timing timing) {
    JumpTo(
        [this, index, alignment] {
            if (heights.empty()) return 0.f;
            const int row = std::clamp(index, 0, Count() - 1);
            // With a row at 500 that is 50 high, a padding of 20 and a view of 400, alignment 0
            // gives 500, 0.5 gives 335 and 1 gives 170.
            return tops[row] + (heights[row] + Content().Padding().Vertical() - ViewLength()) * alignment;
        },
        timing);
}

void RecyclingList::Arrange() {
    // Each measurement can bring further rows into view.
    constexpr int MAX_PASSES = 32;
    FitTo(ContentLength());
    // Meanwhile `KeepOnly` puts rows into `leaving` under their index, so one that comes back in a
    // later pass needs no filling.
    isFilling = true;
    for (int pass = 0; filler && pass < MAX_PASSES && FillView(); ++pass) FitTo(ContentLength());
    isFilling = false;
    for (auto& [index, row] : std::exchange(leaving, {}))
        if (row.box) spare.push_back(std::move(row));
    for (const auto& [index, row] : shown)
        if (row.box) row.box->SetOffset({0, -tops[index]});
    for (const auto& row : spare)
        if (row.box) row.box->Owner().SetActive(false);
}

bool RecyclingList::FillView() {
    const auto rowsStartingBy = [&](float place) {
        return static_cast<int>(std::lower_bound(tops.begin(), tops.end() - 1, place) - tops.begin());
    };
    const float top = Offset() - Content().Padding().top;
    // The last row that starts before `top + 1`. With tops of 0, 60 and 140 and `top` at 60, two
    // rows start before 61, so this is row 1.
    const int first = std::max(0, rowsStartingBy(top + 1) - 1);
    const int end = rowsStartingBy(top + ViewLength());
    KeepOnly(first, end);
    // What is already on the screen must not jump when a row above it is measured.
    const int steady = shown.empty() ? first : FirstVisibleIndex();

    bool hasChanged = false;
    for (int index = first; index < std::min(end, Count()); ++index) {
        if (!shown.contains(index)) {
            if (auto back = leaving.extract(index)) {
                shown[index] = std::move(back.mapped());
            } else {
                Guarded("List", [&] { filler(index); });
                shown[index] = std::exchange(taken, {});
            }
        }
        // The filler may have shortened the list.
        if (index < Count() && shown[index].box) hasChanged |= Measure(index, *shown[index].box);
    }
    KeepOnly(0, Count());
    if (!hasChanged || steady > Count()) return false;
    const float before = tops[steady];
    Restack();
    // If rows above the steady one grew by 30 in all, the offset moves by 30 as well.
    motion.Shift(tops[steady] - before);
    return true;
}

// Tells whether the height changed, which calls for another pass. Margins are included, as `tops`
// stacks outer heights; a fixed `rowHeight` is never measured.
bool RecyclingList::Measure(int index, Box& row) {
    if (rowHeight > 0) return false;
    const float width = Content().InnerRect().Width() - row.Margin().Horizontal();
    const float height = row.PreferredHeight(width) + row.Margin().Vertical();
    return std::exchange(heights[index], height) != height;
}

void RecyclingList::KeepOnly(int first, int end) {
    std::erase_if(shown, [&](const auto& entry) {
        const bool leaves = entry.first < first || entry.first >= end;
        if (leaves && entry.second.box) {
            if (isFilling) {
                leaving[entry.first] = entry.second;
            } else {
                spare.push_back(entry.second);
            }
        }
        return leaves;
    });
}

void RecyclingList::Restack() {
    // One entry more than there are rows: heights of 50 and 70 with a spacing of 10 give 0, 60 and
    // 140. `ContentLength` takes the last spacing off again, leaving 130 plus padding.
    tops.resize(heights.size() + 1);
    for (std::size_t i = 0; i < heights.size(); ++i) tops[i + 1] = tops[i] + heights[i] + spacing;
}

float RecyclingList::ContentLength() const {
    return heights.empty() ? 0 : tops.back() - spacing + Content().Padding().Vertical();
}

}  // namespace selvik
