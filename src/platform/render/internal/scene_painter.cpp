/*
 * Draws a queue in two stages: Load uploads the instances and joints and renders the shadow map,
 * then Paint draws the batches for one eye. Both go through SetView, which fills the uniform
 * block, and Draw, which issues one instanced call for a batch. Load must come before Paint for
 * the same queue, since Paint relies on the buffers, the joint texture and the shadow matrix it
 * leaves behind. Meshes reach the device when they are first drawn, and OpenGL state is set anew
 * for each batch in Paint.
 */
#include "platform/render/internal/scene_painter.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/base/clock.h"
#include "platform/render/texture.h"

namespace selvik {

// The six attributes come before the instance data, which starts at
// SceneProgram::INSTANCE_LOCATION, 6. One more here means moving that constant too.
struct DeviceMesh {
    static constexpr gl::Geometry::Attribute LAYOUT[] = {
        {3, offsetof(Vertex, position)},
        {3, offsetof(Vertex, normal)},
        {2, offsetof(Vertex, uv)},
        {4, offsetof(Vertex, color)},
        {4, offsetof(Vertex, joints), GL_UNSIGNED_SHORT},
        {4, offsetof(Vertex, weights)},
    };

    gl::Geometry geometry{LAYOUT, sizeof(Vertex)};
    // The morph revision whose vertices were uploaded last. It stays 0 for a mesh without morphs.
    std::uint64_t revision = 0;
};

namespace {

constexpr int SHADOW_SIDE = 512;
/// The shaders' clock starts over after this many seconds, before a float gets too coarse.
constexpr double TIME_PERIOD = 3600;

const PropertyId REFLECTION = PropertyIdOf("_Reflection");

/// The block of the same name in common.glsl.
struct View {
    // Members must keep the order and packing of the shader's block. Each Vec3 is followed by a
    // float, which fills the 16 bytes that std140 alignment gives a vec3.
    Mat4 viewProjection;
    Mat4 worldToShadow;
    Vec3 eye;
    float time;
    Vec3 eyeRight;
    float keepsGlow;
    Vec3 eyeUp;
    float pixelSize;
    Vec3 toSun;
    float shadowStrength;
    Vec4 sunColor;
    Color ambient;
    Color fogColor;
    Vec4 fogTerms;
};

void Switch(GLenum capability, bool isOn) { isOn ? glEnable(capability) : glDisable(capability); }

void Apply(const RenderState& state, bool keepsGlow) {
    Switch(GL_CULL_FACE, state.cull != Cull::None);
    glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
    // The test stays on even when the state asks for none, because OpenGL writes no depth while it
    // is disabled. GL_ALWAYS lets everything pass instead.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(state.testsDepth ? GL_LEQUAL : GL_ALWAYS);
    // Opaque surfaces write depth whatever the state says; transparent ones only on request.
    glDepthMask(state.writesDepth || !state.IsTransparent());
    Switch(GL_BLEND, state.IsTransparent());
    if (state.blend == Blend::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // With keepsGlow the alpha channel holds glow, which a transparent surface only dims: 0.8
        // behind an alpha of 0.25 becomes 0.6. Without it alpha gathers coverage, and the same
        // numbers give 0.85.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, keepsGlow ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Bind(const DrawQueue::Geometry& geometry) {
    const MeshData& data = geometry.mesh->Data();
    // A reference, so that the new DeviceMesh is stored with its owner. Each morph has its own
    // vertices on the device, while unmorphed uses of a mesh share one copy.
    auto& device = geometry.morphed ? geometry.morphed->onDevice : geometry.mesh->onDevice;
    if (!device) {
        device = std::make_shared<DeviceMesh>();
        device->geometry.Upload(std::as_bytes(std::span(data.vertices)), data.indices,
                                geometry.morphed ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    device->geometry.Bind();
    // A fresh copy holds the unmorphed vertices at revision 0, so a morph at any other revision
    // replaces them at once.
    if (geometry.morphed && device->revision != geometry.morphed->Revision()) {
        device->revision = geometry.morphed->Revision();
        device->geometry.ReplaceVertices(std::as_bytes(geometry.morphed->Vertices()));
    }
}

/// Gives a bit for each that the surface has.
unsigned BindTextures(const Surface& surface) {
    unsigned bits = 0;
    for (int unit = 0; unit < std::ssize(surface.textures); ++unit) {
        // A missing texture leaves its unit as it is; its bit stays 0, and the variant then has no
        // sampler for that unit.
        const Texture* texture = surface.textures[unit];
        if (!texture) continue;
        texture->Bind(unit, {.isMinified = !texture->IsMoving(), .repeats = surface.state.repeatsTextures});
        bits |= 1u << unit;
    }
    return bits;
}

// Works on the texture bound to the active unit. The default minifying filter expects mipmaps,
// which the textures made here lack.
void SetSampling(GLint filter) {
    for (const GLenum name : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, name, filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
}

}  // namespace

ScenePainter::ScenePainter() {
    glGenBuffers(1, &viewBuffer);
    glGenBuffers(1, &instanceBuffer);

    glActiveTexture(GL_TEXTURE0 + SceneProgram::JOINT_UNIT);
    glGenTextures(1, &jointTexture);
    glBindTexture(GL_TEXTURE_2D, jointTexture);
    // Joint rows are matrix data, and blending neighbouring texels would mix joints.
    SetSampling(GL_NEAREST);

    glActiveTexture(GL_TEXTURE0 + SceneProgram::SHADOW_UNIT);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, SHADOW_SIDE, SHADOW_SIDE);
    SetSampling(GL_LINEAR);
    // A lookup compares depths and returns how much passes; with the linear filter it blends the
    // results of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glActiveTexture(GL_TEXTURE0);
}

void ScenePainter::Load(const DrawQueue& queue) {
    // A scissor left on would clip both the clearing and the drawing of the shadow map.
    glDisable(GL_SCISSOR_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(queue.instances))), queue.instances.data(),
                 GL_STREAM_DRAW);
    // The joints must be there before the shadows, whose skinned casters read them.
    LoadJoints(queue.joints);
    if (!queue.shadowBatches.empty()) PaintShadows(queue);
    glActiveTexture(GL_TEXTURE0);
}

void ScenePainter::Paint(const DrawQueue& queue, const Mat4& view, const Mat4& projection, int pixelHeight,
                         bool keepsGlow) {
    const Lighting& lighting = queue.lighting;
    SetView(lighting, view, projection, pixelHeight, keepsGlow);
    glActiveTexture(GL_TEXTURE0 + SceneProgram::JOINT_UNIT);
    glBindTexture(GL_TEXTURE_2D, jointTexture);
    glActiveTexture(GL_TEXTURE0 + SceneProgram::SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    if (lighting.panorama) lighting.panorama->Bind(SceneProgram::PANORAMA_UNIT, {});

    for (const auto& batch : queue.batches) {
        const Surface& surface = queue.surfaces.At(batch.surface);
        // A negative firstJoint means that the geometry is not skinned. `plain` holds what the
        // surface and its outline have in common.
        const Variant plain{surface.shader, surface.state.blend, BindTextures(surface), batch.geometry.firstJoint >= 0};
        // Not initialised; only the first lampCount entries may be read.
        Lighting::Chosen lamps;
        const int lampCount = surface.shader->isLit ? lighting.Choose(batch.bounds, lamps) : 0;

        Variant variant = plain;
        variant.isEmissive = surface.isEmissive && surface.shader->isLit;
        variant.hasLamps = lampCount > 0;
        variant.isShadowed = batch.receivesShadows && !queue.shadowBatches.empty();
        variant.reflects = lighting.panorama && queue.surfaces.Number(batch.surface, REFLECTION) > 0;
        const SceneProgram& program = SceneProgram::For(variant);
        program.Use();
        if (variant.hasLamps) {
            // A lamp is 12 floats, or three vec4, so two lamps upload six vectors.
            glUniform4fv(program.lamps, lampCount * 3, &lamps[0].position.x);
            glUniform1i(program.lampCount, lampCount);
        }
        Apply(surface.state, keepsGlow);
        Draw(queue, batch, program);

        if (!batch.hasOutline) continue;
        // The outline drops lamps, shadows, emission and reflection, and shows only back faces. It
        // overrides the culling from Apply, which the next batch sets again.
        variant = plain;
        variant.isOutline = true;
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        Draw(queue, batch, SceneProgram::For(variant));
    }
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
}

void ScenePainter::LoadJoints(std::span<const DrawQueue::Rows> joints) {
    constexpr int PER_ROW = SceneProgram::JOINTS_PER_ROW;
    const int count = static_cast<int>(joints.size());
    if (count == 0) return;
    glActiveTexture(GL_TEXTURE0 + SceneProgram::JOINT_UNIT);
    glBindTexture(GL_TEXTURE_2D, jointTexture);
    // A joint takes three texels, so a row of 64 is 192 wide. For 150 joints there are 2 full rows
    // and 22 joints left over, which fill 66 texels of the third.
    const int fullRows = count / PER_ROW;
    // The texture only grows, and always has a row to spare for the remainder. If the count
    // divides evenly, the second upload has zero width and copies nothing.
    if (fullRows >= jointRows) {
        jointRows = fullRows + 1;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, PER_ROW * 3, jointRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PER_ROW * 3, fullRows, GL_RGBA, GL_FLOAT, joints.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, count % PER_ROW * 3, 1, GL_RGBA, GL_FLOAT,
                    joints.last(count % PER_ROW).data());
}

void ScenePainter::PaintShadows(const DrawQueue& queue) {
    // The map covers only the casters, with an empty border that stands for everything around them.
    const Mat4 view = mat4_cast(conjugate(LookRotation(-queue.lighting.toSun)));
    // In the light's space, where the view only rotates and the box places the map.
    Bounds box;
    for (const auto& batch : queue.shadowBatches) box.Include(batch.bounds.Transformed(view));
    // A diagonal of 10 gives a margin of 0.21. The constant part keeps the box from being flat
    // when the casters are. Lookups beyond the map clamp to this border, which holds the cleared
    // depth.
    box = box.Grown(0.02f * length(box.Size()) + 0.01f);
    const Mat4 projection = glm::orthoLH_NO(box.min.x, box.max.x, box.min.y, box.max.y, box.min.z, box.max.z);
    // Takes clip space from -1..1 to the 0..1 of texture coordinates and depth. Paint passes this
    // matrix on through SetView, so it must be set before then.
    worldToShadow = Compose(Vec3(0.5), {}, Vec3(0.5)) * projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, SHADOW_SIDE, SHADOW_SIDE);
    // Has to come before the clear, which leaves depth alone while the depth mask is off.
    Apply({.cull = Cull::None}, false);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by the slope and by a fixed number of depth
    // steps, so that surfaces do not shade themselves.
    glPolygonOffset(3, 64);
    SetView(queue.lighting, view, projection, SHADOW_SIDE, false);
    for (const auto& batch : queue.shadowBatches) {
        // Shadow variants differ only by shader and skinning, so surfaces with other blends or
        // textures share a program.
        const Variant variant{.shader = queue.surfaces.At(batch.surface).shader,
                              .isSkinned = batch.geometry.firstJoint >= 0,
                              .isDepthOnly = true};
        Draw(queue, batch, SceneProgram::For(variant));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePainter::SetView(const Lighting& lighting, const Mat4& view, const Mat4& projection, int pixelHeight,
                           bool keepsGlow) {
    // The columns of the inverse view are the eye's axes and its position: 0 is right, 1 is up, 3
    // is the position.
    const Mat4 pose = inverse(view);
    // The time is wrapped as a double before it becomes a float: 3605.5 seconds turn into 5.5.
    // pixelSize is the height of one pixel at distance 1 under a perspective projection; a 90
    // degree view 1000 pixels high gives 0.002.
    const View block{projection * view,
                     worldToShadow,
                     pose[3],
                     static_cast<float>(std::fmod(Clock::Time(), TIME_PERIOD)),
                     pose[0],
                     keepsGlow ? 1.f : 0.f,
                     pose[1],
                     2 / (projection[1].y * static_cast<float>(pixelHeight)),
                     lighting.toSun,
                     lighting.shadowStrength,
                     {lighting.sunColor, 0},
                     lighting.ambient,
                     lighting.fog.color,
                     lighting.FogTerms()};
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, viewBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STREAM_DRAW);
}

void ScenePainter::Draw(const DrawQueue& queue, const DrawQueue::Batch& batch, const SceneProgram& program) const {
    const auto& geometry = batch.geometry;
    program.Use();
    // A shader may have no values, and then there is no first element to point at.
    if (const auto values = queue.surfaces.Values(batch.surface); !values.empty())
        glUniform4fv(program.values, static_cast<GLsizei>(values.size()), &values[0].x);
    glUniform1i(program.firstJoint, geometry.firstJoint);
    // Mirroring reverses the winding of the triangles, so the front face is swapped to keep
    // culling right.
    glFrontFace(geometry.isMirrored ? GL_CCW : GL_CW);

    Bind(geometry);
    constexpr std::size_t STRIDE = sizeof(DrawQueue::Instance);
    // Must follow Bind, which may upload vertices: glVertexAttribPointer takes whichever buffer is
    // bound when it is called.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Each vec4 of the instance gets its own location and advances once per instance. The draw
    // call takes no first instance, so firstInstance goes into the byte offset and the pointers
    // are set again for every batch.
    for (GLuint i = 0; i < STRIDE / sizeof(Vec4); ++i) {
        const GLuint location = SceneProgram::INSTANCE_LOCATION + i;
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(batch.firstInstance * STRIDE + i * sizeof(Vec4)));
    }
    // Offsets into the index buffer are in bytes, so a firstIndex of 300 starts at byte 1200.
    const Submesh& run = geometry.mesh->Data().submeshes[geometry.submesh];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
}

}  // namespace selvik
