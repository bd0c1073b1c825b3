/*
 * Carries out the account changes that need proof of an email address: a request stores a mail
 * with a fresh token, and whoever presents that token in time completes the change. Each entry of
 * FLOWS supplies the begin and finish steps, and AddMailFlows registers the same operations and
 * pages around them. The app reaches Send and Verify as JSON operations, while a browser goes
 * through LinkedPage, which runs Verify inside its own transaction. The mails table joins the two
 * halves, and the outbox reads it to show what was sent.
 */
#include "devserver/accounts.h"
#include "devserver/groups.h"
#include "devserver/html.h"
#include "devserver/secrets.h"

namespace selvik::devserver {
namespace {

// OpenMail wants a send time later than now minus this, so a mail exactly one day old is already
// refused.
constexpr std::int64_t LINK_LIFETIME = DAY;

struct Field {
    const char* name;
    const char* label;
    const char* type;
};

/// Something that begins with a mail and ends on the page that the mail links to.
struct Flow {
    // Forms the paths and is stored with each mail, where OpenMail and Outbox match on it. A name
    // found in a stored row must therefore stay in FLOWS.
    std::string name;
    // Applies to the request for the mail alone. The other operations are open to anyone, since
    // the token stands for the user there.
    Service::Access access;
    const char* subject;
    const char* doneText;
    std::vector<Field> fields;
    /// Checks the request for a mail. Gives the id of the user that it concerns, 0 for a new one, or nothing to send
    /// none.
    std::optional<std::int64_t> (*begin)(const Call&);
    void (*finish)(const Call&, const Json& mail);
};

void RequireUnused(const Call& call, const std::string& email) {
    if (!FindUser(call.database, email).is_null())
        throw Refusal(409, "address in use", "このメールアドレスはすでに登録されています。");
}

std::optional<std::int64_t> BeginSignUp(const Call& call) {
    if (call.Text("email") != call.Text("email_confirmation"))
        throw Refusal::BadField("email_confirmation", "確認用のメールアドレスが一致しません。");
    RequireUnused(call, call.Text("email"));
    return 0;
}

void FinishSignUp(const Call& call, const Json& mail) {
    // Checked again, because another account may have taken the address since the mail was
    // requested. The address comes from the stored mail and not from the request, so a token
    // registers only the address it was made for.
    RequireUnused(call, mail["email"]);
    CreateUser(call.database, NewToken(), mail["email"], HashOfValidPassword(call), ValidName(call, "nickname"),
               ValidName(call, "nickname_kana"));
}

// An unknown address gets the same reply, and no mail.
std::optional<std::int64_t> BeginReset(const Call& call) {
    const Json user = FindUser(call.database, call.Text("email"));
    return user.is_null() ? std::nullopt : std::optional(user["id"].get<std::int64_t>());
}

// The user comes from the mail, as opening the link needs no session. Deleting the user's sessions
// ends the logins made with the old password.
void FinishReset(const Call& call, const Json& mail) {
    call.database.Run("UPDATE users SET password_hash = ? WHERE id = ?", {HashOfValidPassword(call), mail["user_id"]});
    call.database.Run("DELETE FROM sessions WHERE user_id = ?", {mail["user_id"]});
}

std::optional<std::int64_t> BeginEmailChange(const Call& call) {
    RequireUnused(call, call.Text("email"));
    return call.user["id"].get<std::int64_t>();
}

// Uses the user id that BeginEmailChange stored, because the link may be opened in a browser that
// is not signed in.
void FinishEmailChange(const Call& call, const Json& mail) {
    RequireUnused(call, mail["email"]);
    call.database.Run("UPDATE users SET email = ? WHERE id = ?", {mail["email"], mail["user_id"]});
}

constexpr Field PASSWORD = {"password", "パスワード（8文字以上）", "password"};
constexpr Field CONFIRMATION = {"password_confirmation", "パスワード（確認）", "password"};

const Flow FLOWS[] = {
    {"registrations",
     Service::Anyone,
     "アカウントの登録",
     "登録が完了しました",
     {{"nickname", "ニックネーム", "text"}, {"nickname_kana", "ふりがな", "text"}, PASSWORD, CONFIRMATION},
     BeginSignUp,
     FinishSignUp},
    {"password_reset",
     Service::Anyone,
     "パスワードの再設定",
     "パスワードを変更しました",
     {PASSWORD, CONFIRMATION},
     BeginReset,
     FinishReset},
    {"email_change",
     Service::SignedIn,
     "メールアドレスの変更",
     "メールアドレスを変更しました",
     {},
     BeginEmailChange,
     FinishEmailChange},
};

Json Send(const Flow& flow, const Call& call) {
    const std::string email = ValidEmail(call);
    // Tests whether an id was given, not its value: the 0 of a sign-up passes, and nullif stores
    // it as NULL. With no id, the caller still gets the same empty reply.
    if (const auto userId = flow.begin(call))
        call.database.Run(
            "INSERT INTO mails (flow, email, user_id, token, send_time) VALUES (?, ?, nullif(?, 0), ?, ?)",
            {flow.name, email, *userId, NewToken(), call.service.Now()});
    return {};
}

Json OpenMail(const Flow& flow, const Call& call) {
    // The flow is part of the lookup, so a token from one flow does not open another.
    Json mail = call.database.Row("SELECT * FROM mails WHERE flow = ? AND token = ? AND NOT is_used AND send_time > ?",
                                  {flow.name, call.Text("token"), call.service.Now() - LINK_LIFETIME});
    if (mail.is_null())
        throw Refusal(404, "unknown, used or expired token", "このリンクは使用済みか、有効期限が切れています。");
    return mail;
}

Json Verify(const Flow& flow, const Call& call) {
    const Json mail = OpenMail(flow, call);
    // Runs before the mail is marked as used. A Refusal skips the mark, so the user can correct a
    // field and use the same link again.
    flow.finish(call, mail);
    call.database.Run("UPDATE mails SET is_used = 1 WHERE id = ?", {mail["id"]});
    return {};
}

std::string Form(const Flow& flow, const Call& call) {
    std::string form = R"(<form method="post">)";
    for (const Field& field : flow.fields) {
        // A refused form comes back with what the user typed, except for passwords, which are not
        // written into the page.
        const bool isSecret = std::string_view(field.type) == "password";
        form +=
            fmt::format(R"(<label>{}<input name="{}" type="{}" value="{}" required></label>)", field.label, field.name,
                        field.type, isSecret ? "" : html::Escape(ValueOrEmpty(call.request.fields, field.name)));
    }
    // Without an action, the form posts back to the page's own address, which carries the token in
    // its query.
    return form + R"(<button class="button">決定</button></form>)";
}

Reply LinkedPage(const Flow& flow, Service& service, const Request& request) {
    const Call call{service, service.database, request, Json(request.fields)};
    Json mail;
    std::string complaint;
    int status = 200;
    try {
        service.database.Transact([&] {
            // Fills the outer variable before Verify can refuse. A bad password on POST thus shows
            // the form again with the complaint, while an unusable token leaves the mail null and
            // shows no form.
            mail = OpenMail(flow, call);
            if (request.method == "POST") Verify(flow, call);
        });
        if (request.method == "POST")
            return html::Page(flow.subject,
                              html::Card(flow.doneText, html::Paragraph("アプリに戻ってお楽しみください。")));
    } catch (const Refusal& refusal) {
        status = refusal.status;
        complaint = R"(<p class="error">)" + html::Escape(refusal.message + refusal.description) + "</p>";
    }
    return html::Page(
        flow.subject,
        mail.is_null() ? html::Card("お手続きを続けられません", complaint)
                       : html::Card(mail["email"].get<std::string>(), complaint + Form(flow, call), "メールアドレス"),
        status);
}

Json Outbox(Service& service) {
    Json mails = Json::array();
    for (const Json& mail : service.database.Rows("SELECT * FROM mails ORDER BY id")) {
        const std::string flow = mail["flow"], token = mail["token"];
        mails.push_back({{"to", mail["email"]},
                         {"subject", std::ranges::find(FLOWS, flow, &Flow::name)->subject},
                         {"token", token},
                         {"link", fmt::format("{}/account/{}?token={}", service.url, flow, token)}});
    }
    return mails;
}

Reply OutboxPage(Service& service) {
    std::string cards;
    service.database.Transact([&] {
        // Rows come oldest first, so inserting each card at the front puts the newest mail on top.
        for (const Json& mail : Outbox(service))
            cards.insert(0, html::Card(mail["subject"].get<std::string>(),
                                       html::Button("お手続きへ進む", mail["link"].get<std::string>()),
                                       mail["to"].get<std::string>()));
    });
    if (cards.empty())
        cards = html::Card("メールはまだありません", html::Paragraph("アプリから送られたご案内がここに届きます。"));
    return html::Page("送信済みメール", cards);
}

}  // namespace

void AddMailFlows(Service& service) {
    // The handlers keep references to these entries after the loop ends, which works because FLOWS
    // has static storage. The service must likewise outlive its routes.
    for (const Flow& flow : FLOWS) {
        const std::string path = "/v1/" + flow.name;
        service.AddOperation(path + "/create", flow.access, [&flow](Call& call) { return Send(flow, call); });
        service.AddOperation(path + "/verify", Service::Anyone, [&flow](Call& call) { return Verify(flow, call); });
        // Only a flow with a form to fill in needs to look up its address beforehand; the email
        // change has none.
        if (!flow.fields.empty())
            service.AddOperation(path + "/get", Service::Anyone,
                                 [&flow](Call& call) { return Json{{"email", OpenMail(flow, call)["email"]}}; });
        for (const char* method : {"GET", "POST"})
            service.AddRoute(method, "/account/" + flow.name,
                             [&](const Request& request) { return LinkedPage(flow, service, request); });
    }
    service.AddRoute("GET", "/outbox", [&](const Request&) { return OutboxPage(service); });
    service.AddControl("outbox", [&](Call&) { return Json{{"mails", Outbox(service)}}; });
}

}  // namespace selvik::devserver
