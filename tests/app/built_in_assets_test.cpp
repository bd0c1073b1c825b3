#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_util.h"
#include "core/app/build_info_object.h"
#include "core/content/content_assets.h"
#include "core/sound/sound_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/files.h"
#include "platform/render/materials/material.h"
#include "platform/render/materials/shader.h"
#include "platform/render/window.h"
#include "platform/scene/template.h"
#include "presentation/crowd/audience_setting.h"
#include "presentation/crowd/penlight.h"
#include "realtime/gaze/look_target_bone_data.h"
#include "shell/launch/version_text.h"
#include "support/frames.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;
using namespace testing;

fs::path Share() { return ProgramFolder().parent_path() / "share/selvik"; }

/// Loads the asset at `path` as what it is, and says whether there was one.
using Loader = bool (*)(const std::string& path);

template <class T>
bool LoadAs(const std::string& path) {
    return AssetStore::BuiltIn().Load<T>(path) != nullptr;
}

bool LoadShader(const std::string& path) { return Shader::Find(path.substr(std::string_view("shaders/").size())); }

/// What the files under assets/ are, by the start of their paths. The rest are templates and scenes.
const std::pair<std::string_view, Loader> KINDS[] = {
    {"Theme", nullptr},  // the constants, which every template reads
    {"shaders/", LoadShader},
    {"Materials/", LoadAs<Material>},
    {"Animation/Hearts/Rise", LoadAs<AnimationClip>},
    {"Animation/", LoadAs<AnimatorController>},
    {"EmbeddedSound/", LoadAs<SoundData>},
    {"ScriptableObjects/DefaultAudienceSetting", LoadAs<AudienceSetting>},
    {"ScriptableObjects/DefaultPenlightColorSetting", LoadAs<PenlightColorSetting>},
    {"ScriptableObjects/LookTargetBoneData", LoadAs<LookTargetBoneData>},
    {"UI/LiveUI/DefaultFixedPhrase", LoadAs<FixedPhraseSetting>},
    {"UI/LiveUI/DefaultStampSetting", LoadAs<StampSetting>},
};

Loader LoaderOf(const std::string& path) {
    for (const auto& [start, loader] : KINDS)
        if (path.starts_with(start)) return loader;
    return LoadAs<Template>;
}

/// Names in the code that look like built-in assets and are not: a title's content brings them.
const std::set<std::string> NOT_BUILT_IN = {
    "Prefabs/Audience/CustomizedPenlight",
    "ScriptableObjects/Audience/AudienceSetting",
    "ScriptableObjects/LiveUI/PenlightColorSetting",
    "ScriptableObjects/LiveUI/VRUISetting",
    "Scenes/NAME",
};
/// The build's own record, which only a tree with its history has.
const std::set<std::string> FROM_THE_COMMIT = {BuildInfoObject::PATH};

/// The source tree, which the build's share folder links to.
fs::path SourceFolder() { return canonical(Share() / "assets").parent_path(); }

/// Every string in the code that starts with a folder of assets/, and every scene name; the folders of a title's
/// content are left out.
std::set<std::string> NamesInTheCode() {
    std::string folders;
    for (const auto& entry : fs::directory_iterator(Share() / "assets"))
        if (entry.is_directory()) folders += (folders.empty() ? "" : "|") + entry.path().filename().string();
    const std::regex asset("\"((?:" + folders + ")/[A-Za-z0-9_/]+)\"");
    const std::regex sceneName(
        R"re(inline constexpr const char\* \w+ = "([A-Z]\w+)";|constexpr char \w+\[\] = "([A-Z]\w+)";)re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(SourceFolder() / "src")) {
        const auto& file = entry.path();
        if (file.filename() == "path_define.h" || !entry.is_regular_file()) continue;
        const auto text = ReadFile(file).value_or("");
        for (std::sregex_iterator found(text.begin(), text.end(), asset), end; found != end; ++found)
            names.insert((*found)[1]);
        // The scenes are named in their own lists, and loaded from Scenes/.
        if (text.find("SceneDefine::Name") == std::string::npos) continue;
        for (std::sregex_iterator found(text.begin(), text.end(), sceneName), end; found != end; ++found)
            names.insert("Scenes/" + ((*found)[1].matched ? (*found)[1] : (*found)[2]).str());
    }
    return names;
}

