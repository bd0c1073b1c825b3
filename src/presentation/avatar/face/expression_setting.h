#pragma once

#include "presentation/avatar/face/blend_shape.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/materials/shader_float_value.h"

namespace selvik {

/// An avatar's expressions. The first is the default one, and an empty list behaves as one with nothing in it.
class ExpressionSetting : public Component {
public:
    struct Expression {
        std::string displayName;
        /// What timeline clips call it.
        std::string name;
        BlendShapeSetting eyebrowBlendShape, eyelidBlendShape, mouthBlendShape, extraBlendShape;
        std::vector<AvatarTextureSetting> textureSettings;
        std::vector<ShaderFloatValue> shaderFloatValues;
        /// Shown only while it is the current one.
        std::vector<Ref<SceneObject>> expressionObjects;

        SELVIK_DATA(Expression, displayName, name, eyebrowBlendShape, eyelidBlendShape, mouthBlendShape,
                    extraBlendShape, textureSettings, shaderFloatValues, expressionObjects)
    };

    Expression& GetDafaultExpression() { return expressions.empty() ? nothing : expressions.front(); }
    /// Throws `std::out_of_range`.
    Expression& GetExpression(int index);

    std::vector<Expression> expressions;

private:
    Expression nothing;

    SELVIK_FIELDS(ExpressionSetting, Component, expressions)
};

/// Makes the expressions from the blend-shape clips of the VRM model at or below it. Each morph goes to a part of the
/// face by its exact name, or else by a hint that its name contains.
class VrmExpression : public ExpressionSetting {
private:
    void OnCreate() override;
    /// Eyelid, eyebrow, mouth or extra: 0 to 3.
    std::size_t PartOf(const std::string& blendShapeName) const;

    std::vector<std::string> eyelidBlendShapeNames, eyebrowBlendShapeNames, mouthBlendShapeNames;
    std::vector<std::string> eyelidBlendShapeHints, eyebrowBlendShapeHints, mouthBlendShapeHints;

    SELVIK_FIELDS(VrmExpression, ExpressionSetting, eyelidBlendShapeNames, eyebrowBlendShapeNames, mouthBlendShapeNames,
                  eyelidBlendShapeHints, eyebrowBlendShapeHints, mouthBlendShapeHints)
};

}  // namespace selvik
