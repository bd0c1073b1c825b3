/*
 * Loads a glTF file, text or binary, into tinygltf's model, keeps its JSON beside that, and hands
 * out bytes and numbers after checking their ranges. The constructor turns away what is too large
 * before the costly parse, during which the files that the model names are read from the asset
 * store. One budget meters the memory: `Admit` raises it for each new file, and `Spend` draws on
 * it and throws when it runs out. Decoding therefore calls `Spend` before it allocates.
 */
#include "platform/models/internal/document.h"

#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/json.h"

namespace selvik::gltf {
namespace {

constexpr std::size_t MAX_FILE_SIZE = 256 << 20;
/// A model may take the allowance plus so many times the size of its files, up to the maximum.
constexpr std::uint64_t ALLOWANCE = 128 << 20, MAX_EXPANSION = 64, MAX_BUDGET = 1 << 30;
/// tinygltf makes hundreds of bytes of each value, and kilobytes of a material.
constexpr std::ptrdiff_t MAX_JSON_VALUES = 400'000;
constexpr std::size_t MAX_MATERIALS = 1024;

// Copied with `memcpy`, as the offset need not be aligned. The wider result lets callers add
// lengths without wrapping at 32 bits where `size_t` has 64.
std::size_t WordAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t word = 0;
    if (offset + sizeof word > bytes.size()) throw AssetError("the file is cut short");
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

/// Checks the lengths of the container on the way; tinygltf lets the second chunk run past the end.
std::string_view JsonChunkOf(std::string_view bytes) {
    constexpr std::size_t HEADER = 12, CHUNK_HEADER = 8;
    // The total length stands at byte 8, the length of the JSON at byte 12 and its text from byte
    // 20. With 100 bytes of JSON the first chunk ends at 120, and a total of 160 then leaves at
    // most 160 - 120 - 8 = 32 bytes for the second.
    const std::size_t length = WordAt(bytes, 8);
    const std::size_t jsonSize = WordAt(bytes, HEADER);
    std::size_t end = HEADER + CHUNK_HEADER + jsonSize;
    if (end < length) end += CHUNK_HEADER + WordAt(bytes, end);
    if (end > length || length > bytes.size()) throw AssetError("the file is cut short");
    return bytes.substr(HEADER + CHUNK_HEADER, jsonSize);
}

bool IsUnderstood(const std::string& extension) {
    return extension.starts_with("VRM") || extension.starts_with("KHR_materials_") ||
           extension == "KHR_texture_transform" || extension == "KHR_mesh_quantization";
}

/// Pictures are decoded when a material uses them. For one in a buffer view, `bytes` has not been checked.
bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    if (image->bufferView == -1) image->image.assign(bytes, bytes + size);
    return true;
}

template <class T>
float ReadAs(const char* at, bool isNormalized) {
    T value;
    std::memcpy(&value, at, sizeof value);
    const auto number = static_cast<float>(value);
    if (!std::isfinite(number)) throw AssetError("an accessor holds a number that is not finite");
    if (!isNormalized || std::is_floating_point_v<T>) return number;
    // Signed types reach one further down than up: a byte of -128 gives -128 / 127, about -1.008,
    // which is raised to -1, while 127 gives 1.
    return std::max(number / static_cast<float>(std::numeric_limits<T>::max()), -1.0f);
}

struct Storage {
    int componentType;
    std::size_t size;
    float (*read)(const char*, bool isNormalized);
};

const Storage& StorageOf(int componentType) {
    static constexpr Storage KINDS[] = {
        {TINYGLTF_COMPONENT_TYPE_BYTE, 1, ReadAs<std::int8_t>},
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 1, ReadAs<std::uint8_t>},
        {TINYGLTF_COMPONENT_TYPE_SHORT, 2, ReadAs<std::int16_t>},
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 2, ReadAs<std::uint16_t>},
        // A float holds every index that the budget leaves room for.
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, 4, ReadAs<std::uint32_t>},
        {TINYGLTF_COMPONENT_TYPE_FLOAT, 4, ReadAs<float>},
    };
    for (const auto& kind : KINDS)
        if (kind.componentType == componentType) return kind;
    FailIndex("component type", componentType);
}

