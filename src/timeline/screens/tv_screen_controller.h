#pragma once

#include "platform/room/room_value.h"
#include "presentation/screens/tv_screen_object.h"

namespace selvik {

/// Flips quickly through a list of pictures on the main screen, each change a little sooner than the last, until it
/// is stopped; the screen then keeps the last picture.
class ImageSlotController : public Component {
public:
    /// An empty list stops the slot, since there would be nothing to flip to.
    void SetUp(TvScreenObject* mainScreen, std::vector<std::string> images);
    /// Nothing without pictures.
    void SlotStart();
    void SlotStop() { isRunning = false; }
    bool IsRunning() const { return isRunning; }

private:
    void OnUpdate() override;

    bool isRunning = false;
    int index = 0;
    std::vector<std::string> slotImages;
    Ref<TvScreenObject> mainTVScreenObject;
    /// Seconds of frame time, in single precision as the intervals are.
    float prevChangeTime = 0;
    float nextChangeTime = 0;
};

/// Puts on the venue's screens what the room's operators choose: a picture on one screen or on all, the default
/// pictures and drawings, and the image slot on the main screen. Screens are the objects tagged `TvScreenObject::TAG`,
/// addressed by their objects' names.
class TvScreenController : public Component {
public:
    /// The screen name that stands for every screen.
    static constexpr char CHANGE_ALL_STRING[] = "全て";

    /// The handler of the room's events; it ignores the codes of others and contents of another shape.
    void ShowTvScreen(std::uint8_t eventCode, const RoomValue& content);

private:
    void OnStart() override;

    void ReadySlot(const RoomValue& content);

    std::string selectedScreenName;
    std::string mainScreenName;
    Ref<TvScreenObject> mainTVScreenObject;
    Ref<ImageSlotController> imageSlot;
    Subscription events;
};

}  // namespace selvik
