/*
 * Opens the contact mail once without a user and once with one, and compares the start of both
 * links. The user id is percent-encoded.
 */
#include "service/web/mailer.h"

#include <gmock/gmock.h>

#include "platform/device/settings.h"
#include "platform/http/message.h"
#include "service/session/user.h"
#include "support/fake_device.h"

namespace selvik {
namespace {

TEST(Mailer, NamesTheUserInALinkThatTheIdCannotChange) {
    Settings::Current().supportMail = "help@selvik.example";
    Mailer::CreateContactMail();
    UserCache::Instance().UpdateUser({.SelvikId = "a b+c&cc=d"});
    Mailer::CreateContactMail();

    const auto start = "mailto:help@selvik.example?subject=" + PercentEncode("お問い合わせ") + "&body=%0A" +
                       PercentEncode("以下の情報は消さずに送信してください。") + "%0Aselvik_id%20%3A%20";
    // In the id, "&" becomes %26 and "=" becomes %3D, so "&cc=d" stays part of the body and adds
    // no cc field to the mail.
    const std::string next = "%0Aversion%20%3A%201.3.0%0Adevice%20%3A%20";
    EXPECT_THAT(FakeDevice::Current().openedUrls,
                testing::ElementsAre(testing::StartsWith(start + PercentEncode("なし") + next),
                                     testing::StartsWith(start + "a%20b%2Bc%26cc%3Dd" + next)));
}

}  // namespace
}  // namespace selvik
