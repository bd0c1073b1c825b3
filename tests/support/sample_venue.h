#pragma once

#include <string>

namespace selvik {

/// The venue scene of a sample title: "Corvi" plays in the hall, "Lumen" in the lounge.
std::string SampleVenueName(const std::string& title);

/// Loads a sample title's venue alone, as the event scene does, with the visit's options for the title's first live
/// held in it. Registers the layers and installs the title first.
void OpenSampleVenue(const std::string& title);

/// Makes the main camera and puts it at the open venue's first seat, so that pictures show the stage as a fan sees it.
/// Throws when the venue has no seats.
void SitInFirstSeat(const std::string& title);

/// Prepares the open venue's set list, as the event scene does, with each song's settings in the order they play.
/// Throws when a song has no settings or the preparation does not end.
void PrepareSampleSetList();

}  // namespace selvik
