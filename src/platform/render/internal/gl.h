#pragma once

#include <span>
#include <string_view>

#include <GLES3/gl3.h>

#include "platform/math/math.h"
#include "platform/render/pixels.h"

// Owners of OpenGL objects. They are made while the window is open, and may outlive it.

namespace selvik::gl {

bool HasContext();
/// For the window.
void SetHasContext(bool value);

class Unique {
protected:
    Unique() = default;
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
};

class Program : Unique {
public:
    /// The sources come without the version and precision lines; `defines` goes ahead of both. Throws
    /// `std::runtime_error` with the compiler's message.
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = "");
    ~Program();

    void Use() const { glUseProgram(name); }
    GLint Uniform(const char* uniform) const { return glGetUniformLocation(name, uniform); }

private:
    GLuint name;
};

/// A vertex array with its buffers of vertices and of 32-bit indices.
class Geometry : Unique {
public:
    /// Some floats of an interleaved vertex. Their locations count up from 0.
    struct Attribute {
        int floats;
        std::size_t offset;
        /// How each is stored.
        GLenum type = GL_FLOAT;
    };

    Geometry(std::span<const Attribute> attributes, std::size_t stride);
    ~Geometry();

    void Upload(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage);
    /// With as many as it has.
    void ReplaceVertices(std::span<const std::byte> vertices);
    void Bind() const { glBindVertexArray(array); }
    /// It must be bound.
    static void DrawTriangles(std::size_t firstIndex, std::size_t indexCount);

private:
    GLuint array = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

/// Somewhere to draw other than the window: a colour texture with a depth buffer.
class Framebuffer : Unique {
public:
    explicit Framebuffer(glm::ivec2 size);
    ~Framebuffer();

    glm::ivec2 Size() const { return size; }
    GLuint ColorTexture() const { return color; }
    /// Also sets the viewport.
    void Bind() const;
    /// Stretches its colour between two corners of the framebuffer that is bound.
    void CopyTo(glm::ivec2 from, glm::ivec2 to) const;
    Pixels Read() const;

private:
    glm::ivec2 size;
    GLuint name = 0;
    GLuint color = 0;
    GLuint depth = 0;
};

}  // namespace selvik::gl
