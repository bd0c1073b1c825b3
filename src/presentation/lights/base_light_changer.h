#pragma once

#include "platform/scene/component.h"

namespace selvik {

class ILightSetting {
public:
    virtual ~ILightSetting() = default;
    virtual const std::string& DisplayName() const = 0;
};

/// What the room's stage-light command acts on.
class BaseLightChanger : public Component {
public:
    /// The venue's directional light changer, else the full-screen fader, else none.
    static BaseLightChanger* FindLightChanger();

    virtual std::vector<const ILightSetting*> LightSettings() const = 0;
    /// A preset that it does not have changes nothing.
    virtual void Fade(int index, float duration) = 0;

protected:
    template <class Setting>
    static std::vector<const ILightSetting*> ListOf(const std::vector<Setting>& settings) {
        std::vector<const ILightSetting*> list;
        list.reserve(settings.size());
        for (const auto& setting : settings) list.push_back(&setting);
        return list;
    }
    /// Moves `elapsedTime` on by a frame, and gives how far the fade has come, in 0..1.
    static float Advance(float& elapsedTime, float duration);
};

}  // namespace selvik
