#pragma once

#include "live/gaze/select_element.h"
#include "platform/math/color.h"
#include "platform/render/renderers/sprite_renderer.h"
#include "platform/ui/graphic.h"

namespace selvik {

/// On the eye camera of the headset view: casts the gaze into the interface, shows the pointer dot where it hits and
/// selects the gaze target there.
class EyeRaycaster : public Component {
public:
    static constexpr char POINTER_PATH[] = "Prefabs/InGameUI/Pointer";
    /// Units along the view.
    static constexpr float MAX_DISTANCE = 10;
    static constexpr Color COLOR_TRANSPARENT = Color::White().WithAlpha(0);

    /// What is looked at now, if anything.
    IEyeSelectTarget* Selected() const { return prevSelected.Get(); }
    Color DotColor() const { return dotColor; }
    SceneObject* Pointer() const { return pointerObject.Get(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Unselect();
    void SetDotColor(Color color);

    std::int32_t uiLayerMask = 0;
    Ref<IEyeSelectTarget> prevSelected;
    Ref<SceneObject> pointerObject;
    Ref<SpriteRenderer> pointerSpriteRenderer;
    /// A dot drawn as interface instead, which the interface behind it cannot cover.
    Ref<Graphic> pointerGraphic;
    Color dotColor = COLOR_TRANSPARENT;
};

}  // namespace selvik
