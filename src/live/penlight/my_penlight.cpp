/*
 * Shows the user's own penlight and the two palettes that colour it. A pick in either palette ends
 * in MyPenlight::SetColorIndex, which paints the material and keeps the index; a separate routine
 * compares that index with the last one sent and reports a change. The headset palette also moves
 * the penlight and settles its place in OnLateUpdate, while the flat one picks a colour by itself
 * at the end of its set-up. MyPenlight has to be initialised before the flat palette, since an
 * empty colour table refuses that first pick.
 */
#include "live/penlight/my_penlight.h"

#include <algorithm>
#include <numbers>

#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/search.h"
#include "presentation/crowd/audience_group.h"
#include "service/analytics/analytics.h"
#include "service/clients/event_service_api_client.h"

namespace selvik {
namespace {

/// How many colours a palette offers.
int PaletteSize(const PenlightColorSetting& setting) {
    // The smaller of the two, so the palettes' loops stay inside the table and entries past the
    // maximum get no element.
    return std::min(static_cast<int>(setting.colorTable.size()), PenlightColorSetting::MAX_COLOR_COUNT);
}

}  // namespace

void MyPenlight::Initialize(Ref<MyPenlightData> penlightData, PenlightColorSetting colors) {
    data = penlightData;
    colorSetting = std::move(colors);
    baseId = AudienceDefine::MainColorId;
    emissionId = AudienceDefine::EmissionId;
    // Needs live data: the penlight's positions and renderer are read from it right here.
    auto& held = *data;
    if (auto* renderer = held.penlightRenderer.Get()) material = renderer->OwnMaterial();
    GetTransform().SetLocalPosition(held.defaultPosition);
    audienceManager = FindComponent<AudienceManager>();

    // A visit without an event, such as a sample live, has nobody to tell.
    const auto* option = InGameOptionObject::Option();
    const int eventId = option ? option->EventID : 0;
    // A second Initialize would otherwise leave the old loop running beside the new one, perhaps
    // for another event.
    reporting.Stop();
    if (eventId > 0) reporting = StartRoutine(ReportLoop(eventId));
}

void MyPenlight::SetColorIndex(int index) {
    // The gaze palette calls this in every frame of a look, so a repeat must end here, before the
    // material and the analytics.
    if (index == currentIndex) return;
    if (index < 0 || index >= static_cast<int>(colorSetting.colorTable.size())) return;
    const auto& entry = colorSetting.colorTable[static_cast<std::size_t>(index)];
    // Without a material the index is still kept below, so the pick is logged and reported all the
    // same.
    if (material) {
        material->SetColor(baseId, entry.penlightColor);
        material->SetColor(emissionId, entry.penlightEmissionColor);
        if (auto* renderer = data ? data->penlightRenderer.Get() : nullptr) renderer->SetSharedMaterial(material);
    }
    currentIndex = index;
    Analytics::LogPenlightChangeColor(index);
}

void MyPenlight::ResetPosition() {
    if (data) GetTransform().SetLocalPosition(data->defaultPosition);
}

void MyPenlight::MoveToUIPosition() {
    if (data) GetTransform().SetLocalPosition(data->uiPosition);
}

void MyPenlight::OnUpdate() {
    const auto* crowd = audienceManager.Get();
    if (!crowd || !data) return;
    // The crowd's penlights run on the same clock, so the own one sways in step with them: 0, 1, 0 in each unit.
    const float time = GlobalProperties().GetFloat(AudienceDefine::GametimeId);
    // Only the fraction of the time counts: 7.25 gives sin(0.25π), about 0.71, 7.5 gives 1 at the
    // far end of the swing, and 8 is back at 0.
    const float sway = std::sin((time - std::floor(time)) * std::numbers::pi_v<float>);
    const auto& held = *data;
    GetTransform().SetLocalRotation(crowd->IsSwinging() ? Slerp(held.swingRotBegin, held.swingRotEnd, sway)
                                                        : Slerp(held.idleRotBegin, held.idleRotEnd, sway));
}

Routine MyPenlight::ReportLoop(int eventId) {
    while (true) {
        // The wait comes first, so picks made within one interval fold into one: 2 and then 5
        // sends only 5. Going from a reported 2 to 5 and back to 2 in that time sends nothing.
        co_await Seconds(REPORT_INTERVAL);
        Report(eventId);
    }
}

void MyPenlight::Report(int eventId) {
    if (currentIndex == prevSendIndex) return;
    // Marked as reported at once: a report that fails is not repeated for the same colour.
    prevSendIndex = currentIndex;
    // Started apart from the loop, so a slow reply does not hold up the next interval. The index
    // goes by value and stays the one marked above, whatever is picked meanwhile.
    StartRoutine(Send(eventId, currentIndex));
}

Routine MyPenlight::Send(int eventId, int index) {
    // Nobody waits for the reply.
    co_await APICommon::StartApi(EventServiceApiClient::SetAudienceParams, eventId, api::SelvikEventRoomType::FOREVENT,
                                 index);
}

void PenlightControl::Initialize(Ref<MyPenlight> penlight) {
    myPenlight = penlight;
    const auto setting = PenlightUtil::GetPenlightColorSetting();
    if (!setting || !penlightElementTemplate) return;
    auto* parent = penlightUIRoot ? penlightUIRoot.Get() : &Owner();
    // The callbacks hold a Ref instead of a bare pointer, so a call that comes after the palette
    // has gone finds null and does nothing.
    const Ref<PenlightControl> self = this;
    for (int i = 0; i < PaletteSize(*setting); ++i) {
        auto& object = SceneObjectUtil::Instantiate(
            *penlightElementTemplate, {.parent = parent, .worldPositionStays = false, .resetScale = false});
        auto* element = object.GetComponentInChildren<PenlightChangeElement>(Inactive::Include);
        if (!element) continue;
        const auto& entry = setting->colorTable[static_cast<std::size_t>(i)];
        element->SetColor(i, entry.uiColor, entry.uiSelectedColor);
        // After SetColor, since Unselect paints with the colour stored there.
        element->Unselect();
        element->OnSelected = [self](int index) {
            if (auto* palette = self.Get()) palette->OnSelected(index);
        };
        elements.emplace_back(element);
    }
}

void PenlightControl::OnSelected(int index) {
    auto* penlight = myPenlight.Get();
    if (!penlight) return;
    penlight->SetColorIndex(index);
    // Lasts until the next OnLateUpdate clears it, so the gaze has to call again in each frame to
    // keep the penlight here.
    isSelecting = true;
    penlight->MoveToUIPosition();
}

void PenlightControl::OnLateUpdate() {
    // Back in its place once a frame has passed without a colour looked at.
    if (!prevSelecting)
        if (auto* penlight = myPenlight.Get()) penlight->ResetPosition();
    // Shifted after the test above: if the last look falls just before pass 10, pass 10 still
    // leaves the penlight by the palette and pass 11 puts it back.
    prevSelecting = isSelecting;
    isSelecting = false;
}

void PenlightControl2D::Initialize(Ref<MyPenlight> penlight) {
    myPenlight = penlight;
    const auto setting = PenlightUtil::GetPenlightColorSetting();
    if (!setting || !penlightChangeButtonTemplate) return;
    auto* parent = buttonRoot ? buttonRoot.Get() : &Owner();
    const Ref<PenlightControl2D> self = this;
    for (int i = 0; i < PaletteSize(*setting); ++i) {
        auto& object = SceneObjectUtil::Instantiate(
            *penlightChangeButtonTemplate, {.parent = parent, .worldPositionStays = false, .resetScale = false});
        auto* button = object.GetComponentInChildren<PenlightChangeButton>(Inactive::Include);
        if (!button) continue;
        // These colours come from PenlightUtil, but the penlight paints from the table given to
        // its own Initialize, so index i must mean the same colour in both.
        const auto& entry = setting->colorTable[static_cast<std::size_t>(i)];
        button->Init(i);
        button->SetColor(entry.uiColor, entry.uiSelectedColor);
        button->OnSelected = [self](int index) {
            if (auto* palette = self.Get()) palette->OnSelect(index);
        };
        elements.emplace_back(button);
    }
    // The flat views start on the first colour, which the crowd then counts.
    if (!elements.empty()) elements.front()->Select();
}

void PenlightControl2D::OnSelect(int index) {
    // UnSelect raises no callback, so clearing the other marks does not lead back here. The chosen
    // button has already set its own mark in Select.
    for (const auto& element : elements)
        if (auto* button = element.Get(); button && button->ColorIndex() != index) button->UnSelect();
    if (auto* penlight = myPenlight.Get()) penlight->SetColorIndex(index);
}

}  // namespace selvik
