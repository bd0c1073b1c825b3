// PLACEHOLDER: the owner of this file replaces it.
#include "live/penlight/my_penlight.h"
namespace selvik {
void MyPenlight::Initialize(Ref<MyPenlightData>, PenlightColorSetting) {}
void PenlightControl::Initialize(Ref<MyPenlight>) {}
void PenlightControl2D::Initialize(Ref<MyPenlight>) {}
}  // namespace selvik
