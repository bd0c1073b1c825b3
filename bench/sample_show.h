#pragma once

namespace selvik {
class RootTimeline;
}

namespace selvik::bench {

/// The sample hall with both performers and its set list prepared as the event scene prepares it, from the first
/// seat. Gives its player.
RootTimeline& SampleShow();

}  // namespace selvik::bench
