#pragma once

#include <set>

#include <tiny_gltf.h>

#include "platform/assets/asset_store.h"
#include "platform/math/math.h"
#include "platform/models/internal/json_view.h"

namespace selvik::gltf {

[[noreturn]] void FailIndex(std::string_view what, int index);

/// The entry that the file points to.
template <class List>
auto& At(List& list, int index, std::string_view what) {
    if (index < 0 || index >= std::ssize(list)) FailIndex(what, index);
    return list[index];
}

/// The elements of an accessor.
struct Numbers {
    std::size_t Count() const { return values.size() / width; }
    /// Filled up from `rest`.
    Vec4 At(std::size_t element, Vec4 rest = Vec4(0)) const {
        for (std::size_t i = 0; i < std::min<std::size_t>(width, 4); ++i)
            rest[static_cast<int>(i)] = values.at(element * width + i);
        return rest;
    }

    std::vector<float> values;
    std::size_t width = 1;
};

/// A parsed file. tinygltf checks few indices and no ranges, so every use of one goes through here or `At`.
class Document {
public:
    /// The files that it names are looked for in `folder` of the store.
    Document(std::string_view bytes, std::string folder, const AssetStore& store);

    /// For extensions and extras.
    JsonView Json() const { return JsonView(*json); }
    /// Finite numbers, whatever their storage.
    Numbers Read(int accessor);
    std::string_view ViewBytes(int bufferView) const;

    /// Counts memory that is about to be used. A file can name one piece of data any number of times, so this is what
    /// bounds the work.
    void Spend(std::uint64_t count, std::uint64_t bytesEach = 1);

    // Into our space.
    Vec3 ToVector(Vec3 vector) const { return vector * mirror; }
    /// From x, y, z and w.
    Quat ToRotation(Vec4 q) const { return QuatXyzw(-q.x * mirror.x, -q.y, -q.z * mirror.z, q.w); }
    Mat4 ToMatrix(const Mat4& matrix) const;

    tinygltf::Model model;

private:
    void Parse(std::string_view bytes, bool isBinary);
    void Admit(std::size_t fileSize);
    static bool ReadNamedFile(std::vector<unsigned char>* out, std::string* error, const std::string& name, void* self);

    std::string folder;
    const AssetStore& store;
    std::shared_ptr<const nlohmann::json> json;
    Vec3 mirror{-1, 1, 1};
    std::set<std::string> filesRead;
    std::uint64_t spent = 0;
    std::uint64_t budget;
};

}  // namespace selvik::gltf
