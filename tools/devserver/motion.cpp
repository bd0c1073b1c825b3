/*
 * Works out which bones a performer's motion packet carries, and writes the packets. ReadRig
 * gathers a costume's bones from its model and YAML templates into a Rig, ListBones turns that
 * into the ordered name lists, and WriteMotionPacket writes a pose whose values follow those
 * lists. The packet holds no bone names, so order, duplicates and omissions must agree with the
 * receiver exactly: one bone too many shifts everything after it. The readers mostly take absent
 * optional data as an empty list, but throw for a model they cannot read.
 */
#include "devserver/motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/data_node.h"
#include "platform/base/files.h"
#include "platform/text/unicode.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// In the order of the platform's culture-aware comparison of texts, which the client sorts its bone lists by; equal
/// names keep their order.
std::vector<std::string> SortedByName(const std::vector<std::string>& names) {
    // Sorts positions rather than names, because std::ranges::sort is not stable: the comparison
    // falls back on the original position when two names collate as equal.
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        const int byName = Unicode::Collate(names[a], names[b]);
        return byName != 0 ? byName < 0 : a < b;
    });
    std::vector<std::string> sorted;
    for (const auto i : order) sorted.push_back(names[i]);
    return sorted;
}

/// The JSON chunk of a binary glTF file.
Json ReadModel(const fs::path& file) {
    const auto bytes = ReadFile(file);
    // Twelve bytes of file header and eight of chunk header come before the JSON, so a shorter
    // file cannot hold any. The chunk's length stands at offset 12 and its text begins at 20.
    if (!bytes || bytes->size() < 20 || !bytes->starts_with("glTF"))
        throw std::runtime_error(fmt::format("{} is not a binary glTF model", file.string()));
    std::uint32_t length = 0;
    std::memcpy(&length, bytes->data() + 12, 4);
    // The size is at least 20 here, so the subtraction cannot wrap, whereas adding 20 to a huge
    // 32-bit length could. A length of 100 needs a file of 120 bytes or more.
    if (length > bytes->size() - 20) throw std::runtime_error(fmt::format("{} is cut short", file.string()));
    // Told not to throw, the parser returns a discarded value for broken text, which the object
    // test below turns into an error that names the file.
    Json model = Json::parse(bytes->substr(20, length), nullptr, false);
    if (!model.is_object()) throw std::runtime_error(fmt::format("{} has no readable JSON", file.string()));
    return model;
}

// Negative, fractional and out-of-range indices throw. A node without a name gives an empty
// string.
std::string NodeName(const Json& model, const Json& index) {
    const auto& nodes = model["nodes"];
    if (!index.is_number_unsigned() || index.get<std::size_t>() >= nodes.size())
        throw std::runtime_error("a bone refers to no node");
    return nodes[index.get<std::size_t>()].value("name", "");
}

// Appends to the list, so that ReadRig can add the roots of a separate head after those of the
// body.
void AddSpringRoots(const Json& model, std::vector<std::string>& roots) {
    const Json groups = model["extensions"]["VRM"]["secondaryAnimation"].value("boneGroups", Json::array());
    for (const auto& group : groups)
        for (const auto& bone : group.value("bones", Json::array())) roots.push_back(NodeName(model, bone));
}

// Accepts null, so the result of a Find can be passed on directly; a missing list reads as an
// empty one.
std::vector<std::string> Texts(const DataNode* list) {
    std::vector<std::string> texts;
    if (list)
        for (const auto& item : list->List()) texts.push_back(item.Text());
    return texts;
}

DataNode ReadYaml(const fs::path& file) { return DataNode::Parse(ReadFile(file).value_or(""), file.string()); }

/// Walks a template of a costume's bundle for the bones of its spring-bone sets: the objects with a spring bone at or
/// below one with a manager, without the mark that leaves a bone out of the motion. A template of the same bundle
/// that it names is walked as part of it.
class SpringSets {
public:
    // Keeps a pointer to the theme and a reference to the bones, so both must outlive this object.
    // The theme may be null.
    SpringSets(fs::path bundle, const DataNode* theme, std::vector<std::string>& bones)
        : bundle(std::move(bundle)), theme(theme), bones(bones) {}

    /// The template `file` of the bundle, named `name` where it is made.
    void Walk(const std::string& file, const std::string& name, bool managed, int depth = 0) {
        const fs::path path = bundle / (file + ".yaml");
        const auto text = ReadFile(path);
        // The model itself holds no components, and a template that names itself is refused by the client.
        if (!text || depth > MAX_DEPTH) return;
        Object(DataNode::Parse(*text, path.string(), theme), name, managed, depth);
    }

private:
    // The first template has depth 0, so those down to depth 8 are read and a ninth level is
    // ignored. Only nested templates add to the depth; children and overrides do not.
    static constexpr int MAX_DEPTH = 8;

