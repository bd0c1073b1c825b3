/*
 * Collects quads into batches of one style and draws each batch with a single call. `Add` moves a
 * quad to an earlier batch where that cannot change what covers what, `Finish` notes the revisions
 * of the textures, and `Draw` can then run repeatedly, as it leaves the list unchanged. `Clear`
 * empties the list but keeps its memory for the next filling. Shader programs, the vertex buffer
 * and the index pattern are shared by all lists.
 */
#include "platform/ui/internal/draw_list.h"

#include <map>

#include "platform/base/immortal.h"
#include "platform/render/internal/gl.h"
#include "platform/render/texture.h"

namespace selvik {
namespace {

/// How many batches a quad may pass under on its way to one of its own style.
constexpr int LOOK_BACK = 12;

// The untransformed position goes along because the clips are tested in the list's own space.
// `shape` is flat, so the four corners of a quad have to carry the same value.
constexpr std::string_view VERTEX_SHADER = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inPlace;
layout(location = 4) in vec4 inShape;
uniform mat4 toClipSpace;
out vec2 position;
out vec4 color;
out vec2 uv;
out vec4 place;
flat out vec4 shape;

void main() {
    position = inPosition.xy;
    color = inColor;
    uv = inUv;
    place = inPlace;
    shape = inShape;
    gl_Position = toClipSpace * vec4(inPosition, 1.0);
})";

// Shapes are computed as signed distances, negative inside, which `Coverage` turns into a soft
// edge: 0.5 on the outline and 1 from half a width inside. An outline of 4 drops what is deeper
// than that, so a point 10 inside gets nothing. A sweep is bounded by two half planes: up to half
// a turn their overlap counts, beyond it their union. At 0.25 that leaves the quarter where x and
// y are positive, and a negative sweep mirrors x. Colours are premultiplied, so coverage scales
// all four channels.
constexpr std::string_view FRAGMENT_SHADER = R"(
in vec2 position;
in vec4 color;
in vec2 uv;
in vec4 place;
flat in vec4 shape;
uniform sampler2D picture;
uniform vec4 clip;
uniform vec4 roundClip;
uniform float clipRadius;
out vec4 result;

float DistanceToBox(vec2 point, vec2 halfSize, float radius) {
    vec2 outside = abs(point) - halfSize + radius;
    return length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0) - radius;
}

float PixelSize(float coordinate) { return max(length(vec2(dFdx(coordinate), dFdy(coordinate))), 1e-6); }

float Coverage(float outside, float width) { return clamp(0.5 - outside / width, 0.0, 1.0); }

void main() {
    result = color;
#ifdef TEXTURED
#ifdef MINIFIED
    vec4 texel = texture(picture, uv, -0.5);  // The sharper of the two nearest levels.
#else
    vec4 texel = textureLod(picture, uv, 0.0);
#endif
    result *= vec4(texel.rgb * texel.a, texel.a);
#endif
#ifdef SHAPED
    float pixel = PixelSize(place.x);
    float edge = DistanceToBox(place.xy, shape.xy, shape.z);
    float cover = Coverage(edge, max(pixel, shape.w));
    if (shape.w > 0.0) cover *= cover * (3.0 - 2.0 * cover);
    if (place.z > 0.0) cover *= Coverage(-edge - place.z, pixel);
#ifdef SWEPT
    vec2 point = vec2(place.x * sign(place.w), place.y);
    float angle = abs(place.w) * 6.2831853;
    float afterStart = Coverage(-point.x, pixel);
    float beforeEnd = Coverage(dot(point, vec2(cos(angle), -sin(angle))), pixel);
    cover *= angle < 3.1415927 ? max(afterStart + beforeEnd - 1.0, 0.0) : min(afterStart + beforeEnd, 1.0);
#endif
    result *= cover;
#endif
#ifdef CLIPPED
    result *= Coverage(DistanceToBox(position - clip.xy, clip.zw, 0.0), PixelSize(position.x));
#endif
#ifdef ROUND_CLIPPED
    result *= Coverage(DistanceToBox(position - roundClip.xy, roundClip.zw, clipRadius), PixelSize(position.x));
#endif
})";

using Vertex = DrawList::Vertex;

// The order and the component counts have to match the locations in the vertex shader.
constexpr gl::Geometry::Attribute ATTRIBUTES[] = {{3, offsetof(Vertex, position)},
                                                  {4, offsetof(Vertex, color)},
                                                  {2, offsetof(Vertex, uv)},
                                                  {4, offsetof(Vertex, place)},
                                                  {4, offsetof(Vertex, shape)}};

