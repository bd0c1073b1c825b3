/*
 * Picks the newest atmosphere's fog, or one shared fallback.
 */
#include "platform/render/view/atmosphere.h"

namespace selvik {

Fog& Fog::Current() {
    Atmosphere* atmosphere = Atmosphere::Newest();
    return atmosphere ? atmosphere->fog : Immortal<Fog>();
}

}  // namespace selvik
