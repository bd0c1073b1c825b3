#pragma once

#include <vector>

#include "live/penlight/penlight_elements.h"
#include "presentation/crowd/penlight.h"
#include "realtime/crowd/audience_manager.h"

namespace selvik {

/// The user's own penlight, in front of the camera, swaying with the crowd in the colour the user picked. The colour
/// goes to the service, which counts the audience's colours: the last one picked in every 3 seconds, once.
class MyPenlight : public Component {
public:
    static constexpr double REPORT_INTERVAL = 3;
    /// No colour picked, or none reported.
    static constexpr int NONE = -1;

    void Initialize(Ref<MyPenlightData> data, PenlightColorSetting colorSetting);
    /// A colour of the table; the same one again changes nothing.
    void SetColorIndex(int index);
    void ResetPosition();
    /// Next to the palette, into view.
    void MoveToUIPosition();

    int CurrentIndex() const { return currentIndex; }

private:
    void OnUpdate() override;
    Routine ReportLoop(int eventId);
    void Report(int eventId);
    Routine Send(int eventId, int index);

    Ref<MyPenlightData> data;
    PenlightColorSetting colorSetting;
    std::shared_ptr<Material> material;
    PropertyId baseId = 0;
    PropertyId emissionId = 0;
    int currentIndex = NONE;
    int prevSendIndex = NONE;
    Ref<AudienceManager> audienceManager;
    RoutineHandle reporting;
};

/// The headset view's palette, gazed at. The penlight comes next to it while a colour is looked at.
class PenlightControl : public Component {
public:
    void Initialize(Ref<MyPenlight> penlight);

    const std::vector<Ref<PenlightChangeElement>>& Elements() const { return elements; }

    std::shared_ptr<Template> penlightElementTemplate;
    Ref<SceneObject> penlightUIRoot;

private:
    void OnSelected(int index);
    void OnLateUpdate() override;

    Ref<MyPenlight> myPenlight;
    std::vector<Ref<PenlightChangeElement>> elements;
    bool isSelecting = false;
    bool prevSelecting = false;

    SELVIK_FIELDS(PenlightControl, Component, penlightElementTemplate, penlightUIRoot)
};

/// The flat views' palette of buttons, which starts on the first colour.
class PenlightControl2D : public Component {
public:
    void Initialize(Ref<MyPenlight> penlight);

    const std::vector<Ref<PenlightChangeButton>>& Elements() const { return elements; }

    std::shared_ptr<Template> penlightChangeButtonTemplate;
    /// Where the buttons go; left empty, under the palette itself.
    Ref<SceneObject> buttonRoot;

private:
    void OnSelect(int index);

    Ref<MyPenlight> myPenlight;
    std::vector<Ref<PenlightChangeButton>> elements;

    SELVIK_FIELDS(PenlightControl2D, Component, penlightChangeButtonTemplate, buttonRoot)
};

}  // namespace selvik
