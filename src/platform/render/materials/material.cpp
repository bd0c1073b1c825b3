/*
 * Makes materials from a shader's name or from data, and gives access to their main color and
 * texture. A file and a map written in place of a path both go through ReadMaterial, which makes
 * the material with its shader's state, then reads the render state and the properties. Keys that
 * begin with an underscore are properties, and the shader decides what kind of value each one
 * takes. The batching switch kept here is shared by the whole process.
 */
#include "platform/render/materials/material.h"

#include <fmt/format.h>

#include "platform/render/render_texture.h"

namespace selvik {
namespace {

const PropertyId COLOR = PropertyIdOf("_Color");
const PropertyId MAIN_TEXTURE = PropertyIdOf("_MainTex");
const PropertyId MAIN_TEXTURE_PLACEMENT = PropertyIdOf("_MainTex_ST");

bool isBatcherOn = false;

// The shader settles the kind: a property with a default vector is a vector or number, one listed
// among the arrays is an array, and any other is a texture. A name the shader does not have fails
// at its entry.
void ReadProperty(Material& material, const DataNode& entry, AssetStore& store) {
    const Shader& shader = material.GetShader();
    const PropertyId id = PropertyIdOf(entry.key);
    if (!shader.Has(id)) entry.Fail(fmt::format("the shader {} has no such property", shader.name));
    if (shader.defaults.FindVector(id)) {
        material.SetVector(id, ReadPropertyValue(entry));
    } else if (std::ranges::count(shader.arrays, id, &Shader::Property::id) > 0) {
        std::vector<Vec4> values;
        ReadValue(values, entry, {store});
        material.SetVectorArray(id, values);
    } else {
        // A picture is tried first; otherwise the entry has to name a render texture.
        const auto picture = store.Load<Texture>(entry.Text());
        material.SetTexture(id, picture ? picture : store.Require<RenderTexture>(entry));
    }
    // Naming the emission color is enough to turn emission on, whatever the color.
    if (entry.key == "_EmissionColor") material.isEmissive = true;
}

std::shared_ptr<Material> ReadMaterial(const DataNode& node, AssetStore& store) {
    const DataNode* shaderName = node.Find("shader");
    if (!shaderName) node.Fail("a material needs a shader");
    // Checked before the constructor, which would throw without saying where in the data the name
    // stands.
    if (!Shader::Find(shaderName->Text())) shaderName->Fail("there is no shader " + shaderName->Text());
    auto material = std::make_shared<Material>(shaderName->Text());
    // A copy, because the shader and the properties are taken out before the rest is read as
    // render state. The loop below still needs the whole node.
    DataNode state = node;
    std::erase_if(state.items, [](const DataNode& entry) { return entry.key == "shader" || entry.key[0] == '_'; });
    ReadValue(material->state, state, {store});
    for (const auto& entry : node.Map())
        if (entry.key[0] == '_') ReadProperty(*material, entry, store);
    return material;
}

}  // namespace

Material::Material(const std::string& shaderName) {
    const Shader* found = Shader::Find(shaderName);
    if (!found) throw std::invalid_argument("there is no shader " + shaderName);
    SetShader(*found);
    // The state is copied here and not in SetShader, so changing the shader later keeps the
    // material's current state.
    state = found->state;
}

std::shared_ptr<Material> Material::Load(AssetStore& store, const std::string& path) {
    // No data at the path gives null, while faulty data fails in ReadMaterial.
    const auto file = store.ReadData(path);
    if (!file) return nullptr;
    auto material = ReadMaterial(*file, store);
    // "props/wood.mat" gives "wood.mat". Without a slash rfind returns npos, which wraps to 0 when
    // 1 is added, and the whole path is the name.
    material->name = path.substr(path.rfind('/') + 1);
    return material;
}

// Keeps pointers to the shader and its defaults, so the shader must outlive the material.
void Material::SetShader(const Shader& value) {
    shader = &value;
    SetDefaults(&value.defaults);
}

Color Material::MainColor() const { return GetColor(COLOR); }

void Material::SetMainColor(Color color) { SetColor(COLOR, color); }

std::shared_ptr<Texture> Material::MainTexture() const { return GetTexture(MAIN_TEXTURE); }

void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }

void Material::SetMainTextureScale(Vec2 scale) {
    // The scale is in x and y only; z and w are carried over.
    const Vec4 placement = GetVector(MAIN_TEXTURE_PLACEMENT);
    SetVector(MAIN_TEXTURE_PLACEMENT, {scale, placement.z, placement.w});
}

bool Batcher::IsOn() { return isBatcherOn; }

void Batcher::SetOn(bool value) { isBatcherOn = value; }

Vec4 ReadPropertyValue(const DataNode& node) {
    if (node.kind == DataNode::Kind::List) {
        if (node.items.size() > 4) node.Fail("expected at most four numbers");
        // Three numbers get a fourth of 1, as an opaque color does: [1, 0.5, 0] becomes (1, 0.5,
        // 0, 1). Any other length is filled with zeros, so [2, 3] becomes (2, 3, 0, 0).
        Vec4 value(0, 0, 0, node.items.size() == 3);
        for (int i = 0; i < std::ssize(node.items); ++i)
            value[i] = static_cast<float>(detail::ReadNumber(node.items[i]));
        return value;
    }
    // Text is tried as a color first, and then has to be a number, which goes into x.
    const auto color = Color::Parse(node.Text());
    return color ? ToVector(*color) : Vec4(detail::ReadNumber(node), 0, 0, 0);
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& value, const DataNode& node,
                                                 const ReadContext& context) {
    // A map describes a material of its own, made anew at each reading. Text names a material
    // asset that must exist, and empty text means none.
    if (node.kind == DataNode::Kind::Map) {
        value = ReadMaterial(node, context.assets);
    } else {
        value = node.Text().empty() ? nullptr : context.assets.Require<Material>(node);
    }
}

}  // namespace selvik