std::string WithoutExtension(const fs::path& file, const fs::path& folder) {
    return relative(file, folder).replace_extension().generic_string();
}

TEST(BuiltInAssets, EveryFileUnderAssetsAndEveryNameInTheCodeLoads) {
    if (!ComponentRegistry::Find("Canvas")) RegisterLayers();
    if (!Window::IsOpen()) Window::Open("Selvik");

    std::set<std::string> files;
    for (const auto& entry :
         fs::recursive_directory_iterator(Share() / "assets", fs::directory_options::follow_directory_symlink))
        if (entry.path().extension() == ".yaml") files.insert(WithoutExtension(entry.path(), Share() / "assets"));
    ASSERT_THAT(files, SizeIs(Gt(150)));

    // A name in the code that is not a template file may be a picture or a sound that comes with the app.
    std::set<std::string> others;
    for (const char* folder : {"assets", "generated"})
        for (const auto& entry : fs::recursive_directory_iterator(Share() / folder))
            if (entry.is_regular_file()) others.insert(WithoutExtension(entry.path(), Share() / folder));
    const auto names = NamesInTheCode();
    ASSERT_THAT(names, SizeIs(Gt(60)));
    for (const auto& name : names) {
        if (NOT_BUILT_IN.contains(name) || FROM_THE_COMMIT.contains(name) || files.contains(name)) continue;
        EXPECT_TRUE(others.contains(name)) << name << " is named in the code, and no built-in file has it";
    }
    for (const auto& name : NOT_BUILT_IN) EXPECT_FALSE(others.contains(name)) << name << " has come with the app";

    for (const auto& path : files) {
        const auto load = LoaderOf(path);
        if (!load) continue;
        try {
            EXPECT_TRUE(load(path)) << path;
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
        }
    }
}

/// What git says of the source tree, or nothing without git or the tree's history.
std::string GitOfTheSource(const std::string& arguments) {
    std::string said;
    const auto command = "git -C '" + SourceFolder().string() + "' " + arguments + " 2>/dev/null";
    if (FILE* git = popen(command.c_str(), "r")) {
        std::array<char, 128> buffer{};
        while (fgets(buffer.data(), buffer.size(), git)) said += buffer.data();
        if (pclose(git) != 0) said.clear();
    }
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
    return said;
}

TEST(BuiltInAssets, TheBuildsRecordNamesTheCommitThatItBuiltAndTheVersionLabelShowsIt) {
    if (!ComponentRegistry::Find("Canvas")) RegisterLayers();
    const auto record = AssetStore::BuiltIn().Load<BuildInfoObject>(BuildInfoObject::PATH);
    auto& label = SceneObject::Create("Version").AddComponent<VersionText>();
    StepFrames(2);
    const std::string version = "Ver." + ApplicationUtil::GetApplicationVersion();
    if (GitOfTheSource("rev-parse --verify --quiet HEAD").empty()) {
        EXPECT_FALSE(record) << "a tree without its history has no commit to name";
        EXPECT_EQ(label.Text(), version);
        return;
    }
    ASSERT_TRUE(record);
    // The commit that was built, which later commits do not change.
    const auto& commit = record->BuildHash;
    ASSERT_TRUE(std::regex_match(commit, std::regex("[0-9a-f]{40}"))) << commit;
    EXPECT_EQ(GitOfTheSource("rev-parse --verify --quiet " + commit + "^{commit}"), commit);
    EXPECT_EQ(record->SubModuleBuildHash, GitOfTheSource("rev-parse " + commit + ":assets"));
    EXPECT_EQ(record->LiveShareBuildHash, GitOfTheSource("rev-parse " + commit + ":src/platform/room"));
    EXPECT_EQ(record->BuildNumber, GitOfTheSource("rev-list --count " + commit));
    EXPECT_EQ(label.Text(),
              fmt::format("{}\n{}-{}\n{}-{}", version, commit.substr(0, 4), record->SubModuleBuildHash.substr(0, 4),
                          record->LiveShareBuildHash.substr(0, 4), record->BuildNumber));
}

}  // namespace
}  // namespace selvik
