/*
 * Runs the desktop device against real surroundings: shell scripts as URL openers, SDL with a
 * virtual joystick, and a private D-Bus with a small notification service. Opening an address and
 * showing a notification both return before the other side has finished, so those tests poll with
 * StepUntil for a file, a log line or a message. NotificationDesktop answers only while Serve is
 * called, which lets a test see whether the caller was kept waiting.
 */
#include "platform/device/desktop_device.h"

#include <SDL.h>
#include <gio/gio.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(DesktopDevice, GivesTheOpenerTheAddressAsOneArgumentAndLeavesNoChild) {
    const TempFolder folder;
    const auto opener = folder / "an opener";
    Settings::Current().urlOpener = opener;
    const std::string url = "https://a.example/?a=$(id);b=`id` 'c' \"d\"&e";
    const LogCapture log;
    // The opener does not exist yet, so the call fails and the log names the setting to look at.
    EXPECT_FALSE(DesktopDevice().OpenUrl(url));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("urlOpener")));

    // The script records how many arguments it got and the first of them. "1|" followed by the
    // untouched address shows that no shell split it at a space or ran the commands quoted in it.
    WriteFileAtomically(opener, "#!/bin/sh\nprintf '%s|%s' $# \"$1\" > \"$0.saw\"\n");
    permissions(opener, std::filesystem::perms::owner_all);
    EXPECT_TRUE(DesktopDevice().OpenUrl(url));
    EXPECT_TRUE(StepUntil([&] { return ReadFile(folder / "an opener.saw") == "1|" + url; }));
    // -1 means that there is no child at all; 0 would mean one still running, and a positive
    // number one that had ended but was not yet collected.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(DesktopDevice, HandsNoStoreAddressToWhateverClaimsItHere) {
    const TempFolder folder;
    const auto opener = folder / "opener";
    Settings::Current().urlOpener = opener;
    // Appending, not overwriting, keeps a trace of every start, so the exact match at the end also
    // shows that none of the refused addresses reached the script.
    WriteFileAtomically(opener, "#!/bin/sh\necho \"$1\" >> \"$0.saw\"\n");
    permissions(opener, std::filesystem::perms::owner_all);
    for (const char* url : {"market://details?id=a", "MARKET://details?id=a", "itms-apps://apps.example/app/id1"})
        EXPECT_FALSE(DesktopDevice().OpenUrl(url)) << url;
    EXPECT_TRUE(DesktopDevice().OpenUrl("https://a.example/"));
    EXPECT_TRUE(StepUntil([&] { return ReadFile(folder / "opener.saw") == "https://a.example/\n"; }));
}

TEST(DesktopDevice, FindsRoomAndALocalServerAndKeepsToTheMicrophoneSetting) {
    DesktopDevice desktop;
    EXPECT_GT(desktop.FreeMegabytes(), 0);
    // These name the machine itself, by IPv4 number, by name and by IPv6 number, so no outside
    // network is needed.
    for (const char* url : {"http://127.0.0.1:1", "http://localhost", "https://[::1]:1/v1"}) {
        Settings::Current().apiBaseUrl = url;
        EXPECT_TRUE(desktop.IsNetworkReachable()) << url;
    }
    EXPECT_TRUE(desktop.HasMicrophonePermission());
    Settings::Current().allowMicrophone = false;
    // Asking does not override the setting: permission is still refused afterwards.
    desktop.RequestMicrophonePermission();
    EXPECT_FALSE(desktop.HasMicrophonePermission());
}

TEST(DesktopDevice, VibratesAGameControllerWhenThereIsOne) {
    // With no controller attached this must simply do nothing.
    DesktopDevice().Vibrate();
    // SDL takes a plain function pointer, so the lambda cannot capture; a static variable is how
    // it hands the value out.
    static Uint16 strength = 0;
    const SDL_VirtualJoystickDesc controller{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                             .Rumble = [](void*, Uint16 low, Uint16) {
                                                 strength = low;
                                                 // Zero reports success to SDL.
                                                 return 0;
                                             }};
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&controller), 0) << SDL_GetError();
    DesktopDevice().Vibrate();
    EXPECT_GT(strength, 0);
    // Ends SDL together with the virtual joystick, so that no later test finds a controller.
    SDL_Quit();
}

