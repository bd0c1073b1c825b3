/*
 * Turns a timeline file into tracks of sorted clips, and answers which clips are under way at a
 * time and with what weight. `Timeline::Load` hands each track to `ReadTrack`, which looks its
 * kind up in the shared table and lets that kind make and read its own data. Sorting, cross-fades
 * and `reachedEnd` are worked out once, at the end of that read. The lookups rely on them, so
 * whoever changes a clip's start, duration or place afterwards must work them out again.
 */
#include "platform/timeline/timeline.h"

#include <algorithm>
#include <deque>

#include "platform/base/immortal.h"
#include "platform/base/log.h"

namespace selvik {
namespace {

struct KindTable {
    // A deque, so that the kinds that loaded timelines point at stay where they are as more are entered.
    std::deque<TrackKind> kinds;
};

// The curve's result is clamped too, so one that overshoots still gives a weight from 0 to 1. A
// fall passes the share of time left, which reads its curve from 1 back to 0.
float Rise(const Curve& curve, double progress) {
    const auto share = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    return curve.IsEmpty() ? share : Clamp01(curve.Evaluate(share));
}

/// The common parts of a clip or track by their own names, the others as the kind's.
void ReadSplit(void* common, std::span<const Field> commonFields, void* own, std::span<const Field> ownFields,
               const DataNode& node, const ReadContext& context) {
    for (const auto& entry : node.Map()) {
        // The common fields are searched first, so a kind's own field named like one of them, such
        // as `start`, would never be read.
        if (const auto field = std::ranges::find(commonFields, entry.key, &Field::name); field != commonFields.end()) {
            field->read(common, entry, context);
        } else if (const auto other = std::ranges::find(ownFields, entry.key, &Field::name); other != ownFields.end()) {
            other->read(own, entry, context);
        } else {
            entry.Fail("unknown field of this kind of track");
        }
    }
}

/// `eased` is told of a clip whose kind does not blend and whose eases were left out.
void ReadTrack(TimelineTrack& track, const DataNode& node, const ReadContext& context, bool& eased) {
    // Looked up ahead of the loop, wherever it stands in the file, because the kind decides how
    // the settings and clips are read.
    const auto* kindName = node.Find("kind");
    if (!kindName) node.Fail("a track needs a kind");
    track.kind = TrackKinds::Find(kindName->Text());
    if (!track.kind) kindName->Fail("no such kind of track");
    // Made even when the file gives no settings, so that `Settings` has an object of defaults to
    // refer to.
    track.settings = track.kind->track.make();
    const auto settingsFields = track.kind->track.fields();
    for (const auto& entry : node.Map()) {
        if (entry.key == "kind") continue;
        if (entry.key == "name") {
            track.name = entry.Text();
        } else if (entry.key == "muted") {
            ReadValue(track.muted, entry, context);
        } else if (entry.key == "clips") {
            for (const auto& item : entry.List()) {
                auto& clip = track.clips.emplace_back();
                clip.data = track.kind->clip.make();
                ReadSplit(&clip, FieldsOf<TimelineClip>(), clip.data.get(), track.kind->clip.fields(), item, context);
                // The negated comparisons also refuse a NaN, which `< 0` would let through. A
                // speed of 0 is allowed and holds the clip at `clipIn`.
                if (!(clip.duration >= 0) || !(clip.speed >= 0) || clip.easeIn < 0 || clip.easeOut < 0)
                    item.Fail("a clip needs a duration, speed and eases of at least 0");
                // A kind that does not blend weighs its clips 1 from end to end.
                if (!track.kind->blends && (clip.easeIn > 0 || clip.easeOut > 0)) {
                    clip.easeIn = clip.easeOut = 0;
                    eased = true;
                }
            }
        } else if (const auto field = std::ranges::find(settingsFields, entry.key, &Field::name);
                   field != settingsFields.end()) {
            field->read(track.settings.get(), entry, context);
        } else {
            entry.Fail("unknown field of this kind of track");
        }
    }

    // In the order of their starts, and of the file among those that start together.
    auto& clips = track.clips;
    std::vector<std::size_t> order(clips.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // This sort is not stable by itself; comparing the indices of equal starts is what keeps the
    // file's order.
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        return clips[a].start < clips[b].start || (clips[a].start == clips[b].start && a < b);
    });
    std::vector<TimelineClip> sorted;
    sorted.reserve(clips.size());
    for (const auto index : order) sorted.push_back(std::move(clips[index]));
    clips = std::move(sorted);
    if (track.kind->blends)
        for (std::size_t i = 1; i < clips.size(); ++i) {
            // Clips at 0 to 4 and 3 to 6 overlap by min(4, 6) - 3 = 1 second, which the first
            // falls over and the second rises over. At 3.5 both weigh 0.5 on straight lines.
            const double overlap = std::min(clips[i - 1].End(), clips[i].End()) - clips[i].start;
            if (overlap <= 0) continue;
            clips[i].blendIn = std::max(clips[i].blendIn, overlap);
            clips[i - 1].blendOut = std::max(clips[i - 1].blendOut, overlap);
        }
    // A running maximum: ends of 1, 5, 3 and 6 give 1, 5, 5 and 6. It never decreases, which lets
    // `FindClipsAt` stop early and makes the last entry the end of the whole track.
    double reached = -INFINITY;
    for (const auto& clip : clips) track.reachedEnd.push_back(reached = std::max(reached, clip.End()));
}

}  // namespace

