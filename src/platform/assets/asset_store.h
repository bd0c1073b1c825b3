#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "platform/assets/data_node.h"
#include "platform/tasks/task.h"

namespace selvik {

class AssetStore;

/// How a kind of asset is made from the files of a store: nothing when they are missing, an `AssetError` when they
/// are unusable. An asset must not keep the store.
template <class T>
struct AssetLoader;

template <class T>
concept LoadsItself = requires(AssetStore& store, const std::string& path) { T::Load(store, path); };

template <LoadsItself T>
struct AssetLoader<T> {
    static std::shared_ptr<T> Load(AssetStore& store, const std::string& path) { return T::Load(store, path); }
};

/// Assets by path, without the file's extension. They are shared values, which stay valid for as long as someone holds
/// them, whatever becomes of the store. Main thread only.
class AssetStore {
public:
    /// Gives a file's bytes by its path inside the store, or nothing.
    using Files = std::function<std::optional<std::string>(const std::string& file)>;

    /// What `files` lacks is looked up in `fallback`, which must outlive this store.
    explicit AssetStore(Files files, AssetStore* fallback = nullptr);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// The assets that come with the app: assets/, and what the build generates.
    static AssetStore& BuiltIn();
    static Files Folder(std::filesystem::path folder);
    /// Lets `more` add to and replace the store's files.
    void Mount(Files more);

    /// Nothing when there is no such asset. Throws `AssetError` when it is unusable.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadShared(typeid(T), path, Loader<T>, nullptr));
    }
    /// The asset that a value in a file names; that value takes the blame when it is missing.
    template <class T>
    std::shared_ptr<T> Require(const DataNode& path) {
        return std::static_pointer_cast<T>(LoadShared(typeid(T), path.Text(), Loader<T>, &path));
    }

    // For loaders. Neither looks in the fallback.
    std::optional<std::string> Read(const std::string& file) const;
    /// PATH.yaml, with the constants of Theme.yaml.
    std::optional<DataNode> ReadData(const std::string& path);

    /// Takes a frame, then frees what only the stores still hold.
    static Routine ReleaseUnusedAssets();

    /// An asset that some store holds, with the bytes of the files that it was made from.
    struct LoadedAsset {
        std::string path;
        std::int64_t bytes = 0;
    };
    /// What every open store holds now.
    static std::vector<LoadedAsset> LoadedAssets();

private:
    using LoadFunction = std::shared_ptr<void> (*)(AssetStore&, const std::string&);
    using Key = std::pair<std::type_index, std::string>;

    template <class T>
    static std::shared_ptr<void> Loader(AssetStore& store, const std::string& path) {
        return AssetLoader<T>::Load(store, path);
    }
    std::shared_ptr<void> LoadShared(std::type_index type, const std::string& path, LoadFunction load,
                                     const DataNode* use);
    const DataNode& Theme();

    Files files;
    AssetStore* fallback;
    std::optional<DataNode> theme;
    std::map<Key, std::shared_ptr<void>> loaded;
    std::vector<Key> loading;
    /// What the loads under way have read so far, and what each loaded asset was read from.
    mutable std::vector<std::int64_t> loadingBytes;
    std::map<Key, std::int64_t> loadedBytes;
};

/// The file PATH.txt, .tsv or .bytes as it is.
struct TextAsset {
    static std::shared_ptr<TextAsset> Load(AssetStore& store, const std::string& path);

    std::string text;
};

}  // namespace selvik
