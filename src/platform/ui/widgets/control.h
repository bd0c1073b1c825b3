#pragma once

#include "platform/streams/observable_value.h"
#include "platform/tween/tween.h"
#include "platform/ui/element.h"
#include "platform/ui/pointer.h"

namespace selvik {

/// The base of what can be pressed. It tints its object and all below it while it is held or not interactable.
class Control : public UiElement, public IPressHandler {
public:
    bool IsInteractable() const { return interactable; }
    /// Between a press on it and the lift of that finger.
    bool IsHeld() const { return isHeld; }
    virtual void SetInteractable(bool value);

protected:
    bool AcceptsPointer() const override { return interactable; }
    void OnPress(const PointerEvent&) override;
    void OnRelease(const PointerEvent&) override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override { isHeld = false; }

private:
    void ShowState(float fadeSeconds = 0);

    bool interactable = true;
    Color pressedTint{0.76f, 0.76f, 0.82f};
    Color disabledTint{0.8f, 0.8f, 0.9f, 0.4f};

    bool isHeld = false;
    Tween fade;

    SELVIK_FIELDS(Control, Component, interactable, pressedTint, disabledTint)
};

/// A file gives the value that it starts with.
template <class T>
struct FieldCodec<ObservableValue<T>> {
    static void Read(ObservableValue<T>& value, const DataNode& node, const ReadContext& context) {
        T initial = value.Get();
        ReadValue(initial, node, context);
        value.Set(std::move(initial));
    }
    static void Copy(ObservableValue<T>& to, const ObservableValue<T>& from, const CopyMap&) { to.Set(from.Get()); }
};

}  // namespace selvik
