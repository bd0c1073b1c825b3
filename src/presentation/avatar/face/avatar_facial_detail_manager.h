#pragma once

#include "core/broker/broker_message.h"
#include "presentation/avatar/face/expression_presenter.h"

namespace selvik {

/// A settings asset that gives texts for keys.
struct DictionaryData {
    struct KeyValuePairData {
        std::string Key;
        std::string Value;

        SELVIK_DATA(KeyValuePairData, Key, Value)
    };

    /// The first for exactly that key.
    std::optional<std::string> Find(std::string_view key) const;

    std::vector<KeyValuePairData> Data;

    SELVIK_DATA(DictionaryData, Data)
};

/// Takes the face over, morph by morph, while `IsControl` is on. Once initialised, it acts in each frame on whatever
/// has changed among `IsControl`, `avatarTextureId` and the weights.
class AvatarFacialDetailManager : public Component {
public:
    /// Published on the manager's object.
    struct SetControlMessage : BrokerMessage<SetControlMessage, bool> {
        bool IsControl() const { return param1; }
    };

    struct BlendSettingData {
        Ref<SkinnedMeshRenderer> renderer;
        /// For display.
        std::string name;
        /// The morph's own.
        std::string lawName;
        int index = 0;
        float weight = 0;
    };

    void Initialize();
    std::span<BlendSettingData> BlendSettings() { return blendSettings; }
    void ChangeWeight(const BlendSettingData& data) const;
    void InitializehAllWeight();
    std::vector<std::string> FacialTextureNameArray() const;

    bool IsControl = false;
    int avatarTextureId = 0;

private:
    void OnUpdate() override;
    void AddBlendSettings(SkinnedMeshRenderer& renderer);
    void ApplyTexture(int id) const;
    void ApplyControl();

    std::shared_ptr<const DictionaryData> facialNameDictionary;
    Ref<MouthPresenter> mouthPresenter;
    Ref<ExpressionPresenter> expressionPresenter;
    Ref<AvatarTextureChanger> avatarTextureChanger;
    Ref<AvatarTextureData> avatarTextureData;
    std::vector<BlendSettingData> blendSettings;
    bool initialized = false;

    // What it last acted on.
    std::vector<float> seenWeights;
    int seenTextureId = 0;
    bool seenControl = false;

    SELVIK_FIELDS(AvatarFacialDetailManager, Component, facialNameDictionary, IsControl)
};

}  // namespace selvik