    // The manager's mark is handed down by value, so it covers everything below a node without
    // leaking to its siblings. A name in the node itself wins over the one passed in.
    void Object(const DataNode& node, std::string name, bool managed, int depth) {
        if (node.kind != DataNode::Kind::Map) return;
        if (const auto* given = node.Find("name")) name = given->Text();
        managed = managed || node.Find("SpringBoneManager");
        // The nested template's root stands for this node, so it takes over the name and the mark.
        // Its bones are listed before the node's own.
        if (const auto* nested = node.Find("template")) Walk(nested->Text(), name, managed, depth + 1);
        Bone(node, name, managed);
        if (const auto* overrides = node.Find("overrides"))
            for (const auto& change : overrides->Map()) {
                // An override is keyed by the path of the object it changes, and only the last
                // part is the bone's name: "Body/Hair" gives "Hair", and a key without a slash is
                // used whole.
                const auto slash = change.key.rfind('/');
                Object(change, slash == std::string::npos ? change.key : change.key.substr(slash + 1),
                       managed || change.Find("SpringBoneManager"), depth);
            }
        if (const auto* children = node.Find("children"))
            for (const auto& child : children->List()) Object(child, "", managed, depth);
    }

    void Bone(const DataNode& node, const std::string& name, bool managed) {
        // The same bone can be added more than once, for instance by a template and by an override
        // of it. ListBones drops the repeats.
        if (managed && node.Find("SpringBone") && !node.Find("SpringBoneDisableMark")) bones.push_back(name);
    }

    fs::path bundle;
    const DataNode* theme;
    std::vector<std::string>& bones;
};

std::vector<HumanBone> HumanBonesOf(const Json& model) {
    std::vector<HumanBone> bones;
    const Json* extensions = model.contains("extensions") ? &model["extensions"] : nullptr;
    const Json* vrm = extensions && extensions->contains("VRM") ? &(*extensions)["VRM"] : nullptr;
    const Json* humanoid = vrm && vrm->contains("humanoid") ? &(*vrm)["humanoid"] : nullptr;
    if (!humanoid || !humanoid->is_object()) return bones;
    const Json list = humanoid->value("humanBones", Json::array());
    if (!list.is_array()) return bones;
    for (const auto& entry : list) {
        std::string name = entry.is_object() ? entry.value("bone", "") : "";
        // The model's names start in lower case, as in "leftUpperLeg", so the first letter is
        // raised before parsing: "LeftUpperLeg".
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // An entry that begins with a digit is left out even if ParseHumanBone accepts it; unknown
        // names are skipped without an error.
        if (const auto bone = ParseHumanBone(name); bone && !std::isdigit(static_cast<unsigned char>(name[0])))
            bones.push_back(*bone);
    }
    return bones;
}

}  // namespace

// Rotations follow a fixed order: humanoid bones by enum value, spring bones, spring roots, then
// secondary outputs. A name keeps its first place. With human bones Hips and Spine, spring bone
// Hair, roots Hair and Tail, and Spine unpacked, the rotations are Hips, Hair and Tail. With Hips
// as the one position, the packet takes 4 + 12 + 12 + 16 + 5 = 49 bytes.
BoneLists ListBones(const Rig& rig) {
    BoneLists lists;
    lists.positions = rig.positionBones.empty() ? std::vector<std::string>{"Hips"} : rig.positionBones;
    const auto add = [&](const std::string& name) {
        if (std::ranges::count(lists.rotations, name) == 0) lists.rotations.push_back(name);
    };
    std::vector<HumanBone> human = rig.humanBones;
    std::ranges::sort(human);
    for (const HumanBone bone : human) add(std::string(NameOf(bone)));
    for (const auto& name : SortedByName(rig.springBones)) add(name);
    for (const auto& name : SortedByName(rig.springRoots)) add(name);
    for (const auto& name : rig.subBoneOutputs) add(name);
    // Done after all sources are merged, so that an unpacked bone is not sent a second time as a
    // packed rotation, whichever source named it.
    std::erase_if(lists.rotations,
                  [&](const std::string& name) { return std::ranges::count(rig.unpackedBones, name); });
    lists.unpacked = rig.unpackedBones;
    return lists;
}

std::vector<HumanBone> ReadHumanBones(const fs::path& model) { return HumanBonesOf(ReadModel(model)); }

