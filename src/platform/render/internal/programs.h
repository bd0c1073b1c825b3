#pragma once

#include "platform/render/internal/gl.h"
#include "platform/render/materials/shader.h"

namespace selvik {

/// What a variant of a shader is compiled for. Each feature costs time for every vertex or pixel.
struct Variant {
    const Shader* shader = nullptr;
    Blend blend = Blend::Opaque;
    /// One bit for each of the shader's textures that is set.
    unsigned textures = 0;
    bool isSkinned = false;
    bool isEmissive = false;
    bool hasLamps = false;
    bool isShadowed = false;
    bool reflects = false;
    bool isOutline = false;
    bool isDepthOnly = false;

    auto operator<=>(const Variant&) const = default;
};

class SceneProgram : public gl::Program {
public:
    // Texture units, after those of the shader's own textures.
    static constexpr int JOINT_UNIT = Shader::MAX_TEXTURES;
    static constexpr int SHADOW_UNIT = JOINT_UNIT + 1;
    static constexpr int PANORAMA_UNIT = JOINT_UNIT + 2;
    static constexpr int JOINTS_PER_ROW = 64;
    /// The attribute location at which an instance's data starts.
    static constexpr int INSTANCE_LOCATION = 6;

    /// Compiles it when it is first asked for. The window must be open.
    static const SceneProgram& For(const Variant& variant);
    static int CompiledCount();

    explicit SceneProgram(const Variant& variant);

    const GLint values = Uniform("values");
    const GLint firstJoint = Uniform("firstJoint");
    const GLint lamps = Uniform("lamps");
    const GLint lampCount = Uniform("lampCount");
};

}  // namespace selvik
