#include <gmock/gmock.h>

#include "platform/base/base64.h"
#include "platform/base/files.h"
#include "platform/base/hex.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/http/message.h"
#include "platform/social/twitter_sign_in.h"
#include "service/session/user_session_cache.h"
#include "support/fake_device.h"
#include "support/fan.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char ENCORE[] = "CORVI アンコールナイト";

/// A secret value, and what it is for the failure's message.
struct Secret {
    std::string name;
    std::string value;
};

/// The forms in which a leak would carry the value.
std::vector<std::string> Encodings(const std::string& value) {
    auto upperHex = EncodeHex(value);
    std::ranges::transform(upperHex, upperHex.begin(), [](unsigned char c) { return std::toupper(c); });
    auto urlSafe = EncodeBase64(value);
    std::ranges::replace(urlSafe, '+', '-');
    std::ranges::replace(urlSafe, '/', '_');
    while (urlSafe.ends_with('=')) urlSafe.pop_back();
    return {value, EncodeBase64(value), urlSafe, EncodeHex(value), upperHex, PercentEncode(value)};
}

/// Where one of the secrets shows, as "what: where".
std::vector<std::string> Leaks(const std::vector<Secret>& secrets, const std::string& where, const std::string& text) {
    std::vector<std::string> leaks;
    // A message that quotes a piece of a reply would carry a piece of a token.
    constexpr std::size_t PIECE = 16;
    const auto shows = [&](const std::string& value) {
        for (const auto& form : Encodings(value))
            if (text.find(form) != std::string::npos) return true;
        for (std::size_t at = 0; at + PIECE <= value.size(); ++at)
            if (text.find(std::string_view(value).substr(at, PIECE)) != std::string::npos) return true;
        return false;
    };
    for (const auto& [name, value] : secrets)
        if (shows(value)) leaks.push_back(name + ": " + where);
    return leaks;
}

void Fill(App& app, std::string_view field, std::string_view text) {
    app.Tap(field);
    app.PressKey(Key::SelectAll);
    app.Type(text);
}

/// The client's real road with its log on: a login by taps, the social link, a ticket bought, a live entered and
/// watched. Then no token, password or key may show in the log, nor a token or password in any file that it wrote.
TEST(SecretsJourneyThreads, NoTokenPasswordOrKeyShowsInTheLogOrTheDataFolder) {
    const LogCapture log;
    Fan fan("secrets", false);
    TwitterSignIn::LogOut();
    FakeDevice::Current().openedUrls.clear();
    std::vector<Secret> secrets = {{"password", DevServer::PASSWORD}};
    const auto& settings = Settings::Current();
    const std::vector<Secret> keys = {
        {"contentNameKey", settings.contentNameKey},         {"contentKeyPiece", settings.contentKeyPiece},
        {"storageKeyPassword", settings.storageKeyPassword}, {"twitterConsumerSecret", settings.twitterConsumerSecret},
        {"testLoginPassword", settings.testLoginPassword},
    };
    const auto keepTokens = [&] {
        secrets.push_back({"access token", UserSessionCache::GetAccessToken()});
        secrets.push_back({"refresh token", UserSessionCache::GetRefreshToken()});
        if (const auto session = TwitterSignIn::Session()) {
            secrets.push_back({"social token", session->authToken.token});
            secrets.push_back({"social token secret", session->authToken.secret});
        }
    };

    fan.Start();
    fan.Tap("ログイン");
    fan.WaitFor("おかえりなさい");
    Fill(fan, "Mail", sample::EMAIL);
    Fill(fan, "Password", DevServer::PASSWORD);
    fan.Tap("ログインする");
    fan.WaitForTickets();
    keepTokens();

    fan.Tap("プロフィール");
    fan.WaitFor(sample::NICKNAME);
    fan.Tap("Twitterと連携する");
    fan.ApproveSocialLinkInBrowser();
    fan.WaitFor("連携を解除する");
    keepTokens();

    // The purchase finds its access token expired, and the session is renewed with the refresh token.
    fan.server.ExpireAccessTokens();
    fan.Tap("チケット");
    fan.WaitForTickets();
    fan.OpenDetail(ENCORE);
    fan.Tap("Entry");
    fan.Tap("申し込む");
    fan.Answer("お申し込みが完了しました");
    fan.Tap("Close");
    keepTokens();

    fan.EnterLiveByTaps(OPEN_LIVE);
    StepSeconds(5);
    keepTokens();

    // Every token that the client has sent is one too, the cloud store's among them.
    for (const auto& request : fan.server.Requests())
        if (const auto found = request.headers.find("authorization"); found != request.headers.end()) {
            auto token = found->second;
            if (token.starts_with("Bearer ")) token.erase(0, 7);
            if (!token.starts_with("OAuth ")) secrets.push_back({"token sent to " + request.path, token});
        }
    // The empty value of a setting that is not used, and the same token kept twice, are left out.
    const auto distinct = [](std::vector<Secret> list) {
        std::erase_if(list, [](const Secret& secret) { return secret.value.size() < 8; });
        std::vector<Secret> kept;
        for (auto& secret : list)
            if (std::ranges::find(kept, secret.value, &Secret::value) == kept.end()) kept.push_back(std::move(secret));
        list = std::move(kept);
        return list;
    };
    secrets = distinct(secrets);
    ASSERT_THAT(secrets, SizeIs(Gt(4)));
    auto everything = secrets;
    everything.insert(everything.end(), keys.begin(), keys.end());
    everything = distinct(everything);

    std::vector<std::string> leaks;
    const auto lines = log.Lines();
    ASSERT_THAT(lines, Not(IsEmpty()));
    std::string whole;
    for (const auto& line : lines) whole += line + "\n";
    for (auto& leak : Leaks(everything, "the log", whole)) leaks.push_back(std::move(leak));

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(DataFolder::Path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        for (auto& leak : Leaks(secrets, entry.path().string(), ReadFile(entry.path()).value_or("")))
            leaks.push_back(std::move(leak));
    }
    EXPECT_GT(files, 3);
    EXPECT_THAT(leaks, IsEmpty());
}

}  // namespace
}  // namespace selvik
