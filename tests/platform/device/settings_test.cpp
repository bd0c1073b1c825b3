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

TEST(Settings, AFaultGetsOneLineThatPlacesItAndQuotesNoValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"\napiBaseUri: hunter2", "settings.yaml:2: apiBaseUri: unknown field; there are apiBaseUrl"},
        {"apiBaseUrl: ftp://me:hunter2@host", "apiBaseUrl: expected an address that starts with http://"},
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
