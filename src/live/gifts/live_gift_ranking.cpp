// PLACEHOLDER: the owner of this file replaces it.
#include "live/gifts/live_gift_ranking.h"
namespace selvik {
void LiveGiftRanking::Init() {}
}  // namespace selvik