struct Device {
    const gl::Program& ProgramFor(const DrawList::Style& style) {
        std::string defines;
        if (style.texture) defines += "#define TEXTURED\n";
        if (style.isMinified) defines += "#define MINIFIED\n";
        if (style.isShaped) defines += "#define SHAPED\n";
        if (style.isSwept) defines += "#define SWEPT\n";
        if (style.clip) defines += "#define CLIPPED\n";
        if (style.clipRadius > 0) defines += "#define ROUND_CLIPPED\n";
        // The defines are the key, so styles that differ merely in their texture or clip rectangle
        // share a program, which is built on first use.
        return programs.try_emplace(defines, VERTEX_SHADER, FRAGMENT_SHADER, defines).first->second;
    }

    std::map<std::string, gl::Program> programs;
    gl::Geometry geometry{ATTRIBUTES, sizeof(Vertex)};
    std::vector<DrawList::Quad> quads;
    std::vector<std::uint32_t> indices;
};

void SetRect(const gl::Program& program, const char* uniform, const Rect& rect) {
    // Centre and half size, the form that `DistanceToBox` works with.
    glUniform4f(program.Uniform(uniform), rect.Center().x, rect.Center().y, rect.Width() / 2, rect.Height() / 2);
}

}  // namespace

void DrawList::Add(const Quad& quad, const Rect& bounds, const Style& style,
                   const std::shared_ptr<const Texture>& texture) {
    for (Batch& batch : batches | std::views::reverse | std::views::take(LOOK_BACK)) {
        // The style is compared before the overlap, since a quad appended to a batch is still
        // drawn over what that batch holds.
        if (batch.style == style) {
            batch.quads.push_back(quad);
            batch.bounds = batch.bounds.Union(bounds);
            return;
        }
        // Going further back would put the quad beneath something it should cover. An icon added
        // after a label joins the icons before the label if it is clear of the label's batch, and
        // otherwise starts a new batch.
        if (batch.bounds.Overlaps(bounds)) break;
    }
    std::vector<Quad> quads;
    if (!spare.empty()) {
        quads = std::move(spare.back());
        spare.pop_back();
    }
    quads.push_back(quad);
    // The revision stays 0 until `Finish` fills it in.
    batches.push_back({style, texture, 0, bounds, std::move(quads)});
}

void DrawList::Clear() {
    for (Batch& batch : batches) {
        // Clearing keeps the capacity, so that `Add` can reuse it without allocating.
        batch.quads.clear();
        spare.push_back(std::move(batch.quads));
    }
    batches.clear();
}

void DrawList::Finish() {
    for (Batch& batch : batches)
        if (batch.texture) batch.textureRevision = batch.texture->Revision();
}

void DrawList::Draw(const Mat4& toClipSpace, bool testsDepth) const {
    if (batches.empty()) return;
    auto& device = Immortal<Device>();
    device.quads.clear();
    for (const Batch& batch : batches) device.quads.insert(device.quads.end(), batch.quads.begin(), batch.quads.end());
    constexpr std::array<std::uint32_t, 6> TRIANGLES{0, 1, 2, 2, 1, 3};
    const std::size_t indexCount = device.quads.size() * TRIANGLES.size();
    // The pattern is the same for every quad, so the indices only ever grow and a shorter list
    // uses the front of them. Index 7 is the second of quad 1: 1 * 4 + 1 = 5.
    for (std::size_t i = device.indices.size(); i < indexCount; ++i)
        device.indices.push_back(i / TRIANGLES.size() * 4 + TRIANGLES[i % TRIANGLES.size()]);
    device.geometry.Upload(std::as_bytes(std::span(device.quads)), std::span(device.indices).first(indexCount),
                           GL_STREAM_DRAW);

    // Quads that are mirrored or seen from behind have to show as well.
    glDisable(GL_CULL_FACE);
    testsDepth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so quads in one plane cover each other by their order
    // alone.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is one because the shader's colours are already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::size_t firstIndex = 0;
    for (const auto& [style, texture, revision, bounds, quads] : batches) {
        const auto& program = device.ProgramFor(style);
        program.Use();
        glUniformMatrix4fv(program.Uniform("toClipSpace"), 1, GL_FALSE, &toClipSpace[0].x);
        if (texture) texture->Bind(0, {.isMinified = style.isMinified});
        // These conditions mirror those in `ProgramFor`, as the shader uses each uniform only
        // under its define.
        if (style.clip) SetRect(program, "clip", *style.clip);
        if (style.clipRadius > 0) {
            SetRect(program, "roundClip", style.roundClip);
            glUniform1f(program.Uniform("clipRadius"), style.clipRadius);
        }
        gl::Geometry::DrawTriangles(firstIndex, quads.size() * TRIANGLES.size());
        // Batches lie in the buffer in the order they are drawn, so three quads move the start on
        // by 18 indices.
        firstIndex += quads.size() * TRIANGLES.size();
    }
    // Left off, it would also keep a later clear from resetting the depth buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace selvik
