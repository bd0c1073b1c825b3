/*
 * Decodes the JSON list of downloadable files and finds those of a title by looking for its
 * resource path inside their paths. `ParseFromJson` decodes a whole catalog, then swaps it in as
 * the one `Current` gives. File names in `filepath` are scrambled while folders are readable, so
 * queries by folder use `filepath` as it is, and the query for a video goes through
 * `LocalFilePath`. `GetHash` reads key material from entry names and remembers its answers as long
 * as the catalog lives.
 */
#include "core/content/catalog.h"

#include <nlohmann/json.hpp>

#include "core/content/codecs.h"
#include "core/content/path_define.h"
#include "platform/base/files.h"
#include "platform/base/hex.h"
#include "platform/base/immortal.h"
#include "platform/base/json.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"

namespace selvik {
namespace {

using Json = nlohmann::json;
using Item = SelvikAssetCatalogItem;

/// Nothing for a member that is missing or null.
const Json* Member(const Json& object, const char* name, bool (Json::*isOfKind)() const noexcept) {
    if (!object.is_object()) throw JsonError("a catalog and its entries are objects");
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    if (!((*found).*isOfKind)()) throw JsonError(std::string("the catalog has another kind of value for ") + name);
    // Points into `object`, so it is valid only while that lives unchanged.
    return &*found;
}

std::string Text(const Json& object, const char* name) {
    const auto* member = Member(object, name, &Json::is_string);
    return member ? member->get<std::string>() : "";
}

Item DecodeItem(const Json& entry) {
    const auto* id = Member(entry, "id", &Json::is_number_integer);
    Item item{id ? id->get<std::int64_t>() : 0, Text(entry, "filepath"), Text(entry, "filesize"),
              Text(entry, "checksum"), Text(entry, "downloadUrl")};
    if (!IsSafeRelativePath(item.filepath)) throw JsonError("a filepath is not a plain relative path");
    return item;
}

}  // namespace

std::int64_t Item::Filesize() const { return ParseNumber<std::int64_t>(filesize).value_or(0); }

std::string Item::LocalFilePath() const {
    // Each call builds an `AlmondEye` from the settings, so this throws `SettingError` when they
    // hold no usable shift tables.
    return std::string(FolderOf(filepath)) + AlmondEye().Pandora(FileNameOf(filepath));
}

std::string Item::Extension() const { return Unicode::ToLower(ExtensionOf(LocalFilePath())); }

const SelvikAssetCatalog& SelvikAssetCatalog::Current() {
    // The reference may end with the next `ParseFromJson`; a copy of `Catalog` keeps the object
    // alive beyond that.
    return Catalog ? *Catalog : Immortal<const SelvikAssetCatalog>();
}

SelvikAssetCatalog SelvikAssetCatalog::Decode(std::string_view jsonText) {
    const auto document = ParseJson(jsonText);
    SelvikAssetCatalog catalog;
    catalog.version = Text(document, "version");
    if (const auto* entries = Member(document, "assets", &Json::is_array))
        for (const auto& entry : *entries) catalog.assets.push_back(DecodeItem(entry));
    return catalog;
}

void SelvikAssetCatalog::ParseFromJson(std::string_view jsonText) {
    // A throw in `Decode` leaves the old catalog in place. The new object starts with an empty
    // `cachedHash`, so no key of the old one is carried over.
    Catalog = std::make_shared<SelvikAssetCatalog>(Decode(jsonText));
}

std::vector<Item> SelvikAssetCatalog::ItemsContaining(const std::string& text) const {
    std::vector<Item> items;
    for (const auto& item : assets)
        if (item.filepath.find(text) != text.npos) items.push_back(item);
    return items;
}

std::vector<Item> SelvikAssetCatalog::GetMasterFileItems(const std::string& title) const {
    return ItemsContaining(PathDefine::ResourcePath(title, "Data/"));
}

std::vector<Item> SelvikAssetCatalog::GetCameraParamsItems(const std::string& title) const {
    return ItemsContaining(PathDefine::ResourcePath(title, PathDefine::ScriptableObjectsCameraParams));
}

std::vector<Item> SelvikAssetCatalog::GetSpectrumFileItems(const std::string& title) const {
    return ItemsContaining(PathDefine::ResourcePath(title, PathDefine::Spectrum));
}

const Item& SelvikAssetCatalog::GetVideoItem(const std::string& title, std::string videoPath) const {
    std::ranges::replace(videoPath, '\\', '/');
    const auto path = PathDefine::ResourcePath(title, PathDefine::Videos + "/" + videoPath);
    // The wanted path includes a file name, so it is sought in the unscrambled path. The first
    // entry that contains it wins.
    for (const auto& item : assets)
        if (item.LocalFilePath().find(path) != path.npos) return item;
    throw std::out_of_range("the catalog has no video " + path);
}

const Item& SelvikAssetCatalog::GetOutgameWelcomeLiveItem() const {
    for (const auto& item : assets)
        if (item.filepath.starts_with("Data/WelcomeLive/")) return item;
    throw std::out_of_range("the catalog has no list of welcome lives");
}

std::optional<std::string> SelvikAssetCatalog::GetHash(const std::string& title, std::size_t length) const {
    if (const auto found = cachedHash.find({title, length}); found != cachedHash.end()) return found->second;
    std::optional<std::string> hash;
    for (const auto& item : ItemsContaining(PathDefine::ResourcePath(title, PathDefine::KeyMaterial + "/"))) {
        // Shifting keeps the length of a name, so it can be measured while scrambled: 14 bytes
        // take 28 hexadecimal digits, 16 bytes take 32.
        if (FileNameOf(item.filepath).size() != 2 * length) continue;
        hash = DecodeHex(FileNameOf(item.LocalFilePath()));
        // The first name of the right length decides, even if it does not decode and gives
        // nothing.
        break;
    }
    // An empty answer is kept too and spares a second search. `assets` must therefore not change
    // once a hash has been asked for.
    return cachedHash[{title, length}] = hash;
}

}  // namespace selvik
