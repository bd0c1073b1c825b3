#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace selvik::gltf {

/// A place in a JSON document that need not exist. What is missing, or of another kind, reads as the fallback.
class JsonView {
public:
    JsonView() = default;
    explicit JsonView(const nlohmann::json& value) : value(&value) {}

    explicit operator bool() const { return value != nullptr; }
    JsonView operator[](std::string_view key) const;
    JsonView At(std::size_t index) const;
    std::vector<JsonView> Items() const;

    std::string Text() const;
    float Number(float fallback = 0) const;
    /// -1 for none.
    int Index() const;

private:
    const nlohmann::json* value = nullptr;
};

}  // namespace selvik::gltf
