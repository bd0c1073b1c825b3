/*
 * Turns YAML text into a tree of nodes that know their file and line, so that errors can point at
 * them. The parser sends events to a builder, which keeps a stack of the open lists and maps and
 * adds each finished node to the one around it. Constants are replaced by copies of their values
 * during parsing, so readers of the tree never see them. Size and depth are checked as the tree
 * grows.
 */
#include "platform/assets/data_node.h"

#include <optional>
#include <sstream>
#include <unordered_set>

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

namespace selvik {
namespace {

constexpr std::size_t MAX_DEPTH = 128;
constexpr std::size_t MAX_BYTES_IN_MEMORY = 256 << 20;

using Kind = DataNode::Kind;

class TreeBuilder : public YAML::EventHandler {
public:
    TreeBuilder(std::string file, const DataNode* constants, bool definesConstants)
        : file(std::make_shared<std::string>(std::move(file))),
          constants(constants),
          definesConstants(definesConstants) {}

    DataNode Build(std::string_view yaml) {
        std::istringstream input{std::string(yaml)};
        // Text without a document sends no events, and this empty node is then the result.
        result = Make(Kind::Nothing, {});
        try {
            YAML::Parser(input).HandleNextDocument(*this);
        } catch (const YAML::Exception& error) {
            // The parser counts lines from 0, messages from 1.
            throw AssetError(fmt::format("{}:{}: {}", *file, error.mark.line + 1, error.msg));
        }
        return std::move(result);
    }

private:
    struct Open {
        DataNode node;
        /// In a map, the key whose value comes next.
        std::optional<DataNode> key;
    };

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Add(Make(Kind::Nothing, mark)); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        Make(Kind::Nothing, mark).Fail("aliases are not supported; use a constant or a nested template");
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t, const std::string& text) override {
        auto node = Make(Kind::Text, mark);
        node.text = text;
        // The parser tags plain scalars with "?", so a quoted "$name" stays ordinary text.
        const bool isUnquoted = tag == "?";
        if (isUnquoted && text.starts_with('$')) node = Constant(node);
        Add(std::move(node));
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Begin(Make(Kind::List, mark));
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        Begin(Make(Kind::Map, mark));
    }
    void OnSequenceEnd() override { End(); }
    void OnMapEnd() override { End(); }

    DataNode Make(Kind kind, const YAML::Mark& mark) const {
        return {.kind = kind, .file = file, .line = mark.line + 1};
    }

    DataNode Constant(const DataNode& use) {
        const auto name = std::string_view(use.text).substr(1);
        // While constants are being defined, the outermost map is searched first. It holds only
        // finished entries, so a constant can use those above it: after "a: 5", "b: $a" gives 5. A
        // file's own constant hides an outer one.
        const DataNode* found = definesConstants && !open.empty() ? open.front().node.Find(name) : nullptr;
        if (!found && constants) found = constants->Find(name);
        if (!found) use.Fail(fmt::format("unknown constant {}", use.text));
        // The value is charged before it is copied, at the depth where it will stand, so an
        // expansion that is too large stops before it takes up the memory.
        Charge(*found, use, open.size());
        DataNode value = *found;
        // Errors in the value itself should point to where it is used, not to where it is defined.
        value.file = use.file;
        value.line = use.line;
        return value;
    }

    /// Constants can multiply each other, so what a file expands to is bounded, not its length.
    void Charge(const DataNode& node, const DataNode& blamed, std::size_t depth) {
        // The total only grows during a parse, so nodes that are later dropped still count.
        bytesInMemory += sizeof node + node.key.size() + node.text.size();
        if (bytesInMemory > MAX_BYTES_IN_MEMORY) blamed.Fail("the file is too large");
        if (depth > MAX_DEPTH) blamed.Fail("nested too deeply");
        for (const auto& item : node.items) Charge(item, blamed, depth + 1);
    }

    void Begin(DataNode node) {
        Charge(node, node, open.size());
        open.push_back({std::move(node)});
    }

