#pragma once

#include "platform/assets/fields.h"
#include "platform/render/materials/shader.h"

namespace selvik {

/// A shader with values for its properties. The getters give the shader's default for what is not set.
class Material : public PropertyBlock {
public:
    /// Starts with the shader's own render state. Throws `std::invalid_argument` for an unknown name.
    explicit Material(const std::string& shaderName);

    /// PATH.yaml, as docs/rendering.md describes it.
    static std::shared_ptr<Material> Load(AssetStore& store, const std::string& path);

    const Shader& GetShader() const { return *shader; }
    /// Keeps the values and the render state.
    void SetShader(const Shader& value);
    /// Whether the shader has the property.
    bool HasProperty(PropertyId id) const { return shader->Has(id); }

    // "_Color", "_MainTex" and the first half of "_MainTex_ST".
    Color MainColor() const;
    void SetMainColor(Color color);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    void SetMainTextureScale(Vec2 scale);

    std::string name;
    RenderState state;
    /// The keyword "_EMISSION": without it, the lit and toon shaders ignore "_EmissionColor".
    bool isEmissive = false;

private:
    const Shader* shader = nullptr;
};

using Materials = std::vector<std::shared_ptr<Material>>;

/// The render pipeline's setting: while it is on, values are written into renderers' own materials in place of their
/// property blocks. The picture and the number of draw calls are the same either way.
namespace Batcher {

bool IsOn();
void SetOn(bool value);

}  // namespace Batcher

/// One number, a colour, or a list of up to four numbers (three are an opaque colour).
Vec4 ReadPropertyValue(const DataNode& node);

/// A path, or the material written out in place.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& value, const DataNode& node, const ReadContext& context);
};

}  // namespace selvik
