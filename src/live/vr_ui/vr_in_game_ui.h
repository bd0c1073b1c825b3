#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The headset view's panel below the line of sight, shown while the user looks down at it.
class VRInGameUI : public Component {
public:
    void Init(bool isShowInteractionUi);
};

/// Lays out the panel's buttons with or without the seat-change button.
class VrUiButtonPositionSetter : public Component {
public:
    void SetButtonsPositions(bool isShowPositionChanger);
};

/// The heart total on the headset view's panel.
class LiveTotalHeartVR : public Component {
public:
    void Init3dUi();
};

}  // namespace selvik
