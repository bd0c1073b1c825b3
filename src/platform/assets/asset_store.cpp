/*
 * Loads assets by type and path, caches them and frees those that nobody uses. A request goes to
 * the cache, then to the type's loader, which reads through the store's files, and last to the
 * fallback store. A stack of the loads under way catches cycles and adds up the bytes read. Open
 * stores are listed in one shared place, so that releasing and reporting can cover them all.
 */
#include "platform/assets/asset_store.h"

#include <boost/core/demangle.hpp>
#include <fmt/format.h>

#include "platform/base/files.h"
#include "platform/base/immortal.h"
#include "platform/tasks/waits.h"

namespace selvik {
namespace {

constexpr std::size_t MAX_NESTING = 16;

// Stores enter this list when constructed and leave it when destroyed, so its pointers stay valid.
struct OpenStores {
    std::vector<AssetStore*> all;
};

// The folder must be declared before the store, whose initializer uses it. Mounting puts the
// assets folder ahead of the generated one.
struct BuiltInStore {
    BuiltInStore() { store.Mount(AssetStore::Folder(share / "assets")); }

    std::filesystem::path share = ProgramFolder().parent_path() / "share/selvik";
    AssetStore store{AssetStore::Folder(share / "generated")};
};

}  // namespace

AssetStore::AssetStore(Files files, AssetStore* fallback) : files(std::move(files)), fallback(fallback) {
    Immortal<OpenStores>().all.push_back(this);
}

AssetStore::~AssetStore() { std::erase(Immortal<OpenStores>().all, this); }

AssetStore& AssetStore::BuiltIn() { return Immortal<BuiltInStore>().store; }

AssetStore::Files AssetStore::Folder(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& file) { return ReadFile(folder / file); };
}

void AssetStore::Mount(Files more) {
    // The newest mount is asked first, and the earlier files only when it has nothing.
    files = [first = std::move(more), then = std::move(files)](const std::string& file) {
        auto bytes = first(file);
        return bytes ? std::move(bytes) : then(file);
    };
    // What is cached may come from files that are now replaced. Assets that are in use live on
    // with their holders.
    loaded.clear();
    loadedBytes.clear();
    theme.reset();
}

std::optional<std::string> AssetStore::Read(const std::string& file) const {
    auto bytes = IsSafeRelativePath(file) ? files(file) : std::nullopt;
    // The bytes count towards the innermost load under way; a read outside any load is not
    // counted.
    if (bytes && !loadingBytes.empty()) loadingBytes.back() += static_cast<std::int64_t>(bytes->size());
    return bytes;
}

std::optional<DataNode> AssetStore::ReadData(const std::string& path) {
    const auto file = path + ".yaml";
    const auto yaml = Read(file);
    if (!yaml) return {};
    return DataNode::Parse(*yaml, file, &Theme());
}

const DataNode& AssetStore::Theme() {
    const std::string file = "Theme.yaml";
    if (theme) return *theme;
    const auto own = Read(file);
    if (!own && fallback) return fallback->Theme();
    // A missing file is read as an empty one. The result includes the fallback's constants, so one
    // lookup covers both.
    return theme.emplace(DataNode::ParseConstants(own.value_or(""), file, fallback ? &fallback->Theme() : nullptr));
}

std::shared_ptr<void> AssetStore::LoadShared(std::type_index type, const std::string& path, LoadFunction load,
                                             const DataNode* use) {
    const Key key{type, path};
    if (const auto found = loaded.find(key); found != loaded.end()) return found->second;

    const auto fail = [&](std::string_view problem) {
        const auto message = fmt::format("\"{}\" {}", path, problem);
        if (use) use->Fail(message);
        throw AssetError(message);
    };
    // The same type and path further up the stack means that the asset needs itself; without this
    // check the loaders would recurse until the nesting limit.
    if (std::ranges::find(loading, key) != loading.end()) fail("contains itself");
    if (loading.size() == MAX_NESTING) fail("is nested too deeply");

    std::shared_ptr<void> asset;
    loading.push_back(key);
    loadingBytes.push_back(0);
    try {
        asset = load(*this, path);
    } catch (...) {
        loading.pop_back();
        loadingBytes.pop_back();
        throw;
    }
    loading.pop_back();
    // A template that reads 100 bytes and loads a picture of 400 is noted with 500, and the
    // picture with 400.
    const auto bytes = loadingBytes.back();
    loadingBytes.pop_back();
    // A nested asset's files are also part of the one that asked for it.
    if (!loadingBytes.empty()) loadingBytes.back() += bytes;

    if (asset) {
        loadedBytes[key] = bytes;
        return loaded[key] = asset;
    }
    // The fallback caches the asset itself, and this store keeps no entry for it. The value to
    // blame goes along, so the last store in the chain reports the failure.
    if (fallback) return fallback->LoadShared(type, path, load, use);
    if (use) fail(fmt::format("is not there, or is no {}", boost::core::demangle(type.name())));
    return nullptr;
}

Routine AssetStore::ReleaseUnusedAssets() {
    co_await NextFrame();
    // Freeing a template can leave its pictures unused in turn.
    for (bool freed = true; freed;) {
        freed = false;
        for (auto* store : Immortal<OpenStores>().all)
            freed |= std::erase_if(store->loaded, [store](const auto& entry) {
                         // A count of one means that only this cache still holds the asset.
                         if (entry.second.use_count() != 1) return false;
                         store->loadedBytes.erase(entry.first);
                         return true;
                     }) > 0;
    }
}

std::vector<AssetStore::LoadedAsset> AssetStore::LoadedAssets() {
    std::vector<LoadedAsset> assets;
    for (const auto* store : Immortal<OpenStores>().all)
        for (const auto& [key, asset] : store->loaded) {
            const auto bytes = store->loadedBytes.find(key);
            assets.push_back({key.second, bytes == store->loadedBytes.end() ? 0 : bytes->second});
        }
    return assets;
}

std::shared_ptr<TextAsset> TextAsset::Load(AssetStore& store, const std::string& path) {
    for (const char* extension : {".txt", ".tsv", ".bytes"})
        if (auto text = store.Read(path + extension)) return std::make_shared<TextAsset>(std::move(*text));
    return nullptr;
}

}  // namespace selvik
