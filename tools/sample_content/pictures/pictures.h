#pragma once

#include "sample_content/output.h"

namespace sample_content {

// The pictures that the development server serves.

/// Posters for the sample events, 16:9.
void WriteCovers(const Output& output);
/// The other fans' icons, and the pictures of an offer.
void WriteMascots(const Output& output);
/// The movie behind the registry-select scene.
void WriteRegistryMovie(const Output& output);

/// The last song's sign, screen pictures and light show.
void WriteFinaleArt(const Output& output);

/// The two promotional videos of each title, which the venue's main screen loops between the shows.
void WritePromotionalVideos(const Output& output);

/// The backdrops, floors and screen logos of the venues, which are packed with their titles.
void WriteVenueArt(const Output& output);

/// These come with the client.
void WriteEventTypeIcons(const Output& output);
/// The stamps of a live whose content has none of its own.
void WriteStamps(const Output& output);

}  // namespace sample_content
