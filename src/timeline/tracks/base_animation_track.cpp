/*
 * Keeps the table of animation rows that bind themselves, keyed by kind name. `Add` fills it, and
 * `InitializeTracks` looks up each track's kind in it to find the bind function to call.
 */
#include "timeline/tracks/base_animation_track.h"

#include <vector>

namespace selvik {
namespace {

std::vector<BaseAnimationTrack>& Rows() {
    static std::vector<BaseAnimationTrack> rows;
    return rows;
}

}  // namespace

void BaseAnimationTrack::Add(const BaseAnimationTrack& row) {
    // A row entered again under the same name replaces the old one, so `Find` meets at most one.
    std::erase_if(Rows(), [&](const BaseAnimationTrack& entered) { return entered.kind.name == row.kind.name; });
    Rows().push_back(row);
    TrackKinds::Add(row.kind);
}

// The result points into the table, so it holds only until the next `Add`.
const BaseAnimationTrack* BaseAnimationTrack::Find(const TrackKind* kind) {
    if (!kind) return nullptr;
    for (const auto& row : Rows())
        if (row.kind.name == kind->name) return &row;
    return nullptr;
}

void BaseAnimationTrack::InitializeTracks(Director& director, const Director& instance) {
    const auto timeline = director.GetTimeline();
    if (!timeline) return;
    for (const auto& track : timeline->tracks)
        if (const auto* row = Find(track.kind); row && !track.muted && row->initialize)
            row->initialize(director, track, instance);
}

}  // namespace selvik
