/*
 * Splits a seat's look into a shared part, which writes colours and icon to a property block, and
 * two variants that differ in how swing and offset reach the seat. Setters only fill the block, so
 * a change shows after `Apply`.
 */
#pragma once

#include "platform/render/renderers/world_text.h"
#include "presentation/crowd/audience_group.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// What the seats of both crowds share.
class AudienceModifier : public IAudienceModifier {
public:
    /// Starts from the values that the first renderer has.
    AudienceModifier(std::vector<Ref<Renderer>> renderers, Ref<WorldText> namePlate);

    void SetName(std::string text) override;
    void SetIcon(std::shared_ptr<Texture> texture) override;
    void SetMainColor(Color color) override { wrapper.SetColor(AudienceDefine::MainColorId, color); }
    void SetSubColor(Color color) override { wrapper.SetColor(AudienceDefine::EmissionId, color); }
    void Apply() override;

protected:
    // Open to the subclasses, so that their own values go out in the same `Apply` as the colours.
    MaterialPropertyWrapper wrapper;

private:
    std::vector<Ref<Renderer>> renderers;
    Ref<WorldText> namePlate;
};

class AudienceModifierJobSystem final : public AudienceModifier {
public:
    using AudienceModifier::AudienceModifier;

    // The jobs read both from `AudienceData`.
    void SetSwing(bool) override {}
    void SetOffsetTime(float) override {}
};

class AudienceModifierAnimationTexture final : public AudienceModifier {
public:
    using AudienceModifier::AudienceModifier;

    // The shader takes the flag as a number, 1 for swinging and 0 for still.
    void SetSwing(bool swings) override { wrapper.SetFloat(AudienceDefine::LoopId, swings ? 1 : 0); }
    void SetOffsetTime(float seconds) override { wrapper.SetFloat(AudienceDefine::OffsetId, seconds); }
};

}  // namespace selvik
