/*
 * Reads shader descriptions from the built-in assets when they are first asked for, and keeps them
 * from then on. `Find` passes a file to `Read`, which handles its sections in whatever order they
 * come and leaves those with default values to `Declare`. `Declare` writes each property both to a
 * list and to the shader's defaults, and `Has` relies on that.
 */
#include "platform/render/materials/shader.h"

#include "platform/assets/fields.h"
#include "platform/base/immortal.h"
#include "platform/render/materials/material.h"

namespace selvik {
namespace {

const std::string FOLDER = "shaders/";

// A map never moves its elements, so pointers from `Find` stay valid while more shaders are added.
struct Loaded {
    std::map<std::string, Shader> shaders;
};

void Declare(Shader& shader, std::vector<Shader::Property>& list, const DataNode& entries) {
    for (const auto& entry : entries.Map()) {
        // 0.5 is a number; text that starts with '#' and lists are not.
        const bool isNumber = entry.kind == DataNode::Kind::Text && !entry.text.starts_with('#');
        list.push_back({entry.key, PropertyIdOf(entry.key), isNumber, ReadPropertyValue(entry)});
        shader.defaults.SetVector(list.back().id, list.back().defaultValue);
    }
}

Shader Read(const std::string& name, const DataNode& file, AssetStore& store) {
    Shader shader{.name = name};
    for (const auto& section : file.Map()) {
        if (section.key == "source") {
            const auto source = store.Read(FOLDER + section.Text());
            if (!source) section.Fail("there is no such file");
            shader.source = *source;
        } else if (section.key == "state") {
            ReadValue(shader.state, section, {store});
        } else if (section.key == "lit") {
            ReadValue(shader.isLit, section, {store});
        } else if (section.key == "instanced") {
            Declare(shader, shader.instanced, section);
        } else if (section.key == "values") {
            Declare(shader, shader.values, section);
        } else if (section.key == "textures") {
            for (const auto& item : section.List()) shader.textures.push_back({item.Text(), PropertyIdOf(item.Text())});
        } else if (section.key == "arrays") {
            for (const auto& entry : section.Map()) {
                auto& array = shader.arrays.emplace_back(entry.key, PropertyIdOf(entry.key));
                ReadValue(array.length, entry, {store});
            }
        } else {
            section.Fail("a shader has no such section");
        }
    }
    // Checked after the loop, when all sections have been read. Four of either pass, a fifth
    // fails.
    if (shader.instanced.size() > Shader::MAX_INSTANCED || shader.textures.size() > Shader::MAX_TEXTURES)
        file.Fail("too many textures or instanced properties");
    return shader;
}

}  // namespace

const Shader* Shader::Find(const std::string& name) {
    auto& shaders = Immortal<Loaded>().shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) return &found->second;
    auto& store = AssetStore::BuiltIn();
    const auto file = store.ReadData(FOLDER + name);
    // The shader is read completely before it is stored, so a failure leaves no half-read entry. A
    // missing file is not remembered, and the next call looks for it again.
    return file ? &shaders.emplace(name, Read(name, *file, store)).first->second : nullptr;
}

bool Shader::Has(PropertyId id) const {
    // Textures and arrays have no entry in the defaults, so their lists are searched as well.
    const auto lists = [id](const auto& list) { return std::ranges::count(list, id, &Property::id) > 0; };
    return defaults.FindVector(id) || lists(textures) || lists(arrays);
}

}  // namespace selvik
