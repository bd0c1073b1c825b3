/*
 * Gathers the JSON and the one binary buffer of a glTF file, and joins them into a GLB. Accessors
 * and textures append their bytes as a buffer view and refer to it by index. `Bytes` then puts a
 * header, the JSON chunk and the buffer's chunk in a row.
 */
#include "sample_content/modelling/glb_file.h"

#include <cstring>

namespace sample_content {
namespace {

constexpr int UNSIGNED_SHORT = 5123, FLOAT = 5126;

// Lowest byte first on every machine: 258 gives 2, 1, 0, 0.
std::string Word(std::size_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// Fills up to a multiple of 4: 5 bytes become 8, and 8 stay 8.
void Align(std::string& bytes, char filler) { bytes.resize((bytes.size() + 3) / 4 * 4, filler); }

// The numbers of all elements lie in one row, so the index modulo `width` is the component. JSON
// has no way to write an infinity or NaN, hence the throw.
void SetBounds(Json& accessor, std::string_view bytes, std::size_t width) {
    std::vector<float> numbers(bytes.size() / sizeof(float)), low(width, INFINITY), high(width, -INFINITY);
    std::memcpy(numbers.data(), bytes.data(), bytes.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!std::isfinite(numbers[i])) throw std::invalid_argument("a model has a number that is not finite");
        low[i % width] = std::min(low[i % width], numbers[i]);
        high[i % width] = std::max(high[i % width], numbers[i]);
    }
    accessor.update({{"min", low}, {"max", high}});
}

}  // namespace

int GlbFile::Add(const char* list, Json entry) {
    json[list].push_back(std::move(entry));
    return static_cast<int>(json[list].size()) - 1;
}

int GlbFile::AddView(std::string_view bytes, Use use) {
    // Taken before the bytes go in. The length leaves out the padding, which makes the next view
    // start at a multiple of 4.
    Json view{{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}};
    if (use != Use::Other) view["target"] = use;
    buffer += bytes;
    Align(buffer, 0);
    json["buffers"][0]["byteLength"] = buffer.size();
    return Add("bufferViews", view);
}

int GlbFile::AddTexture(std::string_view png) {
    const int image = Add("images", {{"bufferView", AddView(png, Use::Other)}, {"mimeType", "image/png"}});
    return Add("textures", {{"source", image}});
}

int GlbFile::AddAccessor(std::string_view bytes, std::size_t count, bool isFloat, Use use) {
    // 1200 bytes in 100 elements of floats give a width of 3, a VEC3. `count` must not be 0.
    const std::size_t width = bytes.size() / count / (isFloat ? sizeof(float) : sizeof(std::uint16_t));
    const std::string type = width == 1 ? "SCALAR" : width == 16 ? "MAT4" : "VEC" + std::to_string(width);
    Json accessor{{"bufferView", AddView(bytes, use)},
                  {"componentType", isFloat ? FLOAT : UNSIGNED_SHORT},
                  {"count", count},
                  {"type", type}};
    if (isFloat) SetBounds(accessor, bytes, width);
    return Add("accessors", accessor);
}

std::string GlbFile::Bytes() const {
    std::string text = json.dump();
    // Spaces keep the text valid JSON.
    Align(text, ' ');
    // A chunk's type takes four bytes, so a zero byte completes "BIN".
    const std::string chunks = Word(text.size()) + "JSON" + text + Word(buffer.size()) + "BIN" + '\0' + buffer;
    constexpr std::size_t HEADER_SIZE = 12;
    return "glTF" + Word(2) + Word(HEADER_SIZE + chunks.size()) + chunks;
}

}  // namespace sample_content