Rig ReadRig(const fs::path& title, const std::string& costume, const std::string& avatar, bool separateHead) {
    const fs::path bundle = title / "Prefabs/AvatarCostumes" / (costume + ".bundle");
    const Json model = ReadModel(bundle / "Model.vrm");
    Rig rig;
    rig.humanBones = HumanBonesOf(model);
    AddSpringRoots(model, rig.springRoots);
    if (separateHead)
        AddSpringRoots(ReadModel(title / "Prefabs/AvatarFaces" / (avatar + "Face.bundle/Model.vrm")), rig.springRoots);

    // The secondary bones come from the master that the bundle's constants name.
    const fs::path themeFile = bundle / "Theme.yaml";
    // Read before the costume's template, which is parsed with these constants.
    const DataNode theme = DataNode::ParseConstants(ReadFile(themeFile).value_or(""), themeFile.string());
    const DataNode* subBones = theme.kind == DataNode::Kind::Map ? theme.Find("subBones") : nullptr;
    if (const DataNode* master = subBones ? subBones->Find("master") : nullptr) {
        const DataNode rules = ReadYaml(bundle / (master->Text() + ".yaml"));
        // Outputs are kept in the order of the definitions, and a repeated one stays at its first
        // place. ListBones does not sort them, so this order reaches the packet.
        if (const DataNode* definitions = rules.Find("definitions"))
            for (const auto& definition : definitions->List())
                for (const auto& output : Texts(definition.Find("outputs")))
                    if (std::ranges::count(rig.subBoneOutputs, output) == 0) rig.subBoneOutputs.push_back(output);
    }

    const fs::path topFile = bundle / (costume + ".yaml");
    const DataNode top = DataNode::Parse(ReadFile(topFile).value_or(""), topFile.string(), &theme);
    SpringSets(bundle, theme.kind == DataNode::Kind::Map ? &theme : nullptr, rig.springBones)
        .Walk(costume, costume, false);
    // A separate head is a bundle of its own, so it is walked with its own constants. Its spring
    // bones join the costume's in one list, which ListBones later sorts as a whole.
    if (separateHead) {
        const fs::path head = title / "Prefabs/AvatarFaces" / (avatar + "Face.bundle");
        const fs::path headTheme = head / "Theme.yaml";
        const DataNode headConstants = DataNode::ParseConstants(ReadFile(headTheme).value_or(""), headTheme.string());
        SpringSets(head, headConstants.kind == DataNode::Kind::Map ? &headConstants : nullptr, rig.springBones)
            .Walk(avatar + "Face", avatar + "Face", false);
    }
    if (const DataNode* settings = top.kind == DataNode::Kind::Map ? top.Find("AvatarSettings") : nullptr;
        settings && settings->kind == DataNode::Kind::Map) {
        // Stays empty when the avatar lists nothing, and ListBones then falls back on the hips.
        rig.positionBones = Texts(settings->Find("positionTransforms"));
        rig.unpackedBones = Texts(settings->Find("unpackTransforms"));
    }
    return rig;
}

std::uint32_t PackRotation(Quat rotation) {
    float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of length zero is left as it is, since dividing would give NaN, which has no
    // defined conversion to an integer.
    if (length > 0) x /= length, y /= length, z /= length, w /= length;
    // A quaternion and its negation are the same rotation. Only x, y and z are sent, so the sign
    // is chosen to make w positive, as the receiver can rebuild only its size. The local w is not
    // read again and keeps its sign.
    if (w < 0) x = -x, y = -y, z = -z;
    // Moves -1 to 1 into the unsigned range by scaling and shifting, then cuts off the fraction.
    // At scale 1023, -1 gives 0, 0 gives 1023, 0.5 gives 1534 and 1 gives 2046, which fits 11
    // bits; at 511 the top is 1022, which fits 10. The identity rotation packs to 0x7FDFFBFF.
    const auto field = [](float value, float scale) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * scale + scale)) & 0xFFFF;
    };
    return field(x, 1023.0f) | field(y, 1023.0f) << 11 | field(z, 511.0f) << 22;
}

// The order and sizes here must stay in step with BoneLists::PacketBytes: the counter, 12 bytes a
// position, 4 a packed rotation, 16 an unpacked one, and 5 for the lips.
std::vector<std::uint8_t> WriteMotionPacket(std::int32_t syncCounter, const Pose& pose) {
    std::vector<std::uint8_t> bytes;
    const auto word = [&](std::uint32_t value) {
        // Shifting puts the lowest byte first whatever the machine's own order: 0x01020304 becomes
        // 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto number = [&](float value) { word(std::bit_cast<std::uint32_t>(value)); };
    word(static_cast<std::uint32_t>(syncCounter));
    for (const Vec3& position : pose.positions)
        for (int axis = 0; axis < 3; ++axis) number(position[axis]);
    for (const Quat& rotation : pose.rotations) word(PackRotation(rotation));
    for (const Quat& rotation : pose.unpacked)
        for (const float part : {rotation.x, rotation.y, rotation.z, rotation.w}) number(part);
    bytes.insert(bytes.end(), pose.lips.begin(), pose.lips.end());
    return bytes;
}

}  // namespace selvik::devserver