    void End() {
        auto node = std::move(open.back().node);
        open.pop_back();
        if (node.kind == Kind::Map) CloseMap(node);
        Add(std::move(node));
    }

    // Merges the map under "<<" into this one, whose own entries win: "<<: {a: 1, b: 2}" with "b:
    // 3" gives b 3 and a 1. The keys are gathered first, which also finds duplicates.
    static void CloseMap(DataNode& map) {
        std::unordered_set<std::string> keys;
        for (const auto& entry : map.items)
            if (!keys.insert(entry.key).second) entry.Fail("is given twice");
        const auto merge = std::ranges::find(map.items, "<<", &DataNode::key);
        if (merge == map.items.end()) return;
        // This has to be a copy, because erasing the entry destroys the original.
        const auto defaults = merge->Map();
        map.items.erase(merge);
        for (const auto& entry : defaults)
            if (!keys.contains(entry.key)) map.items.push_back(entry);
    }

    void Add(DataNode node) {
        // Nodes with items are already paid for: a list or map when it was opened and its children
        // one by one, a constant when it was looked up.
        if (node.items.empty()) Charge(node, node, open.size());
        if (open.empty()) {
            result = std::move(node);
            return;
        }
        auto& [parent, key] = open.back();
        if (parent.kind == Kind::Map) {
            // In a map, nodes arrive in turn as key and value. The key waits here until its value
            // is complete, which for a nested map is when that map closes.
            if (!key) {
                key = std::move(node);
                return;
            }
            node.key = key->Text();
            // An entry is reported at the line of its key, even if its value starts further down.
            node.line = key->line;
            key.reset();
        } else {
            // A copied constant still carries its own name as its key, which means nothing in a
            // list.
            node.key.clear();
        }
        parent.items.push_back(std::move(node));
    }

    std::shared_ptr<const std::string> file;
    const DataNode* constants;
    bool definesConstants;
    std::vector<Open> open;
    std::size_t bytesInMemory = 0;
    DataNode result;
};

}  // namespace

DataNode DataNode::Parse(std::string_view yaml, std::string file, const DataNode* constants) {
    return TreeBuilder(std::move(file), constants, false).Build(yaml);
}

DataNode DataNode::ParseConstants(std::string_view yaml, std::string file, const DataNode* outer) {
    auto constants = TreeBuilder(std::move(file), outer, true).Build(yaml);
    // Map() rejects a file that holds a list or a single value. An empty file becomes an empty
    // map, ready to take the outer constants.
    if (constants.Map().empty()) constants.kind = Kind::Map;
    // Outer constants are copied with their values already expanded: if the outer file has "a: 1"
    // and "b: $a" and this one has "a: 2", b remains 1.
    if (outer)
        for (const auto& entry : outer->Map())
            if (!constants.Find(entry.key)) constants.items.push_back(entry);
    return constants;
}

// An empty node passes as a single value, a list or a map: this gives an empty text, and the two
// below give no items.
const std::string& DataNode::Text() const {
    if (kind == Kind::List || kind == Kind::Map) Fail("expected a single value");
    return text;
}

const std::vector<DataNode>& DataNode::List() const {
    if (kind == Kind::Text || kind == Kind::Map) Fail("expected a list");
    return items;
}

const std::vector<DataNode>& DataNode::Map() const {
    if (kind == Kind::Text || kind == Kind::List) Fail("expected a map of names and values");
    return items;
}

// The result points into this node's items, so it is valid only until they change. The search is
// linear and takes the first match.
const DataNode* DataNode::Find(std::string_view name) const {
    const auto& entries = Map();
    const auto found = std::ranges::find(entries, name, &DataNode::key);
    return found == entries.end() ? nullptr : &*found;
}

void DataNode::Fail(std::string_view problem) const {
    // Gives, for example, "Theme.yaml:3: size: expected a list"; the key is left out when there is
    // none.
    throw AssetError(fmt::format("{}:{}: {}{}{}", file ? *file : "", line, key, key.empty() ? "" : ": ", problem));
}

}  // namespace selvik
