/*
 * Creates OpenGL programs, vertex arrays and framebuffers in constructors and deletes them in
 * destructors. One flag, `hasContext`, tells the destructors whether there is still a context to
 * delete from, since the objects may outlive the window. Most calls act on whatever is bound, and
 * several methods leave their own object bound, so callers must bind again before they go on with
 * another.
 */
#include "platform/render/internal/gl.h"

#include <fmt/format.h>

namespace selvik::gl {
namespace {

bool hasContext = false;

/// Gives the compiler's remarks.
std::string Attach(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
    const auto source = fmt::format("#version 300 es\nprecision highp float;\n{}\n#line 1\n{}", defines, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char remarks[1024] = "";
    glGetShaderInfoLog(shader, sizeof remarks, nullptr, remarks);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it lives on for as long as it is attached to the
    // program.
    glDeleteShader(shader);
    return remarks;
}

}  // namespace

bool HasContext() { return hasContext; }

void SetHasContext(bool value) { hasContext = value; }

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines)
    : name(glCreateProgram()) {
    auto remarks = Attach(name, GL_VERTEX_SHADER, defines, vertexSource);
    remarks += Attach(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    glLinkProgram(name);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &isLinked);
    // A shader that failed to compile also makes linking fail, so this one check covers both
    // stages.
    if (isLinked) return;
    char problem[1024] = "";
    glGetProgramInfoLog(name, sizeof problem, nullptr, problem);
    // The destructor does not run for an object whose constructor throws.
    glDeleteProgram(name);
    throw std::runtime_error("a shader does not compile: " + remarks + problem);
}

Program::~Program() {
    if (hasContext) glDeleteProgram(name);
}

Geometry::Geometry(std::span<const Attribute> attributes, std::size_t stride) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // Must come first: the vertex array records the index buffer and the attributes that are set
    // while it is bound.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (GLuint location = 0; location < attributes.size(); ++location) {
        glEnableVertexAttribArray(location);
        // Each attribute remembers the buffer bound to `GL_ARRAY_BUFFER` at this moment.
        // `GL_FALSE` leaves integers unscaled, so a byte of 255 arrives as 255.0. The offset in
        // bytes is passed as a pointer.
        glVertexAttribPointer(location, attributes[location].floats, attributes[location].type, GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attributes[location].offset));
    }
}

Geometry::~Geometry() {
    if (!hasContext) return;
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void Geometry::Upload(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
    // The index buffer is reached through the vertex array, so without this the indices would go
    // into another geometry's buffer. The vertex buffer's binding is not part of it and is set
    // separately.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
}

void Geometry::ReplaceVertices(std::span<const std::byte> vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Writes into the existing storage, so `Upload` must have run before with at least as many
    // bytes.
    glBufferSubData(GL_ARRAY_BUFFER, 0, std::ssize(vertices), vertices.data());
}

void Geometry::DrawTriangles(std::size_t firstIndex, std::size_t indexCount) {
    // The position is given in bytes: index 6 becomes offset 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

Framebuffer::Framebuffer(glm::ivec2 size) : size(size) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &name);
    // The attachments below go to the bound framebuffer. It stays bound after construction, with
    // its viewport.
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

Framebuffer::~Framebuffer() {
    if (!hasContext) return;
    glDeleteFramebuffers(1, &name);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glViewport(0, 0, size.x, size.y);
}

void Framebuffer::CopyTo(glm::ivec2 from, glm::ivec2 to) const {
    // Changes only the source of the copy; the target remains the framebuffer bound for drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
    // Swapped corners flip the picture. An 800x600 picture copied from (0, 600) to (800, 0) still
    // has its own size after `abs`, so it is copied without filtering.
    glBlitFramebuffer(0, 0, size.x, size.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      abs(to - from) == size ? GL_NEAREST : GL_LINEAR);
}

Pixels Framebuffer::Read() const {
    Bind();
    auto pixels = Pixels::Filled(size.x, size.y, Color::Clear());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // OpenGL gives the bottom row first, so the rows are swapped from the outside in. With 5 rows,
    // 0 and 1 trade places with 4 and 3, and the middle one stays. `Row(y + 1)` marks the end of
    // row `y`.
    for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(pixels.Row(y), pixels.Row(y + 1), pixels.Row(size.y - 1 - y));
    return pixels;
}

}  // namespace selvik::gl
