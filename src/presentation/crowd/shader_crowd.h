#pragma once

#include "presentation/crowd/audience_modifier.h"

namespace selvik {

/// A seat of the shader crowd.
class AudienceWithAnimationTexture : public Component {
public:
    IAudienceModifier& GetModifier();

    Ref<Renderer> rendererComponent;
    Ref<WorldText> namePlate;

private:
    std::optional<AudienceModifierAnimationTexture> modifier;

    SELVIK_FIELDS(AudienceWithAnimationTexture, Component, rendererComponent, namePlate)
};

/// The crowd that its shader moves, so that a frame costs one number. The named seats take the first poses.
class AudienceGroupAnimationTexture final : public IAudienceGroup {
public:
    AudienceGroupAnimationTexture(std::shared_ptr<Template> namedTemplate, int namedCount,
                                  std::shared_ptr<Template> mobTemplate, int mobCount)
        : namedTemplate(std::move(namedTemplate)),
          mobTemplate(std::move(mobTemplate)),
          namedCount(namedCount),
          maxCount(namedCount + mobCount) {}

    AudienceData& Data() override { return data; }
    int AudienceCount() const override { return static_cast<int>(audiences.size()); }
    /// Throws `AssetError` when a template that it needs is missing.
    void Initialize(SceneObject& parent, const AudiencePositionReference& positionReference) override;
    IAudienceModifier* GetModifier(int index) override;
    void Update(float time) override { GlobalProperties().SetFloat(AudienceDefine::GametimeId, time); }

private:
    std::shared_ptr<Template> namedTemplate;
    std::shared_ptr<Template> mobTemplate;
    int namedCount;
    int maxCount;
    std::vector<Ref<AudienceWithAnimationTexture>> audiences;
    AudienceData data;
};

}  // namespace selvik
