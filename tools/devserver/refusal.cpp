/*
 * Builds refusals and turns them into the JSON error body that the app reads, with the developer's
 * text and the user's message side by side.
 */
#include "devserver/refusal.h"

#include "devserver/service.h"

namespace selvik::devserver {
namespace {

int ErrorCode(int status) {
    static const std::map<int, int> CODES = {{400, 3}, {401, 16}, {403, 7},  {404, 5},
                                             {409, 6}, {429, 8},  {500, 13}, {503, 14}};
    // A status outside the table gets code 2; 404, for example, gives 5.
    return CODES.contains(status) ? CODES.at(status) : 2;
}

}  // namespace

Refusal Refusal::BadField(const std::string& field, std::string description) {
    Refusal refusal(400, "invalid " + field, "入力内容に誤りがあります。");
    refusal.field = field;
    refusal.description = std::move(description);
    return refusal;
}

Refusal Refusal::NotFound(const std::string& what) {
    return {404, "no such " + what, "お探しの情報は見つかりませんでした。"};
}

Reply Refusal::ToReply() const {
    Json body = {{"error", what()}, {"message", what()}, {"code", ErrorCode(status)}, {"details", Json::array()}};
    // Indexing a missing entry makes nlohmann::json create the array.
    body["localized_message"][0] = {{"locale", "ja"}, {"message", message}};
    // Only a refusal that names a field, such as one from BadField, carries this part.
    if (!field.empty())
        body["bad_request"][0]["field_violations"][0] = {{"field", field}, {"description", description}};
    return {.status = status, .body = Dump(body)};
}

}  // namespace selvik::devserver