void TrackKinds::Add(const TrackKind& kind) {
    auto& kinds = Immortal<KindTable>().kinds;
    // The first kind entered under a name stays; a later one of that name is ignored. The copy
    // still views the caller's name, so that text must outlive the table.
    if (!Find(kind.name)) kinds.push_back(kind);
}

const TrackKind* TrackKinds::Find(std::string_view name) {
    for (const auto& kind : Immortal<KindTable>().kinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::vector<std::string_view> TrackKinds::Names() {
    std::vector<std::string_view> names;
    for (const auto& kind : Immortal<KindTable>().kinds) names.push_back(kind.name);
    return names;
}

double TimelineClip::Weight(double time) const {
    // The start belongs to the clip and the end does not, so of two clips laid end to end only the
    // second has weight at the seam.
    if (time < start || time >= End()) return 0;
    // The longer of ease and cross-fade counts, not their sum.
    const double rise = std::max(easeIn, blendIn);
    const double fall = std::max(easeOut, blendOut);
    float weight = 1;
    if (rise > 0 && time < start + rise) weight = Rise(easeInCurve, (time - start) / rise);
    // Where rise and fall meet in a short clip, the lower one wins. With 0 to 4 and both eases 3,
    // time 2 gives 2/3 from either side.
    if (fall > 0 && time > End() - fall) weight = std::min(weight, Rise(easeOutCurve, (End() - time) / fall));
    return weight;
}

void TimelineTrack::FindClipsAt(double time, std::vector<int>& found) const {
    const auto first = found.size();
    // The clips that start by `time` end in a binary search; those that are still under way lie after the last one
    // whose predecessors have all ended.
    auto index = std::ranges::upper_bound(clips, time, {}, &TimelineClip::start) - clips.begin();
    // With clips at 0 to 1, 1 to 5, 2 to 3 and 4 to 6, time 4.5 takes index 3, passes over 2,
    // takes 1 and stops at 0, where `reachedEnd` is 1.
    while (--index >= 0 && reachedEnd[index] > time)
        if (clips[index].End() > time) found.push_back(static_cast<int>(index));
    // The walk went backwards. Only what this call added is turned round, into the ascending order
    // by which the director compares clips between frames.
    std::reverse(found.begin() + static_cast<std::ptrdiff_t>(first), found.end());
}

int TimelineTrack::LastEndedBefore(double time) const {
    int found = -1;
    // Clips that start at `time` or later cannot have ended before it, so the loop stops there.
    // The strict comparison of ends keeps the first of those that tie.
    for (int i = 0; i < static_cast<int>(clips.size()) && clips[i].start < time; ++i)
        if (clips[i].End() < time && (found < 0 || clips[i].End() > clips[found].End())) found = i;
    return found;
}

std::shared_ptr<Timeline> Timeline::Load(AssetStore& store, const std::string& path) {
    const auto file = store.ReadData(path);
    if (!file) return nullptr;
    const ReadContext context{store};
    auto timeline = std::make_shared<Timeline>();
    // Kept apart from the timeline's own value, so that a duration of 0 in the file differs from
    // none given.
    std::optional<double> duration;
    std::vector<std::string_view> eased;
    for (const auto& entry : file->Map()) {
        if (entry.key == "duration") {
            ReadValue(duration.emplace(), entry, context);
        } else if (entry.key == "frameRate") {
            ReadValue(timeline->frameRate, entry, context);
        } else if (entry.key == "tracks") {
            for (const auto& item : entry.List()) {
                auto& track = timeline->tracks.emplace_back();
                bool easedHere = false;
                ReadTrack(track, item, context, easedHere);
                if (easedHere && std::ranges::find(eased, track.kind->name) == eased.end())
                    eased.push_back(track.kind->name);
            }
        } else {
            entry.Fail("expected duration, frameRate or tracks");
        }
    }
    for (const auto& track : timeline->tracks)
        if (!track.reachedEnd.empty()) timeline->duration = std::max(timeline->duration, track.reachedEnd.back());
    // The file's duration wins even when it is shorter: with clips up to 12 and a duration of 10,
    // a director stops at 10.
    if (duration) timeline->duration = *duration;
    if (!eased.empty()) {
        std::string kinds;
        for (const auto kind : eased) kinds += std::string(kinds.empty() ? "" : ", ") + std::string(kind);
        Log::Warning(path + ": the eases of clips of " + kinds +
                     " are left out, since clips of these kinds do not blend");
    }
    return timeline;
}

// The first of several tracks with that name. The pointer leads into `tracks`, so it holds only
// until that vector changes.
TimelineTrack* Timeline::FindTrack(std::string_view name) {
    for (auto& track : tracks)
        if (track.name == name) return &track;
    return nullptr;
}

}  // namespace selvik
