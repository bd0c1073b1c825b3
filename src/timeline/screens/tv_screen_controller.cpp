/*
 * Turns room events into pictures on the tagged screens. TvScreenController subscribes in OnStart,
 * and the event code then decides between a picture for one named screen or for all and a step of
 * the image slot. ReadySlot hands the slot its pictures and main screen, StartImageSlot sets it
 * going, and its OnUpdate flips by the frame clock. The picture events stop the slot before their
 * content is read, so even a malformed one ends the flipping.
 */
#include "timeline/screens/tv_screen_controller.h"

#include "platform/base/clock.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/protocol/room_rpc_event_receiver.h"

namespace selvik {

using NetworkConstants::RoomEventCode;

namespace {

// Searches the scene anew at each call, so screens that come or go later are taken into account.
// Tagged objects without the component are left out.
std::vector<TvScreenObject*> TaggedScreens() {
    std::vector<TvScreenObject*> screens;
    for (auto* object : FindObjectsWithTag(TvScreenObject::TAG))
        if (auto* screen = object->GetComponent<TvScreenObject>()) screens.push_back(screen);
    return screens;
}

/// None when no tagged screen has that name; the operators are expected to name existing ones.
TvScreenObject* FindScreen(std::string_view name) {
    for (auto* screen : TaggedScreens())
        if (screen->Owner().Name() == name) return screen;
    return nullptr;
}

constexpr float FIRST_INTERVAL = 0.7f;
constexpr float INTERVAL_STEP = 0.1f;

}  // namespace

void ImageSlotController::SetUp(TvScreenObject* mainScreen, std::vector<std::string> images) {
    mainTVScreenObject = mainScreen;
    slotImages = std::move(images);
    // Flipping through no pictures would divide by zero.
    if (slotImages.empty()) isRunning = false;
}

void ImageSlotController::SlotStart() {
    if (slotImages.empty()) return;
    index = 0;
    isRunning = true;
    nextChangeTime = FIRST_INTERVAL;
}

void ImageSlotController::OnUpdate() {
    if (!isRunning || slotImages.empty()) return;
    const auto now = static_cast<float>(Clock::Time());
    if (now - prevChangeTime <= nextChangeTime) return;
    // The modulo comes before the list is read, so an index left from a longer list is brought
    // back into range: index 5 with a new list of 3 gives 6 % 3 = 0. After a start with three
    // pictures the order is 1, 2, 0.
    index = (index + 1) % static_cast<int>(slotImages.size());
    if (mainTVScreenObject) mainTVScreenObject->ShowTvScreen(slotImages[index], TextureKind::ImageSlot);
    prevChangeTime = now;
    // The waits run 0.7, 0.6, 0.5 and so on. A step is taken only while at least one whole step is
    // left, so rounding cannot push the wait below zero.
    if (nextChangeTime >= INTERVAL_STEP) nextChangeTime -= INTERVAL_STEP;
}

void TvScreenController::OnStart() {
    events = RoomRPCEventReceiver::OnEventCall()
                 .Add([this](std::uint8_t code, const RoomValue& content) { ShowTvScreen(code, content); })
                 .AddTo(*this);
    if (const auto screens = TaggedScreens(); !screens.empty()) selectedScreenName = screens.front()->Owner().Name();
    imageSlot = Owner().AddComponent<ImageSlotController>();
}

void TvScreenController::ShowTvScreen(std::uint8_t eventCode, const RoomValue& content) {
    switch (static_cast<RoomEventCode>(eventCode)) {
        case RoomEventCode::ShowTvScreen: {
            // Has to be read before SlotStop, which clears the flag that decides the texture kind
            // below.
            const bool wasRunning = imageSlot && imageSlot->IsRunning();
            if (imageSlot) imageSlot->SlotStop();
            const auto* texts = content.Get<std::vector<std::string>>();
            // The texts are the screen's name, the picture and the sound; a list of any other
            // length is ignored.
            if (!texts || texts->size() != 3) return;
            selectedScreenName = (*texts)[0];
            // The slot pre-loaded its pictures under its own kind.
            const auto kind = wasRunning ? TextureKind::ImageSlot : TextureKind::TvScreen;
            const auto volume = RoomDataExtension::GetCustomParameterValue<float>(
                ZrkNetworkCore::Room(), NetworkConstants::CUSTOM_KEY_SOUND_EFFECTS_VOLUME, 0.0f);
            if (selectedScreenName == CHANGE_ALL_STRING) {
                // One sound for all of them.
                bool first = true;
                for (auto* screen : TaggedScreens()) {
                    screen->ShowTvScreen((*texts)[1], kind, first ? (*texts)[2] : std::string(), volume);
                    first = false;
                }
            } else if (auto* screen = FindScreen(selectedScreenName)) {
                screen->ShowTvScreen((*texts)[1], kind, (*texts)[2], volume);
            }
            return;
        }
        // These two carry only a screen name and a picture, and differ from each other only in the
        // texture kind.
        case RoomEventCode::ShowDefaultTvScreen:
        case RoomEventCode::ShowOekakiTvScreen: {
            if (imageSlot) imageSlot->SlotStop();
            const auto* texts = content.Get<std::vector<std::string>>();
            if (!texts || texts->size() != 2) return;
            selectedScreenName = (*texts)[0];
            const auto kind = eventCode == static_cast<std::uint8_t>(RoomEventCode::ShowDefaultTvScreen)
                                  ? TextureKind::TvDefault
                                  : TextureKind::ImageOekaki;
            if (selectedScreenName == CHANGE_ALL_STRING) {
                for (auto* screen : TaggedScreens()) screen->ShowTvScreen((*texts)[1], kind);
            } else if (auto* screen = FindScreen(selectedScreenName)) {
                screen->ShowTvScreen((*texts)[1], kind);
            }
            return;
        }
        case RoomEventCode::ReadySlotImageList:
            ReadySlot(content);
            return;
        case RoomEventCode::StartImageSlot:
            if (imageSlot) imageSlot->SlotStart();
            return;
        default:
            return;
    }
}

void TvScreenController::ReadySlot(const RoomValue& content) {
    const auto* items = content.Items();
    if (!items || items->size() < 2) return;
    const auto* name = (*items)[0].Get<std::string>();
    const auto* images = (*items)[1].Get<std::vector<std::string>>();
    if (!name || !images) return;
    mainScreenName = *name;
    // The downloads are started but not waited for, so SetUp below does not depend on their having
    // finished.
    for (const auto& image : *images)
        StartRoutine(ScreenTextureDownloader::DownloadFileAsync(TextureKind::ImageSlot, image));
    // The main screen is the one of the first list; later lists only change the pictures.
    if (!mainTVScreenObject) mainTVScreenObject = FindScreen(mainScreenName);
    // The main screen is still null here when no screen has that name. The slot then flips without
    // showing anything, and the next list tries again with the name it brings.
    if (imageSlot) imageSlot->SetUp(mainTVScreenObject.Get(), *images);
}

}  // namespace selvik
