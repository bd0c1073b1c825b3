/*
 * Reads one file, works out from its extension and folder what kind of content it is, loads it as
 * that kind and returns a one-line summary. Check takes the first fitting row of FILE_TYPES and
 * hands that row's function a File, which offers both the raw bytes and a lookup by name in the
 * file's folder. Functions that load by name show that the file can be found as well as read; the
 * others decode the bytes directly. Failures leave as exceptions, so a returned text means that
 * the load went through.
 */
#include "packer/check.h"

#include <fmt/format.h>

#include "core/content/catalog.h"
#include "core/content/content_assets.h"
#include "core/content/core_share_asset_loader.h"
#include "core/master/tables.h"
#include "platform/animation/animator.h"
#include "platform/assets/bundle.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/files.h"
#include "platform/base/type_name.h"
#include "platform/models/model.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/scene/template.h"
#include "platform/serialization/binary_util.h"
#include "platform/text/unicode.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"
#include "presentation/avatar/pose/avatar_joint_params.h"
#include "presentation/avatar/pose/sub_bones.h"
#include "presentation/crowd/audience_setting.h"
#include "presentation/crowd/penlight.h"
#include "presentation/viewer/camera_params.h"
#include "presentation/viewer/greeting_param.h"
#include "presentation/viewer/vr_util.h"

namespace selvik::packer {
namespace {

// Made for the call of one check: `store` refers to a local of Check, so nothing may keep a File
// beyond that call.
struct File {
    // Looks the asset up by name, without its extension. A file such as Stage.PNG gets this far
    // because Check compares extensions in lower case; if the store then has no match for it, the
    // error points to the spelling.
    template <class T>
    std::shared_ptr<T> Load() const {
        if (auto asset = store.Load<T>(name)) return asset;
        throw AssetError("the client does not find it; write its extension in lower case");
    }

