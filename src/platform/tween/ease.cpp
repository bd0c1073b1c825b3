/*
 * Settles both ends itself and leaves only what lies between them to glm, so that every ease
 * starts at exactly 0 and lands on exactly 1.
 */
#include "platform/tween/ease.h"

#include <glm/gtx/easing.hpp>

namespace selvik {

float Eased(Ease ease, float progress) {
    if (progress >= 1) return 1;
    // Negated so that NaN, which is not greater than anything, also gives 0.
    if (!(progress > 0)) return 0;
    switch (ease) {
        case Ease::Linear:
            break;
        case Ease::InSine:
            return glm::sineEaseIn(progress);
        case Ease::OutSine:
            return glm::sineEaseOut(progress);
        case Ease::InOutSine:
            return glm::sineEaseInOut(progress);
        case Ease::InQuad:
            return glm::quadraticEaseIn(progress);
        case Ease::OutQuad:
            return glm::quadraticEaseOut(progress);
        case Ease::InOutQuad:
            return glm::quadraticEaseInOut(progress);
        case Ease::OutBack:
            return glm::backEaseOut(progress);
    }
    return progress;
}

}  // namespace selvik
