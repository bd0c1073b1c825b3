/*
 * Serves the fixed texts, an index page that links to them, and the sample pictures. AddPages
 * renders each entry of DOCUMENTS once at registration, and the handlers then return the stored
 * result. A document that names an operation is also served there as plain text made from the same
 * sections, so the page and the app cannot drift apart.
 */
#include "devserver/groups.h"
#include "devserver/html.h"
#include "devserver/service.h"
#include "platform/base/files.h"

namespace selvik::devserver {
namespace {

struct Document {
    std::string name;
    const char* title;
    std::vector<std::pair<const char*, const char*>> sections;
    /// The operation that gives the same text.
    const char* operation = nullptr;
};

// The handlers refer to these entries for as long as the service runs, so the table must keep
// static storage.
const Document DOCUMENTS[] = {
    {"terms",
     "利用規約",
     {{"第1条　適用", "この規約は、Selvikをご利用になるすべての方に適用されます。本書は開発用のサンプルです。"},
      {"第2条　アカウント", "メールアドレスとパスワードは、ご自身の責任で大切に管理してください。"},
      {"第3条　COINとチケット", "COINはチケットやギフトにご利用いただけます。お申し込み後のキャンセルはできません。"},
      {"第4条　禁止事項", "出演者やほかのお客様を傷つける行為、公演の無断での録画や配信を禁止します。"}},
     "/v1/document/terms"},
    {"privacy",
     "プライバシーポリシー",
     {{"お預かりする情報", "メールアドレス、ニックネーム、ご購入とご参加の履歴をお預かりします。"},
      {"利用の目的", "イベントのご提供、お問い合わせへの対応、サービスの改善にのみ利用します。"},
      {"マイクの音声", "トーク会とお見送り会では、お客様の順番の間だけ音声を出演者へお届けします。"}},
     "/v1/document/privacy_policy"},
    {"license",
     "ライセンス",
     {{"オープンソースソフトウェア",
       "Selvikは、SDL、FFmpeg、OpenAL Soft、Pango、Cairo、ICU、litehtml、curl、OpenSSL、SQLiteをはじめとする"
       "ソフトウェアを、それぞれのライセンスに従って利用しています。"},
      {"フォント", "Noto Sans CJK、Noto Color Emoji、Material Design Iconsを利用しています。"}}},
    {"legal",
     "特定商取引法に基づく表記",
     {{"販売事業者", "Selvik運営事務局（開発用のサンプルです）"},
      {"販売価格", "購入画面に税込みで表示します。"},
      {"お届けの時期", "お支払いの完了後、すぐにCOINを付与します。"},
      {"返品について", "商品の性質上、ご購入後の返品はお受けできません。"}}},
    {"settlement",
     "資金決済法に基づく表示",
     {{"前払式支払手段の名称", "COIN"},
      {"ご利用いただける範囲", "Selvikでのチケットのお申し込みと、ギフトコメントにご利用いただけます。"},
      {"有効期限", "有効期限はありません。"},
      {"残高の確認方法", "アプリの画面上部と「COIN履歴」でご確認いただけます。"}}},
    {"help",
     "ヘルプ",
     {{"ライブに参加するには？",
       "チケットをお申し込みのうえ、開場時刻になりましたらチケットの詳細からご入場ください。"},
      {"VRゴーグルは必要ですか？", "なくてもお楽しみいただけます。ご入場の際に2Dをお選びください。"},
      {"購入したCOINが反映されません", "通信環境の良い場所でアプリを開き直してください。購入処理を自動で再開します。"},
      {"解決しないときは", "アプリのメニューの「お問い合わせ」からご連絡ください。"}}},
    {"update",
     "アプリのアップデート",
     {{"新しいバージョンがあります", "最新のSelvikをインストールしてからお楽しみください。"}}},
};

Reply Picture(const Request& request) {
    // Only the leading slash goes, so "/pictures/a.png" is looked up as "pictures/a.png" below the
    // sample folder.
    const std::string name = request.path.substr(1);
    const auto bytes =
        IsSafeRelativePath(name) ? ReadFile(ProgramFolder() / "../share/selvik/sample" / name) : std::nullopt;
    // A path that fails the check and a file that does not exist get the same reply. What is found
    // is served as PNG whatever its name, so the folder should hold nothing else.
    if (!bytes) throw Refusal::NotFound("picture");
    return {.contentType = "image/png", .body = *bytes};
}

}  // namespace

void AddPages(Service& service) {
    // Read at this moment, so the service's address must be known before AddPages is called.
    service.settings["webBaseUrl"] = service.url;
    service.settings["supportMail"] = "support@selvik.example";

    std::string links = R"(<p><a href="/announces">お知らせ</a></p><p><a href="/outbox">送信済みメール</a></p>)";
    for (const Document& document : DOCUMENTS) {
        // Both are locals of one pass of the loop, so the handlers below capture them by copy.
        std::string cards, text;
        for (const auto& [heading, body] : document.sections) {
            cards += html::Card(heading, html::Paragraph(body));
            text += fmt::format("{}\n{}\n\n", heading, body);
        }
        service.AddRoute("GET", "/pages/" + document.name,
                         [&document, cards](const Request&) { return html::Page(document.title, cards); });
        if (document.operation)
            service.AddOperation(document.operation, Service::Anyone, [text](Call&) { return Json{{"body", text}}; });
        links += fmt::format(R"(<p><a href="/pages/{}">{}</a></p>)", document.name, document.title);
    }
    // Registered after the loop, because the handler copies the links and would miss documents
    // added later.
    service.AddRoute("GET", "/",
                     [links](const Request&) { return html::Page("ようこそ", html::Card("ページ一覧", links)); });
    service.AddRoute("GET", "/pictures/*", Picture);
}

}  // namespace selvik::devserver
