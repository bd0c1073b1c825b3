/*
 * Holds plain data for penlights: a table of penlight and button colours, and a component with the
 * positions and begin and end rotations of the viewer's own penlight.
 */
#pragma once

#include "platform/render/renderers/renderer.h"

namespace selvik {

struct PenlightColorElement {
    Color penlightColor;
    Color penlightEmissionColor;
    /// Of the colour's button.
    Color uiColor;
    Color uiSelectedColor;

    SELVIK_DATA(PenlightColorElement, penlightColor, penlightEmissionColor, uiColor, uiSelectedColor)
};

// `colorTable` starts with one element, so index 0 is valid before any settings are loaded. It is
// a plain vector, so `MAX_COLOR_COUNT` does not limit it by itself.
struct PenlightColorSetting {
    static constexpr int MAX_COLOR_COUNT = 5;
    static constexpr char CUSTOMIZED_PENLIGHT_ASSET_PATH[] = "ScriptableObjects/LiveUI/PenlightColorSetting";
    static constexpr char DEFAULT_ASSET_PATH[] = "ScriptableObjects/DefaultPenlightColorSetting";

    /// The seats' colours and the room's weights index it.
    std::vector<PenlightColorElement> colorTable = std::vector<PenlightColorElement>(1);

    SELVIK_DATA(PenlightColorSetting, colorTable)
};

/// How the viewer's own penlight is held and swung.
class MyPenlightData : public Component {
public:
    // Shares its name with the constant in `PenlightColorSetting` but gives a different path.
    static constexpr char CUSTOMIZED_PENLIGHT_ASSET_PATH[] = "Prefabs/Audience/CustomizedPenlight";

    Ref<Renderer> penlightRenderer;
    Vec3 defaultPosition{0};
    Vec3 uiPosition{0};
    Quat idleRotBegin{};
    Quat idleRotEnd{};
    Quat swingRotBegin{};
    Quat swingRotEnd{};

    SELVIK_FIELDS(MyPenlightData, Component, penlightRenderer, defaultPosition, uiPosition, idleRotBegin, idleRotEnd,
                  swingRotBegin, swingRotEnd)
};

}  // namespace selvik