/// Where the elements of an accessor lie.
struct Run {
    int view;
    std::size_t offset;
    int componentType;
    bool isNormalized = false;
};

std::vector<float> Decode(Document& document, const Run& run, std::size_t count, std::size_t width) {
    // Comes before the allocation, so that a huge count in a small file throws instead of taking
    // the memory.
    document.Spend(count, width * sizeof(float));
    std::vector<float> values(count * width);
    // Without a view the elements are zeros, which sparse changes may then fill. An empty accessor
    // leaves here too, since `count - 1` below would wrap.
    if (run.view == -1 || count == 0) return values;

    const auto bytes = document.ViewBytes(run.view);
    const auto& storage = StorageOf(run.componentType);
    const std::size_t size = storage.size * width;
    // A stride of 0 means tightly packed. `ViewBytes` has already checked the index of the view.
    const std::size_t stride = std::max(document.model.bufferViews[run.view].byteStride, size);
    // Subtracting and dividing cannot overflow, as `offset + count * stride` could. With 100
    // bytes, offset 4, size 12 and stride 16, (100 - 4 - 12) / 16 = 5, so six elements fit and the
    // last ends at 96.
    if (run.offset > bytes.size() || size > bytes.size() - run.offset ||
        count - 1 > (bytes.size() - run.offset - size) / stride)
        throw AssetError(fmt::format("an accessor runs past the end of buffer view {}", run.view));
    for (std::size_t element = 0; element < count; ++element)
        for (std::size_t i = 0; i < width; ++i)
            values[element * width + i] =
                storage.read(&bytes[run.offset + element * stride + i * storage.size], run.isNormalized);
    return values;
}

}  // namespace

void FailIndex(std::string_view what, int index) { throw AssetError(fmt::format("there is no {} {}", what, index)); }

Document::Document(std::string_view bytes, std::string folder, const AssetStore& store)
    : folder(std::move(folder)), store(store), budget(ALLOWANCE) {
    Admit(bytes.size());
    const bool isBinary = bytes.starts_with("glTF");
    const auto text = isBinary ? JsonChunkOf(bytes) : bytes;
    // Every value but the root follows one of these characters, so their number bounds the values
    // before anything is parsed. Those inside strings count as well.
    if (std::ranges::count_if(text, [](char c) { return c == ',' || c == '[' || c == '{'; }) > MAX_JSON_VALUES)
        throw AssetError(fmt::format("it has more than {} JSON values", MAX_JSON_VALUES));
    json = std::make_shared<nlohmann::json>(ParseJson(text));

    if (Json()["materials"].At(MAX_MATERIALS))
        throw AssetError(fmt::format("it has more than {} materials", MAX_MATERIALS));
    // Each buffer without a file of its own gets a copy of the binary chunk.
    for (const auto buffer : Json()["buffers"].Items())
        if (buffer["uri"].Text().empty()) Spend(bytes.size());
    // Only required extensions can stop an import; one that is merely used passes.
    for (const auto extension : Json()["extensionsRequired"].Items())
        if (!IsUnderstood(extension.Text()))
            throw AssetError(fmt::format("it needs {}; export it without that extension", extension.Text()));
    // The checks above read the raw JSON so that they come before tinygltf builds its model. The
    // version is known only afterwards.
    Parse(bytes, isBinary);
    if (!model.asset.version.starts_with("2.")) throw AssetError("it is not glTF 2");

    // Either mirror makes the space left-handed. VRM 0.x faces -z, and everything else +z.
    if (Json()["extensions"]["VRM"]) mirror = {1, 1, -1};
}

void Document::Parse(std::string_view bytes, bool isBinary) {
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(KeepImageBytes, nullptr);
    parser.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return true; },
                           .ExpandFilePath = [](const std::string& path, void*) { return path; },
                           .ReadWholeFile = ReadNamedFile,
                           .user_data = this});
    std::string error, warning;
    const auto size = static_cast<unsigned>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (isBinary ? parser.LoadBinaryFromMemory(&model, &error, &warning, data, size)
                 : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, ""))
        return;
    constexpr std::size_t MAX_MESSAGE = 200;
    throw AssetError(error.empty() ? "it is not valid glTF" : error.substr(0, std::min(error.find('\n'), MAX_MESSAGE)));
}

