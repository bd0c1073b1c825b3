#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The controller of "InGameMobile", which the phone adds over the event scene: it gives the crowd its named seats,
/// starts the venue's promotional videos once the room is joined, answers the back key and closes every popup when
/// the visit's scenes go.
class InGameMobileController final : public Component {
public:
    static constexpr char CONFIRM_TO_MAIN[] = "チケット一覧に戻ります\nよろしいですか？";

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Routine Initialize();
    void returnMainPage();

    bool wasBackPressed = false;
};

}  // namespace selvik
