#pragma once

#include "platform/audio/sound_source.h"

namespace selvik {

/// The component that plays the music of an event. The coin shop looks for it, to turn it down during a purchase.
class IShowMusic {
public:
    virtual ~IShowMusic() = default;

    virtual Ref<SoundSource> MusicSource() const = 0;
};

}  // namespace selvik
