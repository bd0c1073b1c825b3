#pragma once

namespace selvik {

/// The five-second countdown with which the room asks a user to leave.
class LeaveUserController {
public:
    static constexpr char LEAVE_PANEL_PATH[] = "Prefabs/InGameUI/LeaveUserVRUI";

    /// A panel in front of the headset view, a popup in the flat views.
    void RequestLeave();
};

}  // namespace selvik