    /// Its folder.
    AssetStore& store;
    /// Without the extension.
    std::string name;
    // Moved in from Check, for the functions that decode without asking the store.
    std::string bytes;
    // With its dot, and in the file's own case.
    std::string extension;
};

std::string CheckTemplate(const File& file) {
    std::size_t objects = 0, components = 0;
    const auto loaded = file.Load<Template>();
    // Inactive objects are visited too, so the counts cover the whole template and not just its
    // active part.
    loaded->Root().Walk(Inactive::Include, [&](SceneObject& object) {
        ++objects;
        components += object.Components().size();
    });
    return fmt::format("template \"{}\": {} objects, {} components", loaded->Root().Name(), objects, components);
}

std::string CheckModel(const File& file) {
    // Not by name, which would find another model file beside it first.
    const auto model = Model::Import(file.bytes, file.name + file.extension, file.store);
    auto& root = model->objects->Root();
    // Summed over renderers, not over distinct meshes: two renderers of one 100-vertex mesh add
    // 200 vertices, and two skinned meshes with 50 bind poses each add 100 joints even if they
    // share a skeleton.
    int meshes = 0, vertices = 0, triangles = 0, joints = 0, morphs = 0, humanBones = 0;
    const auto count = [&](const Mesh& mesh) {
        ++meshes;
        vertices += static_cast<int>(mesh.Data().vertices.size());
        triangles += mesh.TriangleCount();
        joints += static_cast<int>(mesh.Data().bindPoses.size());
        morphs += mesh.MorphCount();
    };
    for (const auto* renderer : root.GetComponentsInChildren<MeshRenderer>()) count(*renderer->mesh);
    for (const auto* renderer : root.GetComponentsInChildren<SkinnedMeshRenderer>()) count(*renderer->mesh);
    // Only an animator on the root itself is asked. Without one the model still passes, with 0
    // humanoid bones.
    if (const auto* animator = root.GetComponent<Animator>())
        for (int bone = 0; bone < HUMAN_BONE_COUNT; ++bone)
            humanBones += !!animator->Bone(static_cast<HumanBone>(bone));
    return fmt::format("model: {} meshes, {} vertices, {} triangles, {} joints, {} morphs, {} humanoid bones, {} clips",
                       meshes, vertices, triangles, joints, morphs, humanBones, model->clips.size());
}

template <class T>
std::string CheckSettings(const File& file) {
    // The asset is dropped at once; the load is the check, and it throws when there is nothing to
    // return.
    file.Load<T>();
    return "settings: " + ShortTypeName(typeid(T));
}

std::string CheckTable(const File& file) {
    const auto rows = ParseTable(file.bytes);
    // The title's own tables come first, so a name that stood in both lists would be checked as
    // the title's.
    for (const auto tables : {TitleTables(), CommonTables()}) {
        // Only the file's side is put in lower case, so a table registered with a capital in its
        // name would not be found.
        const auto table = std::ranges::find(tables, Unicode::ToLower(file.name), &MasterTable::name);
        if (table == tables.end()) continue;
        // What this makes is not kept. The number reported below is that of the parsed rows.
        table->create(rows);
        return fmt::format("table {}: {} records", table->name, rows.size());
    }
    throw AssetError("there is no table of this name; docs/content.md lists them");
}

std::string CheckSpectrum(const File& file) {
    return fmt::format("spectrum: {} values", CoreShareAssetLoader::DecodeSpectrum(file.bytes).size());
}

std::string CheckText(const File& file) { return fmt::format("text: {} bytes", file.Load<TextAsset>()->text.size()); }

std::string CheckPicture(const File& file) {
    const auto texture = file.Load<Texture>();
    return fmt::format("picture: {}x{}", texture->Width(), texture->Height());
}

std::string CheckSound(const File& file) { return fmt::format("sound: {:.2f} s", file.Load<SoundClip>()->Length()); }

std::string CheckCatalog(const File& file) {
    const auto catalog = SelvikAssetCatalog::Decode(file.bytes);
    return fmt::format("catalog {}: {} entries", catalog.version, catalog.assets.size());
}

std::string CheckBundle(const File& file) {
    Bundle bundle(file.bytes);
    // Each file is read and its bytes dropped, so that the check covers the contents as well as
    // the list of names.
    for (const auto& name : bundle.Files()) bundle.Assets().Read(name);
    return fmt::format("bundle: {}", fmt::join(bundle.Files(), ", "));
}

std::string CheckLipSync(const File& file) {
    const auto list = BinaryUtil::Deserialize<AdxLipSyncDataList>(
        {reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()});
    return fmt::format("lip sync: {} entries", list.List.size());
}

struct FileType {
    std::string_view extension;
    /// A piece of the path, in lower case, that tells apart files with one extension.
    std::string_view within;
    std::string (*check)(const File&);
};

/// The first row that fits is used.
// clang-format off
constexpr FileType FILE_TYPES[] = {
    {".yaml", "/scriptableobjects/timeline/", CheckSettings<PlayableInfo>},
    {".yaml", "/scriptableobjects/liveui/fixedphrasesetting", CheckSettings<FixedPhraseSetting>},
    {".yaml", "/scriptableobjects/liveui/stampsetting", CheckSettings<StampSetting>},
    {".yaml", "/scriptableobjects/jointavatar/", CheckSettings<AvatarJointParams>},
    {".yaml", "/scriptableobjects/avatartextures/", CheckSettings<AvatarTextureSettings>},
    {".yaml", "subbonerules", CheckSettings<BonePairDefinitionMaster>},
    {".yaml", "facialnames", CheckSettings<DictionaryData>},
    {".yaml", "/scriptableobjects/audience/audiencesetting", CheckSettings<AudienceSetting>},
    {".yaml", "/scriptableobjects/audience/audiencereposition", CheckSettings<AudienceRepositionData>},
    {".yaml", "/scriptableobjects/cameraparams/", CheckSettings<CameraParams>},
    {".yaml", "/scriptableobjects/greetingparams/", CheckSettings<GreetingParam>},
    {".yaml", "/scriptableobjects/liveui/penlightcolorsetting", CheckSettings<PenlightColorSetting>},
    {".yaml", "/scriptableobjects/liveui/vruisetting", CheckSettings<VRUISetting>},
    {".yaml", "", CheckTemplate},
    {".gltf", "", CheckModel},
    {".glb", "", CheckModel},
    {".vrm", "", CheckModel},
    {".tsv", "", CheckTable},
    {".txt", "/spectrum/", CheckSpectrum},
    {".txt", "", CheckText},
    {".bytes", "", CheckText},
    {".png", "", CheckPicture},
    {".jpg", "", CheckPicture},
    {".jpeg", "", CheckPicture},
    {".wav", "", CheckSound},
    {".ogg", "", CheckSound},
    {".m4a", "", CheckSound},
    {".mp3", "", CheckSound},
    {".flac", "", CheckSound},
    {".json", "", CheckCatalog},
    {".zip", "", CheckBundle},
    {".nrbf", "", CheckLipSync},
};
// clang-format on

}  // namespace

std::string Check(const std::filesystem::path& file) {
    // Read before the type is looked up, so a missing file is reported as unreadable whatever its
    // extension.
    auto bytes = ReadFile(file);
    if (!bytes) throw AssetError("cannot be read");
    // Made absolute so that the folders count even when the tool runs inside them: greeting.yaml,
    // checked from within ScriptableObjects/GreetingParams, still contains
    // "/scriptableobjects/greetingparams/". This lower-case copy serves the matching only; the
    // File gets the name as it is spelled.
    const auto path = Unicode::ToLower(absolute(file).lexically_normal().native());
    AssetStore folder(AssetStore::Folder(file.parent_path()), &AssetStore::BuiltIn());
    // The bytes are moved out only in the row that fits, and the loop returns right there, so no
    // later row sees them empty.
    for (const auto& type : FILE_TYPES)
        if (ExtensionOf(path) == type.extension && path.find(type.within) != path.npos)
            return type.check({folder, file.stem(), std::move(*bytes), file.extension()});
    // Only an unlisted extension ends here, as .yaml and .txt, which have narrower rows, also have
    // one that takes any path.
    throw AssetError(fmt::format("there is no check for a \"{}\" file", ExtensionOf(path)));
}

}  // namespace selvik::packer
