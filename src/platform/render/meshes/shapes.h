#pragma once

#include <span>

#include "platform/render/meshes/mesh.h"

/// The built-in meshes, which docs/rendering.md lists, and the means to build more.
namespace selvik::Shapes {

/// By a name such as "Box"; nothing when there is none.
std::shared_ptr<Mesh> Find(std::string_view name);

/// A rectangle, given by the half sides that point right and up when it is seen from its front.
MeshData Rectangle(Vec3 center, Vec3 right, Vec3 up);
/// Turns an outline of (radius, height) points, listed from the top down, about the y axis. A point that is listed
/// twice makes a sharp edge.
MeshData Lathe(std::span<const Vec2> outline, int sides);
/// Adds the vertices and triangles of `part`, moved by `placement` and coloured.
void Append(MeshData& whole, const MeshData& part, const Mat4& placement = Mat4(1), Vec4 color = Vec4(1));

}  // namespace selvik::Shapes