bool Document::ReadNamedFile(std::vector<unsigned char>* out, std::string*, const std::string& name, void* self) {
    auto& document = *static_cast<Document*>(self);
    const auto file = document.folder + (name.starts_with("./") ? name.substr(2) : name);
    const auto bytes = document.store.Read(file);
    if (!bytes) throw AssetError(fmt::format("it names \"{:.100}\", which is not in or below its folder", name));
    // A file raises the budget once but costs its size at each read. One of 10 MB named by 100
    // buffers earns 640 MB and costs 1000, so repeating a name does not pay for itself.
    if (document.filesRead.insert(file).second) document.Admit(bytes->size());
    document.Spend(bytes->size());
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// A first file of 1 MB gives 128 + 64 = 192 MB, and from 14 MB on the maximum of 1024 MB holds.
// Checking the size first keeps the product far inside 64 bits.
void Document::Admit(std::size_t fileSize) {
    if (fileSize > MAX_FILE_SIZE) throw AssetError(fmt::format("a file is larger than {} MB", MAX_FILE_SIZE >> 20));
    budget = std::min(budget + fileSize * MAX_EXPANSION, MAX_BUDGET);
}

void Document::Spend(std::uint64_t count, std::uint64_t bytesEach) {
    // Dividing avoids an overflow of `count * bytesEach`: with 100 bytes left and 12 each, 8 pass
    // and 9 throw. `spent` never exceeds `budget`, which only grows, so the subtraction cannot
    // wrap.
    if (bytesEach > 0 && count > (budget - spent) / bytesEach)
        throw AssetError(fmt::format("it would take more than {} MB of memory", budget >> 20));
    spent += count * bytesEach;
}

std::string_view Document::ViewBytes(int bufferView) const {
    const auto& view = At(model.bufferViews, bufferView, "buffer view");
    const auto& buffer = At(model.buffers, view.buffer, "buffer").data;
    // The offset is compared first, or else the subtraction could wrap.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        throw AssetError(fmt::format("buffer view {} runs past the end of its buffer", bufferView));
    return {reinterpret_cast<const char*>(buffer.data()) + view.byteOffset, view.byteLength};
}

Numbers Document::Read(int accessor) {
    const auto& source = At(model.accessors, accessor, "accessor");
    // An unknown type gives a negative number of components; 1 keeps `Numbers::Count` from
    // dividing by zero.
    const std::size_t width = std::max(tinygltf::GetNumComponentsInType(source.type), 1);
    const Run dense{source.bufferView, source.byteOffset, source.componentType, source.normalized};
    Numbers numbers{Decode(*this, dense, source.count, width), width};
    if (!source.sparse.isSparse) return numbers;

    const auto& [count, isSparse, indices, values] = source.sparse;
    const auto places = Decode(
        *this, {indices.bufferView, static_cast<std::size_t>(indices.byteOffset), indices.componentType}, count, 1);
    const auto changes = Decode(
        *this,
        {values.bufferView, static_cast<std::size_t>(values.byteOffset), dense.componentType, dense.isNormalized},
        count, width);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] < 0 || static_cast<double>(places[i]) >= static_cast<double>(source.count))
            throw AssetError(fmt::format("sparse accessor {} changes an element that it does not have", accessor));
        // With a width of 3, a change to element 5 overwrites numbers 15 to 17.
        std::copy_n(&changes[i * width], width, &numbers.values[static_cast<std::size_t>(places[i]) * width]);
    }
    return numbers;
}

// The mirror is its own inverse, so flipping on both sides gives the same transform in our space:
// with x mirrored, a translation of (1, 2, 3) becomes (-1, 2, 3).
Mat4 Document::ToMatrix(const Mat4& matrix) const {
    const Mat4 flip = Compose(Vec3(0), Quat(), mirror);
    return flip * matrix * flip;
}

}  // namespace selvik::gltf
