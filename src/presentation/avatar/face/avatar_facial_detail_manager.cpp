/*
 * Collects the morphs of the avatar's renderers into a list of weights that callers edit in place.
 * The frame update compares weights, texture and `IsControl` with the values it last saw, and acts
 * on the differences. A switch of `IsControl` goes through `ApplyControl`, which hands the face
 * over between this list and the mouth and expression presenters.
 */
#include "presentation/avatar/face/avatar_facial_detail_manager.h"

#include "presentation/avatar/find_if_unset.h"

namespace selvik {

std::optional<std::string> DictionaryData::Find(std::string_view key) const {
    for (const auto& pair : Data)
        if (pair.Key == key) return pair.Value;
    return {};
}

void AvatarFacialDetailManager::Initialize() {
    if (std::exchange(initialized, true)) return;
    FindIfUnset(*this, mouthPresenter);
    FindIfUnset(*this, expressionPresenter);
    FindIfUnset(*this, avatarTextureChanger);
    FindIfUnset(*this, avatarTextureData);
    for (const auto* reference : Owner().GetComponentsInChildren<AvatarRendererReference>())
        for (const auto& renderer : reference->skinnedMeshRenderers)
            if (renderer) AddBlendSettings(*renderer);
    // `OnUpdate` walks both lists by one index, so their sizes must agree.
    seenWeights.resize(blendSettings.size());
    avatarTextureId = 0;
    ApplyControl();
}

void AvatarFacialDetailManager::AddBlendSettings(SkinnedMeshRenderer& renderer) {
    for (int index = 0; index < renderer.MorphCount(); ++index) {
        const auto& ownName = renderer.mesh->MorphName(index);
        // A missing key and an empty text both fall back to the morph's own name.
        const auto name = facialNameDictionary ? facialNameDictionary->Find(ownName).value_or("") : "";
        blendSettings.push_back({renderer, name.empty() ? ownName : name, ownName, index});
    }
}

void AvatarFacialDetailManager::OnUpdate() {
    if (!initialized) return;
    // `exchange` stores the new weight and returns the old one. A change made while control is off
    // counts as seen but is not written; `ApplyControl` writes it later.
    for (std::size_t i = 0; i < blendSettings.size(); ++i)
        if (std::exchange(seenWeights[i], blendSettings[i].weight) != blendSettings[i].weight)
            ChangeWeight(blendSettings[i]);
    if (std::exchange(seenTextureId, avatarTextureId) != avatarTextureId) ApplyTexture(avatarTextureId);
    if (seenControl != IsControl) ApplyControl();
}

void AvatarFacialDetailManager::ChangeWeight(const BlendSettingData& data) const {
    if (IsControl && data.renderer) data.renderer->SetMorphWeight(data.index, data.weight);
}

void AvatarFacialDetailManager::InitializehAllWeight() {
    // The renderers follow in the next `OnUpdate`.
    for (auto& data : blendSettings) data.weight = 0;
}

std::vector<std::string> AvatarFacialDetailManager::FacialTextureNameArray() const {
    std::vector<std::string> names;
    if (avatarTextureData)
        for (const auto& preset : avatarTextureData->avatarTextures) names.push_back(preset.displayName);
    return names;
}

void AvatarFacialDetailManager::ApplyTexture(int id) const {
    if (auto* preset = avatarTextureData && avatarTextureChanger ? avatarTextureData->Find(id) : nullptr)
        avatarTextureChanger->ChangeTexture(preset->Settings());
}

void AvatarFacialDetailManager::ApplyControl() {
    seenControl = IsControl;
    if (mouthPresenter) mouthPresenter->SetLipSyncEnabled(!IsControl);
    if (expressionPresenter) expressionPresenter->SetEnabled(!IsControl);
    SetControlMessage::Instance(IsControl).PublishObject(Owner());
    // Giving up control clears the morphs but keeps the weights and the texture's id in the
    // fields, so that taking control again brings the same face back.
    for (const auto& data : blendSettings)
        if (data.renderer) data.renderer->SetMorphWeight(data.index, IsControl ? data.weight : 0);
    ApplyTexture(IsControl ? avatarTextureId : 0);
}

}  // namespace selvik
