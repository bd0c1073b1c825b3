#pragma once

#include <nlohmann/json.hpp>

#include "sample_content/modelling/part.h"

namespace sample_content {

using Json = nlohmann::json;

/// A binary glTF file being put together. The caller fills `json`; this keeps the buffer and what describes it.
class GlbFile {
public:
    /// What a buffer view is for.
    enum class Use { Other = 0, Vertices = 34962, Indices = 34963 };

    /// Appends to one of the file's lists, and gives the index.
    int Add(const char* list, Json entry);
    /// Gives the texture's index.
    int AddTexture(std::string_view png);
    /// Gives the accessor's index. `T` is a float, an unsigned number of 16 bits, or a vector or matrix of them.
    template <class T>
    int AddAccessor(const std::vector<T>& values, Use use = Use::Other) {
        const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        return AddAccessor(bytes, values.size(), alignof(T) == alignof(float), use);
    }

    std::string Bytes() const;

    Json json{{"asset", {{"version", "2.0"}, {"generator", "selvik-sample-content"}}}};

private:
    int AddView(std::string_view bytes, Use use);
    int AddAccessor(std::string_view bytes, std::size_t count, bool isFloat, Use use);

    std::string buffer;
};

}  // namespace sample_content
