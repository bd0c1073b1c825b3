/*
 * Exercises the debug options from two sides: by direct calls that find an entry by page and label
 * and edit it as text, and through a simulated user who opens the panel, taps and types. The
 * fixture's page reads and writes the fixture's own members, so a test can compare a member with
 * what was entered or shown. Its destructor hides the panel and switches the developer setting off
 * again for whatever test runs next.
 */
#include "platform/debug/debug_options.h"

#include <gmock/gmock.h>

#include "platform/debug/debug_options_panel.h"
#include "platform/device/settings.h"
#include "platform/registry.h"
#include "platform/scene/search.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/text_field.h"
#include "support/driver.h"

namespace selvik {
namespace {

using namespace testing;

/// One page of each kind of entry, over values that the test holds, and no page of the app.
class DebugPanel : public testing::Test {
protected:
    DebugPanel() {
        RegisterPlatform();
        using namespace DebugOptions;
        // The entries capture this, so they may be used only while the fixture lives; adding a
        // page of the same name replaces them. The trailing true on "Secret" is what makes the
        // panel hide its value.
        AddPage({"TestPage",
                 {Text(
                      "Server", "Host", [this] { return host; }, [this](const std::string& value) { host = value; }),
                  Text(
                      "Server", "Secret", [this] { return secret; },
                      [this](const std::string& value) { secret = value; }, true),
                  Number(
                      "Server", "Port", [this] { return port; }, [this](int value) { port = value; }),
                  Flag(
                      "Other", "Verbose", [this] { return verbose; }, [this](bool value) { verbose = value; }),
                  Action("Other", "Ping", [this] { ++pings; })}});
    }
    ~DebugPanel() override {
        DebugOptionsPanel::Hide();
        Settings::Current().debugOptions = false;
    }

    std::string host = "127.0.0.1";
    std::string secret = "hunter2hunter2";
    int port = 80;
    bool verbose = false;
    int pings = 0;
    Driver user{"platform/debug"};
};

TEST_F(DebugPanel, EditsRefuseWhatTheirKindCannotHold) {
    const auto& port = *DebugOptions::Find("TestPage", "Port");
    // The whole text has to be a decimal number that fits an int: 9999999999 is too large, and
    // leading spaces and hex prefixes are refused too. A refused edit leaves the value as it was.
    for (const char* bad : {"", "12a", "9999999999", " 5", "0x10"}) EXPECT_FALSE(DebugOptions::Edit(port, bad)) << bad;
    EXPECT_EQ(this->port, 80);
    EXPECT_TRUE(DebugOptions::Edit(port, "-21001"));
    EXPECT_EQ(this->port, -21001);

    const auto& verbose = *DebugOptions::Find("TestPage", "Verbose");
    EXPECT_FALSE(DebugOptions::Edit(verbose, "yes"));
    EXPECT_TRUE(DebugOptions::Edit(verbose, "true"));
    EXPECT_TRUE(this->verbose);
    // What read returns is in the same form that Edit accepts.
    EXPECT_EQ(verbose.read(), "true");

    // An action has no value, so the text is ignored and the edit simply runs it.
    EXPECT_TRUE(DebugOptions::Edit(*DebugOptions::Find("TestPage", "Ping"), "ignored"));
    EXPECT_EQ(pings, 1);
    EXPECT_FALSE(DebugOptions::Find("TestPage", "Nothing"));
    EXPECT_FALSE(DebugOptions::Find("OtherPage", "Port"));
}

TEST_F(DebugPanel, APageAddedAgainReplacesTheFirst) {
    const auto before = DebugOptions::Pages().size();
    // The count of pages stays the same and the old entries are gone: a page is replaced whole,
    // not merged.
    DebugOptions::AddPage({"TestPage", {DebugOptions::Action("Other", "Only", [] {})}});
    EXPECT_EQ(DebugOptions::Pages().size(), before);
    EXPECT_FALSE(DebugOptions::Find("TestPage", "Port"));
    EXPECT_TRUE(DebugOptions::Find("TestPage", "Only"));
}

TEST_F(DebugPanel, F12OpensItOnlyWhileTheDeveloperSettingIsOn) {
    Driver::PressDebugKey();
    EXPECT_FALSE(DebugOptionsPanel::IsVisible()) << "the setting is off, as for a user";
    Settings::Current().debugOptions = true;
    Driver::PressDebugKey();
    EXPECT_TRUE(DebugOptionsPanel::IsVisible());
    Driver::PressDebugKey();
    // The closing press is given a frame to take effect, while the opening above is seen at once.
    StepFrames();
    EXPECT_FALSE(DebugOptionsPanel::IsVisible());
}

TEST_F(DebugPanel, ShowsEveryEntryAndWritesEditsAsTheyEnd) {
    DebugOptionsPanel::Show();
    StepFrames(2);
    user.WaitFor("TestPage");
    for (const char* text : {"Server", "Host", "Port", "Other", "Verbose", "Ping", "127.0.0.1", "80"})
        EXPECT_TRUE(user.Sees(text)) << text;
    EXPECT_FALSE(user.SeesTextContaining("hunter2")) << "a secret shows as dots";
    user.Save("panel");

    user.Tap("Ping");
    EXPECT_EQ(pings, 1);
    user.Tap("Verbose");
    EXPECT_TRUE(verbose);

    // The field is found by the value it shows and then by walking up to its parent, so "80" must
    // not be the text of another label.
    auto* portField = user.Find("80")->GetComponentInParent<TextField>();
    ASSERT_TRUE(portField);
    portField->BeginEditing();
    user.PressKey(Key::SelectAll);
    user.Type("abc");
    user.PressKey(Key::Enter);
    EXPECT_EQ(port, 80) << "not a number";
    // After a refused entry the field goes back to the value still held, instead of keeping "abc".
    EXPECT_EQ(portField->Text(), "80");

    // The secret's value is not on screen as text, so its field is reached through the label.
    auto* secretField = user.Find("Secret")->GetComponentInParent<TextField>();
    ASSERT_TRUE(secretField);
    secretField->BeginEditing();
    // Without selecting everything first, the typed text would join the old value instead of
    // replacing it.
    user.PressKey(Key::SelectAll);
    user.Type("s3cret");
    user.PressKey(Key::Enter);
    EXPECT_EQ(secret, "s3cret");
    EXPECT_FALSE(user.SeesTextContaining("s3cret"));

    user.Tap("Close");
    StepFrames();
    EXPECT_FALSE(DebugOptionsPanel::IsVisible());
}

}  // namespace
}  // namespace selvik
