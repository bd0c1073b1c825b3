#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace selvik {

/// A file that cannot be used. The message names the file and, where there is one, the line.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a YAML file, which remembers where it was written.
struct DataNode {
    enum class Kind { Nothing, Text, List, Map };

    /// Reads one document, bounded in depth and size. `$name` without quotes stands for that entry of `constants`,
    /// and the key `<<` brings in the entries of another map that this one does not set. Throws `AssetError`.
    static DataNode Parse(std::string_view yaml, std::string file, const DataNode* constants = nullptr);
    /// Reads a file of constants, in which an entry may use the ones before it and those of `outer`.
    static DataNode ParseConstants(std::string_view yaml, std::string file, const DataNode* outer = nullptr);

    // These throw an `AssetError` for a value of another kind. Nothing counts as empty.
    const std::string& Text() const;
    const std::vector<DataNode>& List() const;
    const std::vector<DataNode>& Map() const;
    /// The map's entry with that key, if any.
    const DataNode* Find(std::string_view name) const;

    /// Throws "file:line: key: problem".
    [[noreturn]] void Fail(std::string_view problem) const;

    Kind kind = Kind::Nothing;
    /// Its key, when it is an entry of a map.
    std::string key;
    std::string text;
    std::vector<DataNode> items;
    std::shared_ptr<const std::string> file;
    int line = 0;
};

}  // namespace selvik
