#include "platform/device/settings.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace testing;

Settings LoadText(std::string_view yaml) {
    const TempFolder folder;
    WriteFileAtomically(folder / "settings.yaml", yaml);
    return Settings::Load(folder / "settings.yaml");
}

TEST(Settings, TakeWhatTheFileGivesAndInventNoHost) {
    const auto settings = LoadText("apiBaseUrl: https://api.example\nsupportMail: \"help@example.com\"\n");
    EXPECT_EQ(settings.apiBaseUrl, "https://api.example");
    EXPECT_EQ(settings.supportMail, "help@example.com");
    EXPECT_EQ(settings.webBaseUrl, "");
}

TEST(Settings, TakePlainHttpOnlyFromThisMachine) {
    const auto settings = LoadText(
        "apiBaseUrl: http://127.0.0.1:8080/api\nwebBaseUrl: http://localhost:81\ncatalogBaseUrl: http://[::1]:82\n"
        "storageBaseUrl: https://storage.example\n");
    EXPECT_EQ(settings.apiBaseUrl, "http://127.0.0.1:8080/api");
    EXPECT_EQ(settings.webBaseUrl, "http://localhost:81");
    EXPECT_EQ(settings.catalogBaseUrl, "http://[::1]:82");
    EXPECT_EQ(settings.storageBaseUrl, "https://storage.example");
}

TEST(Settings, AFaultGetsOneLineThatPlacesItAndQuotesNoValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"\napiBaseUri: hunter2", "settings.yaml:2: apiBaseUri: unknown field; there are apiBaseUrl"},
        {"apiBaseUrl: ftp://me:hunter2@host", "apiBaseUrl: expected an https:// address"},
        {"catalogBaseUrl: http://hunter2.example", "catalogBaseUrl: expected an https:// address; http:// is only"},
        {"webBaseUrl: http://127.0.0.1.hunter2.example", "webBaseUrl: expected an https:// address"},
        {"storageTokenUrl: http://hunter2@10.0.0.1/token", "storageTokenUrl: expected an https:// address"},
        {"allowMicrophone: hunter2", "allowMicrophone: expected one of false, true"},
        {"supportMail: [hunter2]", "supportMail: expected a single value"},
        {"\n\nsupportMail: $hunter2", "settings.yaml:3: cannot be read; write"},
        {"supportMail: a\nsupportMail: hunter2", "settings.yaml:2: cannot be read; write each setting once"},
        {"supportMail: \"\\xhunter2\"", "settings.yaml:1: cannot be read"},
        {"supportMail:hunter2", "settings.yaml:1: cannot be read"},
    };
    for (const auto& [yaml, message] : cases)
        EXPECT_THAT([&] { LoadText(yaml); }, ThrowsMessage<SettingError>(AllOf(
                                                 HasSubstr(message), Not(HasSubstr("hunter2")), Not(HasSubstr("\n")))));
}

}  // namespace
}  // namespace selvik
