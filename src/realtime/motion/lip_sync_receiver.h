#pragma once

#include <cstdint>
#include <vector>

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/face/mouth_presenter.h"

namespace selvik {

/// On a performer avatar's root: shapes its mouth from vowel weights, those of motion packets and those sent alone.
/// It stands aside while the facial detail control has the face.
class LipSyncReceiver : public ZrkBehaviour {
public:
    /// 0 to 100 each. Nothing until a mouth has been found.
    void ApplyLipData(std::uint8_t a, std::uint8_t i, std::uint8_t u, std::uint8_t e, std::uint8_t o);

    /// "RecvBlendLip": the weights A, I, U, E and O. A shorter payload changes nothing.
    void RecvBlendLip(const std::vector<std::uint8_t>& data);

private:
    void OnEnable() override;

    Ref<MouthPresenter> mouthPresenter;
    bool found = false;
};

}  // namespace selvik
