#include "platform/store/purchase_sheet.h"

#include "platform/input/input.h"
#include "platform/scene/search.h"
#include "platform/scene/template.h"

namespace selvik {

void PurchaseSheet::Show(const StoreListing& listing, std::function<void(bool)> onAnswer) {
    const auto original = AssetStore::BuiltIn().Load<Template>("Store/PurchaseSheet");
    if (!original) throw MissingObjectError(typeid(PurchaseSheet*));
    auto& sheet = *original->Instantiate().GetComponent<PurchaseSheet>();
    sheet.Owner().MakePersistent();
    sheet.onAnswer = std::move(onAnswer);
    sheet.titleText->SetText(listing.title);
    sheet.priceText->SetText(listing.priceText);
    sheet.buyButton->Clicks().Subscribe([&sheet] { sheet.Close(true); }).AddTo(sheet);
    sheet.cancelButton->Clicks().Subscribe([&sheet] { sheet.Close(false); }).AddTo(sheet);
}

bool PurchaseSheet::IsShown() {
    const auto* sheet = FindComponent<PurchaseSheet>();
    return sheet && !sheet->IsBeingDestroyed();
}

void PurchaseSheet::OnUpdate() {
    if (Input::WasBackPressed()) Close(false);
}

void PurchaseSheet::Close(bool isAccepted) {
    Owner().Destroy();
    if (const auto answer = std::exchange(onAnswer, {})) answer(isAccepted);
}

}  // namespace selvik
