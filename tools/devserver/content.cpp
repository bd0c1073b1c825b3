/*
 * Serves catalogs and the files they point to, from the service's content folder, and movies from
 * the sample folder beside the program. `Catalog` picks between a listing built on the spot for
 * the common files and a packed catalog for a title. Both put this server's own address into the
 * download links. File reads go through `FileIn`, which turns a bad path or a missing file into a
 * `Refusal`.
 */
#include <set>

#include "devserver/groups.h"
#include "devserver/service.h"
#include "platform/assets/data_node.h"
#include "platform/base/files.h"
#include "platform/text/pieces.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PLATFORM_SUFFIX = "-android";
constexpr std::string_view OWN_ADDRESS = "{server}";

fs::path SampleFolder() { return ProgramFolder() / "../share/selvik/sample"; }

std::string FileIn(const fs::path& folder, const std::string& path) {
    // Paths come straight from requests, so they are checked before being joined to the folder. An
    // unsafe path and a missing file look the same to the client.
    auto bytes = IsSafeRelativePath(path) ? ReadFile(folder / path) : std::nullopt;
    if (!bytes) throw Refusal::NotFound("file");
    return std::move(*bytes);
}

std::string SampleFile(const std::string& path) { return FileIn(SampleFolder(), path); }

/// Of the titles as served, which may have a performer from outside.
std::string ContentFile(const Service& service, const std::string& path) { return FileIn(service.contentFolder, path); }

/// `path` begins with "common/".
std::string CommonFile(const Service& service, const std::string& path) {
    auto text = ContentFile(service, "source/" + path);
    // Each round searches from the start again, so this ends only because the service's address
    // does not itself contain the placeholder.
    for (auto at = text.find(OWN_ADDRESS); at != text.npos; at = text.find(OWN_ADDRESS))
        text.replace(at, OWN_ADDRESS.size(), service.url);
    return text;
}

/// Its files are plain text, so it is simply a listing of their folder.
Json CommonCatalog(const Service& service, std::string_view branch) {
    // The branch becomes part of a folder's path below, so only these two names get that far.
    if (branch != "release" && branch != "production") throw Refusal::NotFound("branch");
    const auto root = service.contentFolder / "source/common" / branch;
    // A folder is walked in no fixed order; the set sorts the names, so the same files get the
    // same ids each time.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root));

    Json assets = Json::array();
    for (const auto& file : files) {
        const auto path = fmt::format("common/{}/{}", branch, file);
        // Size and checksum must be those of the text with the address filled in, since that is
        // what "/common/" sends. Taken from the file on disk, they would not match the download.
        const auto text = CommonFile(service, path);
        assets.push_back({{"id", assets.size() + 1},
                          {"filepath", file},
                          {"filesize", std::to_string(text.size())},
                          {"checksum", fmt::format("{:x}", std::hash<std::string>()(text))},
                          {"downloadUrl", service.Absolute("/" + path)}});
    }
    return {{"version", "1"}, {"assets", assets}};
}

Json TitleCatalog(const Service& service, std::string_view application, std::string_view branch) {
    if (!application.ends_with(PLATFORM_SUFFIX) || branch != "selvik") throw Refusal::NotFound("catalog");
    // "abc-android" reads "packed/abc/catalog.json".
    application.remove_suffix(PLATFORM_SUFFIX.size());
    Json catalog = Json::parse(ContentFile(service, fmt::format("packed/{}/catalog.json", application)));
    for (Json& entry : catalog["assets"]) entry["downloadUrl"] = service.Absolute(entry["downloadUrl"]);
    return catalog;
}

/// /catalog/APPLICATION/BRANCH%2fpublic/VERSION, for any version.
Reply Catalog(const Service& service, const Request& request) {
    const auto pieces = Split(request.path, '/');
    // The decoded path has six pieces, counting the empty one before the first slash, but the raw
    // target has five, because "release%2fpublic" is still one piece there. A plain slash between
    // branch and "public" gives six in both and is refused.
    const bool isBranchEscaped = Split(request.target, '/').size() == 5;
    if (pieces.size() != 6 || pieces[4] != "public" || !isBranchEscaped) throw Refusal::NotFound("catalog");
    const auto application = pieces[2], branch = pieces[3];
    return {.body = Dump(application == "common" ? CommonCatalog(service, branch)
                                                 : TitleCatalog(service, application, branch))};
}

}  // namespace

void AddContent(Service& service) {
    service.settings["catalogBaseUrl"] = service.url;
    const auto keysFile = service.contentFolder / "source/settings.yaml";
    const auto keys = DataNode::Parse(ReadFile(keysFile).value_or(""), keysFile);
    // Runs after `catalogBaseUrl` is set, so a key of that name in the file replaces it.
    for (const auto& key : keys.Map()) service.settings[key.key] = key.Text();

    // The handlers keep a reference, so the service must outlive its routes.
    service.AddRoute("GET", "/catalog/*", [&service](const Request& request) { return Catalog(service, request); });
    // `std::size` counts the closing null, hence the - 1: cutting 8 characters turns
    // "/content/a/b" into "packed/a/b".
    service.AddRoute("GET", "/content/*", [&service](const Request& request) {
        return Reply{.contentType = "application/octet-stream",
                     .body = ContentFile(service, "packed" + request.path.substr(std::size("/content") - 1))};
    });
    service.AddRoute("GET", "/common/*", [&service](const Request& request) {
        return Reply{.contentType = "text/plain; charset=utf-8", .body = CommonFile(service, request.path.substr(1))};
    });
    service.AddRoute("GET", "/movies/*", [](const Request& request) {
        return Reply{.contentType = "video/mp4", .body = SampleFile(request.path.substr(1))};
    });
}

}  // namespace selvik::devserver
