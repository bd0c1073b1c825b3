/*
 * Serves the client's startup document and the announcements, the latter both as API operations
 * and as HTML pages. All announcement reads share the `announces` table: the list and the pages
 * take their rows from NewestFirst, while the API's two operations shape theirs with
 * WireAnnouncement. AddInformation registers it all and sets the knobs that Startup reads on each
 * request, so a changed knob shows in the next reply.
 */
#include "devserver/groups.h"
#include "devserver/html.h"
#include "devserver/service.h"

namespace selvik::devserver {
namespace {

Reply Startup(Service& service) {
    Json document;
    service.database.Transact([&] {
        document["maintenance"]["message"] = service.knobs["maintenance"];
        for (const char* platform : {"android", "ios"})
            document["version_check"][platform] = {{"version", service.knobs["required_version"]},
                                                   {"download_url", service.url + "/pages/update"}};
    });
    return {.body = Dump(document)};
}

// The negated id makes an ascending sort run from the newest row: ids 1, 2, 3 give cursors -3, -2,
// -1, in that order. The order is by id, not by publish_time.
std::vector<Json> NewestFirst(Database& database) {
    return database.Rows("SELECT *, -id AS cursor FROM announces ORDER BY cursor");
}

Json WireAnnouncement(const Call& call, const Json& row) {
    Json wire = call.service.Wire(row, {"id", "title", "article", "publish_time"});
    wire["attachment_url"] = "";
    // Copied from `wire` rather than `row`, so that all four times have the form that Wire gave
    // the first.
    for (const char* time : {"notification_time", "create_time", "update_time"}) wire[time] = wire["publish_time"];
    return wire;
}

Json GetAnnouncement(Call& call) {
    const Json row = call.database.Row("SELECT * FROM announces WHERE id = ?", {call.Integer("id")});
    if (row.is_null()) throw Refusal::NotFound("announcement");
    return WireAnnouncement(call, row);
}

Json ListAnnouncements(Call& call) {
    return call.Page("announces", NewestFirst(call.database),
                     [&](const Json& row) { return WireAnnouncement(call, row); });
}

// Answers both the list and the single announcements. While it gathers the list's cards it
// compares each row's own path with the request, and a match, such as "/announces/7" for id 7,
// returns that article alone. A path that matches no row gets the list with status 404.
Reply AnnouncementPage(Service& service, const Request& request) {
    std::vector<Json> rows;
    service.database.Transact([&] { rows = NewestFirst(service.database); });
    std::string cards;
    for (const Json& row : rows) {
        const std::string path = "/announces/" + Dump(row["id"]), title = row["title"], article = row["article"];
        const std::string date = JapanTime(row["publish_time"], "%Y/%m/%d");
        if (request.path == path)
            return html::Page("お知らせ", html::Card(title, html::Paragraph(article), date) +
                                              html::Button("お知らせ一覧へ", "/announces"));
        // The list shows just the article's first line. Without a line break, find gives npos and
        // substr keeps the whole text.
        cards += html::Card(title,
                            html::Paragraph(article.substr(0, article.find('\n'))) +
                                fmt::format(R"(<p><a href="{}">続きを読む</a></p>)", path),
                            date);
    }
    return html::Page("お知らせ", cards, request.path == "/announces" ? 200 : 404);
}

Json Echo(Call& call) { return {{"value", call.Text("value")}}; }

}  // namespace

// The route handlers keep a reference to `service`, which must therefore outlive them.
void AddInformation(Service& service) {
    service.settings["startupParametersUrl"] = service.url + "/startup";
    service.knobs["maintenance"] = "";
    service.knobs["required_version"] = "1.0.0";

    service.AddRoute("GET", "/startup", [&](const Request&) { return Startup(service); });
    service.AddRoute("GET", "/announces*", [&](const Request& request) { return AnnouncementPage(service, request); });
    service.AddOperation("/v1/announce/get", Service::Anyone, GetAnnouncement);
    service.AddOperation("/v1/announce/list", Service::Anyone, ListAnnouncements);
    service.AddOperation("/v1/debug/echo", Service::Anyone, Echo);
    service.AddOperation("/v1/debug/echo_with_auth", Service::SignedIn, Echo);
    service.AddControl("announce", [](Call& call) {
        return call.database.Row("INSERT INTO announces (title, article, publish_time) VALUES (?, ?, ?) RETURNING id",
                                 {call.Text("title"), call.Text("article"), call.service.Now()});
    });
}

}  // namespace selvik::devserver
