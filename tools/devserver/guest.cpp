#include "devserver/guest.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "devserver/motion.h"
#include "packer/pack.h"
#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "platform/models/model.h"
#include "platform/text/unicode.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

/// The costume's name in the tables and its bundle's.
constexpr std::string_view GUEST = "Guest";
constexpr std::string_view GUEST_LABEL = "ゲスト";
/// What the client needs of a performer's costume. The model's own look and rig do the rest.
constexpr std::string_view GUEST_TEMPLATE = R"(# A performer's model from outside, as given to the development server.
template: Model
tag: Avatar
AvatarSettings: {}
MotionSettings: {}
AvatarStatusPresenter: {}
MetaBallShadow: {}
)";

std::string Read(const fs::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) throw std::runtime_error(fmt::format("{} cannot be read", file.string()));
    return std::move(*bytes);
}

/// A table with one more row, whose id follows the highest. Gives that id.
int AddRow(const fs::path& table, const std::string& cellsAfterId) {
    std::string text = Read(table);
    int highest = 0, line = 0;
    for (const auto row : std::views::split(std::string_view(text), '\n')) {
        const std::string_view cells(row.begin(), row.end());
        int id = 0;
        if (line++ >= 2 && std::from_chars(cells.data(), cells.data() + cells.size(), id).ec == std::errc())
            highest = std::max(highest, id);
    }
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    text += fmt::format("{}\t{}\n", highest + 1, cellsAfterId);
    WriteFileAtomically(table, text);
    return highest + 1;
}

void AddGuest(const fs::path& title, const fs::path& model) {
    const auto bundle = title / "Prefabs/AvatarCostumes" / (std::string(GUEST) + ".bundle");
    fs::create_directories(bundle);
    fs::copy_file(model, bundle / "Model.vrm", fs::copy_options::overwrite_existing);
    WriteFileAtomically(bundle / (std::string(GUEST) + ".yaml"), GUEST_TEMPLATE);
    const int avatar = AddRow(title / "Data/TSV/avatar.tsv", fmt::format("{0}\t{1}\t{0}", GUEST, GUEST_LABEL));
    AddRow(title / "Data/TSV/avatar_costume.tsv", fmt::format("{}\t{}\t{}\t0", avatar, GUEST_LABEL, GUEST));
}

}  // namespace

void CheckGuestModel(const fs::path& model) {
    if (model.extension() != ".vrm") throw std::runtime_error("it is not a .vrm file");
    std::error_code error;
    if (!fs::is_regular_file(model, error)) throw std::runtime_error("there is no such file");
    const auto bytes = ReadFile(model);
    if (!bytes) throw std::runtime_error("it cannot be read");
    try {
        const AssetStore folder(AssetStore::Folder(fs::absolute(model).parent_path()));
        Model::Import(*bytes, model.filename().string(), folder);
    } catch (const std::exception& failure) {
        throw std::runtime_error(fmt::format("it cannot be loaded ({})", failure.what()));
    }
    // The dance needs at least the hips, by the model's humanoid map.
    if (std::ranges::count(ReadHumanBones(model), HumanBone::Hips) == 0)
        throw std::runtime_error("it has no VRM humanoid with hips");
}

void StageGuest(const fs::path& sample, const fs::path& model, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(sample / "source", folder / "source", fs::copy_options::recursive);
    // The packer's keys; the rest of the settings may be a client's, in a test that runs both.
    const auto keys = Settings::Load(folder / "source/settings.yaml");
    for (const auto key : {&Settings::contentNameKey, &Settings::contentDigitShifts, &Settings::contentKeyPiece,
                           &Settings::contentVector})
        Settings::Current().*key = keys.*key;
    for (const auto& entry : fs::directory_iterator(folder / "source")) {
        const std::string name = entry.path().filename().string();
        // Titles begin with a capital; "common" and the settings are no title.
        if (!entry.is_directory() || name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) continue;
        AddGuest(entry.path(), model);
        const std::string code = Unicode::ToLower(name);
        packer::Pack(entry.path(), folder / "packed" / code, "/content/" + code);
    }
}

}  // namespace selvik::devserver
