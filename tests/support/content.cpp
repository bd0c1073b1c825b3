/*
 * Packs a title's source folder into the download folder, then makes it the current title and
 * loads its models. Files given in memory are first written to a temporary folder, and sample
 * titles are packed from where they lie.
 */
#include "support/content.h"

#include "core/content/asset_load_manager.h"
#include "core/download/asset_download_manager.h"
#include "packer/pack.h"
#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "sample_content/output.h"
#include "support/temp_folder.h"

namespace selvik {

void InstallTitle(const std::filesystem::path& source) {
    UseContentKeys();
    SelvikAssetCatalog::Catalog =
        std::make_shared<SelvikAssetCatalog>(packer::Pack(source, AssetDownloadManager::DownloadBasePath(), ""));
    // The folder's last part is the title's name, so the path must not end in a slash, which would
    // make it empty.
    IPDefine::ChangeCurrentIPName(source.filename().native());
    AssetLoadManager::Initialize();
    AssetLoadManager::UnloadAll();
    AssetLoadManager::LoadModel();
}

std::filesystem::path SampleContentSource() { return ProgramFolder() / "../share/selvik/sample/source"; }

void UseContentKeys() {
    const auto keys = Settings::Load(SampleContentSource() / "settings.yaml");
    // Copies these four members and leaves the other current settings alone.
    for (const auto key : {&Settings::contentNameKey, &Settings::contentDigitShifts, &Settings::contentKeyPiece,
                           &Settings::contentVector})
        Settings::Current().*key = keys.*key;
}

void InstallContent(const std::string& title, const packer::FileSet& files) {
    // Has to live until InstallTitle has packed from it.
    const TempFolder source;
    create_directories(source / title);
    for (const auto& [path, bytes] : files) sample_content::Save(source / title / path, bytes);
    InstallTitle(source / title);
}

void InstallSampleContent(const std::string& title) { InstallTitle(SampleContentSource() / title); }

}  // namespace selvik