TEST(DesktopDeviceThreads, ANotificationWithNoDesktopBusCostsOneLineOfLog) {
    const LogCapture log;
    DesktopDevice().Show({"title", "body"});
    // The device object is already gone here and Show has reported nothing; the failure turns up
    // in the log some time later.
    ASSERT_TRUE(StepUntil([&] { return !log.Lines().empty(); }));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("did not take a notification")));
}

/// A bus of its own with a notification service, which answers only while the test lets it.
class NotificationDesktop {
public:
    // The order matters. Starting the test bus publishes its address, which the session connection
    // then picks up, and the object is registered before the name is requested, so whoever finds
    // the name also finds something that answers.
    NotificationDesktop() {
        bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus);
        connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // GLib ends the process by default when the session bus closes, which the destructor
        // brings about by stopping the bus.
        g_dbus_connection_set_exit_on_close(connection, false);
        g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(INTERFACE, nullptr);
        const GDBusInterfaceVTable methods{.method_call = Answer};
        g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", node->interfaces[0], &methods,
                                          this, nullptr, nullptr);
        g_variant_unref(g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 0), nullptr, {}, -1, nullptr, nullptr));
    }
    ~NotificationDesktop() { g_test_dbus_stop(bus); }

    // Runs at most one turn of the main context without blocking, which is where GLib delivers
    // calls to Answer. It returns the latest notification, or nothing before the first.
    std::optional<Notification> Serve() {
        g_main_context_iteration(nullptr, false);
        return shown;
    }

private:
    // GLib checks incoming calls against this description, so the argument types must match what
    // Notify is sent.
    static constexpr const char* INTERFACE = R"(<node><interface name="org.freedesktop.Notifications">
        <method name="GetServerInformation">
          <arg type="s" direction="out"/><arg type="s" direction="out"/>
          <arg type="s" direction="out"/><arg type="s" direction="out"/></method>
        <method name="Notify">
          <arg type="s"/><arg type="u"/><arg type="s"/><arg type="s"/><arg type="s"/><arg type="as"/><arg type="a{sv}"/>
          <arg type="i"/><arg type="u" direction="out"/></method></interface></node>)";

    // A plain C callback, so the object comes back through the user data pointer that was given at
    // registration. Calls other than Notify get the four strings that GetServerInformation
    // promises.
    static void Answer(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* arguments,
                       GDBusMethodInvocation* call, void* desktop) {
        if (std::string_view(method) != "Notify")
            return g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "", "", "1", "1.2"));
        const char *title = nullptr, *body = nullptr;
        // Arguments 3 and 4 of Notify are the summary and the body. "&s" borrows the text from the
        // message instead of allocating a copy to be freed.
        g_variant_get_child(arguments, 3, "&s", &title);
        g_variant_get_child(arguments, 4, "&s", &body);
        static_cast<NotificationDesktop*>(desktop)->shown = {title, body};
        g_dbus_method_invocation_return_value(call, g_variant_new("(u)", 1));
    }

    // The notification library keeps the connection, and so the bus, until the process ends.
    static inline GTestDBus* bus = nullptr;
    GDBusConnection* connection = nullptr;
    std::optional<Notification> shown;
};

TEST(DesktopDeviceThreads, ANotificationArrivesAsPlainTextWithoutHoldingUpTheCaller) {
    NotificationDesktop desktop;
    // The byte \xff is not valid UTF-8, which D-Bus requires, so it arrives as U+FFFD. The body
    // may carry markup and is therefore escaped; the title is not.
    DesktopDevice().Show({"順番\xff", "『<a href='x'>R&B</a>』\xff"});
    // The service runs on this same thread and is first served here, so a Show that waited for an
    // answer would have got none.
    ASSERT_TRUE(StepUntil([&] { return desktop.Serve().has_value(); }));
    EXPECT_EQ(desktop.Serve()->title, "順番\uFFFD");
    EXPECT_EQ(desktop.Serve()->body, "『&lt;a href=&apos;x&apos;&gt;R&amp;B&lt;/a&gt;』\uFFFD");
}

}  // namespace
}  // namespace selvik
