#include <gmock/gmock.h>

#include "live/welcome/welcome_live_controller.h"
#include "platform/render/screen.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "platform/timeline/director.h"
#include "shell/sign_in/registry_select_scene.h"
#include "shell/tickets/ticket_item.h"
#include "support/fan.h"
#include "support/speakers.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char WELCOME_LIVE_BUTTON[] = "ライブを無料で体験する";
constexpr char WELCOME_TITLE[] = "はじめてのライブ";

/// A newcomer who tries the free sample live before she has an account, and again once she has signed in.
class WelcomeJourney : public Test {
protected:
    static Director* Show() {
        auto* live = FindComponent<WelcomeLiveController>();
        return live ? live->PlayingDirector() : nullptr;
    }
    /// How many of the two pictures' pixels differ clearly.
    static int Changed(const Pixels& before, const Pixels& after) {
        int changed = 0;
        for (std::size_t at = 0; at + 3 < before.rgba.size(); at += Pixels::CHANNELS) {
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel)
                difference += std::abs(int(before.rgba[at + channel]) - int(after.rgba[at + channel]));
            if (difference > 24) ++changed;
        }
        return changed;
    }
    /// The mean of the colour bytes, 0 to 255.
    static double Brightness(const Pixels& picture) {
        double sum = 0;
        for (std::size_t at = 0; at + 3 < picture.rgba.size(); at += Pixels::CHANNELS)
            sum += (picture.rgba[at] + picture.rgba[at + 1] + picture.rgba[at + 2]) / 3.0;
        const std::size_t pixels = picture.rgba.size() / Pixels::CHANNELS;
        return sum / static_cast<double>(pixels);
    }

    /// From the enter popup's choice to the end of the show: it plays, moves and sounds, and asks nothing of the
    /// service or the rooms.
    void Watch(std::string_view name) {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        fan.WaitUntil("the choices", [&] { return fan.CanTap("2Dで見る"); });
        fan.SaveAtRest(fmt::format("{}-choices", name));
        fan.Tap("2Dで見る");
        const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };
        fan.WaitUntil("the download's question or the show", [&] { return asked() || Show(); }, 10);
        if (asked()) {
            fan.Save(fmt::format("{}-download", name));
            fan.Tap("OK");
        }
        fan.WaitUntil("the show", [] { return Show() && Show()->IsPlaying(); }, 120);
        // Under the black at the start there is nothing, not even the interface.
        if (Show()->Time() < 1) EXPECT_EQ(Brightness(fan.Capture()), 0) << "the interface over the black";
        fan.server.ClearRequests();
        // Past the black at the start.
        fan.WaitUntil("the show in sight", [] { return Show()->Time() >= 3; }, 5);
        StepSeconds(0.5);
        const auto first = fan.Capture();
        fan.Save(fmt::format("{}-show", name));
        {
            Speakers speakers;
            EXPECT_GT(speakers.Listen(0.6).Peak(), 0.02f) << "the song";
        }
        const auto second = fan.Capture();
        fan.Save(fmt::format("{}-show-later", name));
        EXPECT_GT(Brightness(first), 20) << "not a black stage";
        EXPECT_GT(Changed(first, second), 200) << "the performers move";
        EXPECT_FALSE(ZrkNetworkCore::IsConnected());
        fan.WaitUntil("the end of the show", [] { return !Show(); }, 60);
        EXPECT_THAT(fan.server.RequestedPaths(), IsEmpty()) << "nothing of the service while it plays";
    }

    Fan fan{std::string("welcome/") + UnitTest::GetInstance()->current_test_info()->name(), false};
};

TEST_F(WelcomeJourney, BeforeSigningUpAndFromTheOwnTickets) {
    fan.Start();
    // The start-up checks give the server ten seconds of the app's clock: frames faster than the machine's would use
    // them up before a busy server could answer.
    fan.Watch("the first screen", [&] { return fan.CanTap(WELCOME_LIVE_BUTTON); }, 20);
    fan.SaveAtRest("registry-select");
    fan.Tap(WELCOME_LIVE_BUTTON);
    Watch("registry");
    fan.WaitUntil("the registry-select scene", [] { return FindComponent<RegistrySelectSceneController>(); }, 20);
    fan.WaitFor(WELCOME_LIVE_BUTTON);
    fan.SaveAtRest("back-at-registry-select");

    fan.Tap("ログイン");
    fan.WaitFor("おかえりなさい");
    for (const auto& [field, text] : {std::pair{"Mail", sample::EMAIL}, {"Password", DevServer::PASSWORD}}) {
        fan.Tap(field);
        fan.PressKey(Key::SelectAll);
        fan.Type(text);
    }
    fan.Tap("ログインする");
    fan.WaitForTickets();
    // Watched already, so its row comes after the tickets.
    fan.Tap("所持チケット");
    fan.WaitForTickets();
    fan.ScrollTo(WELCOME_TITLE);
    fan.SaveAtRest("welcome-row");
    fan.TapAt(fan.ScrollTo(WELCOME_TITLE).Find("Card/Body/Action")->GetComponent<Box>()->VisibleScreenRect().Center());
    Watch("tickets");
    fan.WaitUntil("the user main scene", [&] { return fan.CanTap("所持チケット"); }, 30);
    fan.WaitForTickets();
    fan.SaveAtRest("home");
}

}  // namespace
}  // namespace selvik
