/*
 * Turns a title's folder into the files that a client downloads and the catalog that lists them.
 * Pack walks the folder, gives each file or bundle folder an entry under its published path, and
 * derives the cipher from the catalog once all entries are listed. It then writes each entry's
 * stored bytes, notes their size and checksum, and computes the version from those. The catalog is
 * written last, so an error on the way leaves the previous one in place.
 */
#include "packer/pack.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "core/content/codecs.h"
#include "core/content/ip_define.h"
#include "core/content/path_define.h"
#include "core/util/string_extensions.h"
#include "packer/zip_writer.h"
#include "platform/assets/bundle.h"
#include "platform/base/files.h"
#include "platform/base/hex.h"
#include "platform/http/message.h"
#include "platform/text/pieces.h"
#include "platform/text/unicode.h"

namespace selvik::packer {
namespace {

namespace fs = std::filesystem;

// A folder such as stage.bundle is packed whole, as one bundle named stage.
constexpr std::string_view BUNDLE_FOLDER = ".bundle";

// Bundle is zipped and encrypted, Plain is copied as it is, and KeyMaterial is published as an
// empty file.
enum class Kind { Bundle, Plain, KeyMaterial };

/// One file of the catalog.
struct Entry {
    Kind kind;
    // A folder when the entry comes from a bundle's folder.
    fs::path source;
    /// What the client asks for, seen from the title's folder.
    std::string logicalPath;
};

std::string Read(const fs::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return std::move(*bytes);
}

void Write(const fs::path& file, std::string_view bytes) {
    create_directories(file.parent_path());
    // Flushed before the test, because an error met only when the stream closes, such as a full
    // disk, would go unnoticed.
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
        throw std::runtime_error("cannot write " + file.string());
}

std::string Checksum(std::string_view bytes) {
    unsigned char digest[16];
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("cannot compute a checksum");
    return EncodeHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

/// Calls `visit` with each file and each bundle's folder, and its path from `root`. Hidden ones are passed over.
void Walk(const fs::path& root, const std::function<void(const fs::path&, const std::string&)>& visit) {
    // The order of a directory walk is unspecified, so callers must not rely on it.
    for (fs::recursive_directory_iterator at(root, fs::directory_options::follow_directory_symlink), end; at != end;
         ++at) {
        const bool isHidden = at->path().filename().native().starts_with('.');
        // An ordinary folder is not visited itself; moving on from it descends into it.
        if (at->is_directory() && !isHidden && at->path().extension() != BUNDLE_FOLDER) continue;
        // Keeps the walk out of hidden folders and out of bundle folders, which are visited as a
        // unit. On a plain file it changes nothing.
        at.disable_recursion_pending();
        if (!isHidden) visit(at->path(), at->path().lexically_relative(root));
    }
}

// Stage/Main.png becomes the bundle Stage/main: the folder keeps its case, while the name loses
// its capitals and extension. Stage/main.yaml would become the same, and Pack reports that as a
// clash.
Entry EntryOf(const fs::path& source, const std::string& path) {
    const std::string folder(FolderOf(path)), name = Unicode::ToLower(FileNameOf(path));
    if (folder == PathDefine::KeyMaterial + "/") return {Kind::KeyMaterial, source, folder + name};
    // A video is looked up by the name in its table, case and all.
    if (ExtensionOf(name) == PathDefine::MP4) return {Kind::Plain, source, path};
    return {Kind::Bundle, source, folder + std::string(WithoutExtension(name))};
}

std::string ZipOf(const Entry& entry) {
    const auto name = FileNameOf(entry.logicalPath);
    // Only the last extension has been cut off, so Stage.v2.yaml arrives as stage.v2 and is
    // refused here.
    if (name.size() < 2 || name.find('.') != name.npos)
        throw std::runtime_error("a bundle's name has at least two characters, and no dot before its extension");
    FileSet files;
    if (is_directory(entry.source)) {
        Walk(entry.source, [&](const fs::path& file, const std::string& path) { files[path] = Read(file); });
    } else {
        files[entry.source.filename()] = Read(entry.source);
    }
    auto zip = files.empty() ? "" : Zip(files);
    // The finished zip is opened again to see that it holds an asset of the bundle's own name. An
    // empty set is caught first, so the empty text is never opened as a bundle.
    if (files.empty() || !Bundle(zip).FindAsset(name))
        throw std::runtime_error(fmt::format("a bundle's folder needs a file of its own name, such as {}.yaml", name));
    return zip;
}

// Puts the source's path before the reason of any failure, since the errors from further down
// don't all name the file.
std::string StoredBytes(const Entry& entry, const LocationFilter& cipher) {
    try {
        if (entry.kind == Kind::KeyMaterial) return "";
        if (entry.kind == Kind::Plain) return Read(entry.source);
        return cipher.Encrypt(entry.logicalPath, ZipOf(entry));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", entry.source.string(), error.what()));
    }
}

// Pieces are encoded one by one, so the slashes between them survive: /content/ and a/b c give
// /content/a/b%20c.
std::string AddressOf(std::string url, std::string_view filepath) {
    if (url.ends_with('/')) url.pop_back();
    for (const auto piece : Split(filepath, '/')) url += "/" + PercentEncode(piece);
    return url;
}

std::string Encode(const SelvikAssetCatalog& catalog) {
    auto assets = nlohmann::json::array();
    for (const auto& item : catalog.assets)
        assets.push_back({{"id", item.id},
                          {"filepath", item.filepath},
                          {"filesize", item.filesize},
                          {"checksum", item.checksum},
                          {"downloadUrl", item.downloadUrl}});
    return nlohmann::json{{"version", catalog.version}, {"assets", assets}}.dump(2) + "\n";
}

}  // namespace

SelvikAssetCatalog Pack(const fs::path& source, const fs::path& out, const std::string& baseUrl) {
    // Canonical first, so that "." or a trailing slash still yields the folder's name; then FOO
    // and foo both become Foo.
    const auto title = StringExtensions::FirstToUpper(Unicode::ToLower(canonical(source).filename().native()));
    if (!IPDefine::IsValidIPName(title)) throw std::runtime_error(source.string() + ": not the name of a title");

    const AlmondEye scrambler;
    // Sorted by published path, which gives the ids and the version a fixed order whatever order
    // the walk had.
    std::map<std::string, Entry> entries;
    Walk(source, [&](const fs::path& file, const std::string& path) {
        const auto entry = EntryOf(file, path);
        const auto filepath = PathDefine::ResourcePath(title, std::string(FolderOf(entry.logicalPath))) +
                              scrambler.Kanaloa(FileNameOf(entry.logicalPath));
        if (!IsSafeRelativePath(filepath)) throw std::runtime_error(file.string() + ": the client refuses this name");
        // On a clash the first entry stays in the map, so the message can name both sources. The
        // walk ends before anything is written, so a bad name leaves OUT untouched.
        if (const auto [first, isNew] = entries.try_emplace(filepath, entry); !isNew)
            throw std::runtime_error(
                fmt::format("{} and {} have one name; rename one, or put both into a folder NAME{}",
                            first->second.source.string(), file.string(), BUNDLE_FOLDER));
    });

    SelvikAssetCatalog catalog;
    for (const auto& [filepath, entry] : entries)
        catalog.assets.push_back(
            {.id = std::ssize(catalog.assets) + 1, .filepath = filepath, .downloadUrl = AddressOf(baseUrl, filepath)});

    // At this point the catalog has its ids, paths and addresses. Sizes, checksums and version
    // follow from the encrypted bytes, so they cannot feed the keys.
    const LocationFilter cipher(catalog.GetHash(title, LocationFilter::KEY_PIECE_SIZE),
                                catalog.GetHash(title, LocationFilter::VECTOR_SIZE));
    std::string listing;
    for (auto& item : catalog.assets) {
        const auto bytes = StoredBytes(entries.at(item.filepath), cipher);
        Write(out / item.filepath, bytes);
        // Size and checksum are those of the stored bytes, after encryption, not of the source.
        item.filesize = std::to_string(bytes.size());
        item.checksum = Checksum(bytes);
        listing += item.filepath + item.checksum;
    }
    // Changes when a path or any stored bytes change; the download addresses are not in the
    // listing.
    catalog.version = Checksum(listing);
    // Written after all the files it names, and in one step, so a reader never meets a
    // half-written catalog.
    WriteFileAtomically(out / "catalog.json", Encode(catalog));
    return catalog;
}

}  // namespace selvik::packer
